/*
 * Paints a row's sample, either as the toolkit draws it or from a shaped text placed on the
 * baseline that alignment gives. Setting a different shaped text schedules a repaint, and the
 * paint step then chooses between the two by whether a valid one is held.
 */
#include "ShapedSampleText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace Glyphmere {

void ShapedSampleText::setShaped(std::shared_ptr<const ShapedText> shaped)
{
    // Compares pointers, not contents: an equal text in a new object still repaints.
    if (shaped == m_shaped)
        return;
    m_shaped = std::move(shaped);
    update();
}

qreal ShapedSampleText::baselineIn(const QRectF &rect, const QFont &font, Qt::Alignment alignment)
{
    const QFontMetricsF metrics(font);
    const qreal height = metrics.ascent() + metrics.descent();
    if (alignment & Qt::AlignTop)
        return rect.top() + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        return rect.bottom() + 1 - metrics.descent();
    // Centres ascent plus descent: in a rect 40 high from 0, with ascent 15 and descent 5, the
    // baseline is at 25.
    return rect.top() + (rect.height() - height) / 2 + metrics.ascent();
}

void ShapedSampleText::paintEvent(QPaintEvent *event)
{
    if (!m_shaped || !m_shaped->Valid) {
        Tovi::TText::paintEvent(event);
        return;
    }
    if (qAlpha(Color()) == 0 || Opacity() <= 0)
        return;
    QPainter p(this);
    p.setOpacity(Opacity());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor::fromRgba(Color()));
    const QRectF area(rect());
    qreal x = area.left();
    if (Alignment() & Qt::AlignRight)
        x = area.right() + 1 - m_shaped->Advance;
    else if (Alignment() & Qt::AlignHCenter)
        x = area.left() + (area.width() - m_shaped->Advance) / 2;
    Shaper::Draw(p, *m_shaped, QPointF(x, baselineIn(area, font(), Alignment())), font());
}

} // namespace Glyphmere
