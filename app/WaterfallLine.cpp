/*
 * Draws a line of text either as a plain QLabel or from lines it shapes and wraps itself.
 * isShaped() makes that choice, and the size and paint methods ask it first, handing over to
 * QLabel when it says no. The choice and the wrapped lines are cached, the lines for one width at
 * a time. A change of text, features or font therefore has to go through Forget(), or stale lines
 * would be drawn.
 */
#include "WaterfallLine.h"

#include "Lang.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace Glyphmere {

WaterfallLine::WaterfallLine(QWidget *parent)
    : QLabel(parent)
{
    // The text is the user's, never markup, never a caption to translate.
    setTextFormat(Qt::PlainText);
    Tovi::Lang::setShownAsSet(this);
    // The whole line: it wraps to the width rather than widening its
    // parent or being cut.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setWordWrap(true);
}

void WaterfallLine::SetFeatures(std::shared_ptr<const FeatureSettings> features)
{
    // Settings at every default are stored as null, so going from none to all-default counts as no
    // change below.
    if (features && features->IsDefault())
        features.reset();
    // Equal contents in a different object also count as unchanged, which saves shaping again.
    if (features == m_features || (features && m_features && *features == *m_features))
        return;
    m_features = std::move(features);
    Forget();
}

void WaterfallLine::SetLine(const QString &text)
{
    if (text == this->text())
        return;
    setText(text);
    Forget();
}

void WaterfallLine::Forget()
{
    m_shaped.reset();
    m_linesWidth = -1;
    m_lines.clear();
    // The height may differ with the new lines, so the layout has to ask again; update() alone
    // would repaint at the old size.
    updateGeometry();
    update();
}

void WaterfallLine::changeEvent(QEvent *event)
{
    // Both caches were measured in the old font.
    if (event->type() == QEvent::FontChange)
        Forget();
    QLabel::changeEvent(event);
}

bool WaterfallLine::isShaped() const
{
    if (!m_shaped) {
        // A face with none of the chosen features or axes draws as ever.
        m_shaped = m_features && !text().isEmpty()
            && Shaper::Instance().Shape(font(), text(), *m_features).ChangesDrawing;
    }
    return *m_shaped;
}

const std::vector<ShapedText> &WaterfallLine::shapedLines() const
{
    static const std::vector<ShapedText> none;
    if (!isShaped())
        return none;
    return linesFor(contentsRect().width());
}

// Call this only once isShaped() has said yes, since m_features is dereferenced without a check.
// The result refers to m_lines, which a call with another width refills.
const std::vector<ShapedText> &WaterfallLine::linesFor(int contentWidth) const
{
    if (contentWidth == m_linesWidth)
        return m_lines;
    m_linesWidth = contentWidth;
    m_lines.clear();
    const QString line = text();
    Shaper &shaper = Shaper::Instance();
    // Each piece between break opportunities is measured once; a line is
    // shaped whole once its pieces are known, so kerning and ligatures
    // inside it hold.
    QList<qsizetype> breaks {0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    while (finder.toNextBoundary() > 0)
        breaks.append(finder.position());
    // The finder normally stops at the end of the text too; this makes sure the last piece is
    // closed, and that an end already listed is not added twice.
    if (breaks.last() != line.size())
        breaks.append(line.size());
    // A piece's width, and its width without the spaces it ends with: those
    // hang past a line's end, as the toolkit lets them.
    QList<qreal> widths;
    QList<qreal> inked;
    for (qsizetype k = 0; k + 1 < breaks.size(); ++k) {
        const QStringView piece = QStringView(line).mid(breaks[k], breaks[k + 1] - breaks[k]);
        QStringView kept = piece;
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        widths.append(shaper.Shape(font(), piece, *m_features).Advance);
        // A piece without trailing spaces has one width for both uses and is shaped only once.
        inked.append(kept.size() == piece.size() ? widths.last()
                                                 : shaper.Shape(font(), kept, *m_features).Advance);
    }
    qsizetype start = 0;
    while (start + 1 < breaks.size()) {
        // The first piece is taken whatever its width, so one wider than the label gets a line to
        // itself and the loop still moves on.
        qsizetype end = start + 1;
        qreal width = widths[start];
        // The next piece is tested without its trailing spaces but added with them. For a width of
        // 100 and pieces of 40, 45 and 30 (36, 41 and 26 without spaces), 40 + 41 fits and makes
        // 85; 85 + 26 is 111, so the third piece starts a new line.
        while (end + 1 < breaks.size() && width + inked[end] <= contentWidth)
            width += widths[end++];
        QStringView shown = QStringView(line).mid(breaks[start], breaks[end] - breaks[start]);
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        m_lines.push_back(shaper.Shape(font(), shown, *m_features));
        start = end;
    }
    return m_lines;
}

int WaterfallLine::heightForWidth(int width) const
{
    if (!isShaped())
        return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    // The width given includes the margins, which the lines cannot use. Even with no lines the
    // height of one is kept.
    const qsizetype count = std::max<size_t>(
        1, linesFor(width - margins.left() - margins.right()).size());
    // Rounded up so that the last line is not clipped: three lines at 14.5 give 44, before the
    // margins.
    return int(std::ceil(count * QFontMetricsF(font()).lineSpacing())) + margins.top()
        + margins.bottom();
}

QSize WaterfallLine::sizeHint() const
{
    if (!isShaped())
        return QLabel::sizeHint();
    // The height depends on the wrapping, so the hint is worked out for the width the label has
    // now.
    const int width = std::max(1, this->width());
    return QSize(width, heightForWidth(width));
}

QSize WaterfallLine::minimumSizeHint() const
{
    if (!isShaped())
        return QLabel::minimumSizeHint();
    // No least width, so the row can shrink with the window, but the full height at the present
    // width.
    return QSize(0, heightForWidth(std::max(1, width())));
}

void WaterfallLine::paintEvent(QPaintEvent *event)
{
    if (!isShaped()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's own painting is bypassed here, so the frame has to be drawn separately.
    drawFrame(&painter);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetricsF metrics(font());
    // Text is placed by its baseline, so the first line starts one ascent below the top. The step
    // between lines is the same line spacing heightForWidth() counts with, which keeps the drawing
    // inside the height asked for.
    qreal baseline = area.top() + metrics.ascent();
    for (const ShapedText &shaped : linesFor(area.width())) {
        Shaper::Draw(painter, shaped, QPointF(area.left(), baseline), font());
        baseline += metrics.lineSpacing();
    }
}

} // namespace Glyphmere
