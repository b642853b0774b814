/*
 * Paints a push button that shows a colour as a swatch, with a chessboard behind it when the
 * colour is translucent. Setting a new colour updates the stored value, the picture and the text
 * for screen readers before the signal goes out, so a listener finds all of them current. Hover,
 * press, focus and the enabled state alter only the painting.
 */
#include "ColorButton.h"

#include "ColorPanel.h"
#include "HexDigits.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

namespace Tovi {

namespace {

// Covers the three one-pixel rings of the face and the swatch's own frame, which is drawn just
// outside the swatch.
constexpr int kSwatchInset = 4;

} // namespace

TColorButton::TColorButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    // SetColor returns early for the colour already held, so the initial colour has to be
    // described here.
    updateDescription();
}

void TColorButton::updateDescription()
{
    // A screen reader reads the colour with the button's name.
    setAccessibleDescription(colorName(m_color));
}

void TColorButton::SetColor(QRgb color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    updateDescription();
    Q_EMIT colorChanged(m_color);
}

void TColorButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QSize TColorButton::sizeHint() const { return QSize(32, 29); }

QSize TColorButton::minimumSizeHint() const
{
    // 2 * 4 + 4 = 12 pixels, which leaves a swatch of 4 by 4 inside the insets.
    return QSize(2 * kSwatchInset + 4, 2 * kSwatchInset + 4);
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.5);

    // The dark button face with its three rings.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor top(0xFF585858u);
    // Pressed comes before hovered, as the pointer is usually over a pressed button. Only the top
    // of the gradient changes.
    if (isDown())
        top = QColor(0xFF424242u);
    else if (underMouse())
        top = QColor(0xFF484848u);
    QLinearGradient face(0, outer.top(), 0, outer.bottom());
    face.setColorAt(0, top);
    face.setColorAt(0.475, QColor(0xFF515151u));
    face.setColorAt(1, QColor(0xFF494949u));
    p.setPen(QColor(0xFF515151u));
    p.setBrush(face);
    p.drawRect(outer);
    p.setBrush(Qt::NoBrush);
    p.setPen(hasFocus() ? QColor(0xFF65C8E0u) : QColor(0xFF6A6A6Au));
    p.drawRect(outer.adjusted(1, 1, -1, -1));
    p.setPen(QColor(0xFF1C1C1Cu));
    p.drawRect(outer.adjusted(2, 2, -2, -2));

    // The swatch, over a chessboard so that alpha shows.
    const QRect swatch = rect().adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
    // Below the minimum size the insets can use up the whole widget; the face is then all there is
    // to draw.
    if (swatch.isEmpty())
        return;
    if (qAlpha(m_color) != 0xFF)
        p.fillRect(swatch, chessboardBrush());
    p.fillRect(swatch, QColor::fromRgba(m_color));
    p.setPen(QColor(0xFF6A6A6Au));
    p.drawRect(QRectF(swatch).adjusted(-0.5, -0.5, 0.5, 0.5));
}

} // namespace Tovi
