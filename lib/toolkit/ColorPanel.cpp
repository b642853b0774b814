/*
 * Shows a saturation and value field, a hue strip, an alpha strip and a preview, and lets mouse
 * and keys edit the colour. The panel keeps hue, saturation and value beside the RGBA colour,
 * because black and greys cannot give them back. Input changes those numbers first and then passes
 * through ChangeColor, which stores the colour, tells screen readers and emits the signal. The
 * field and hue strip are kept as a pixmap that must be rendered again whenever hue, size or
 * screen density changes; the rest is drawn at each paint.
 */
#include "ColorPanel.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Tovi {

namespace {

constexpr int kMargin = 2; // room for the markers at the edges
constexpr int kStrip = 16; // thickness of the hue and alpha strips
constexpr int kGap = 6; // between the area and the strips
constexpr QRgb kFrame = 0xFF808080u;

QColor Opaque(QRgb color) { return QColor(qRed(color), qGreen(color), qBlue(color)); }

// Draws the frame on the ring of pixels just outside the rectangle, so the first and last colours
// of a strip stay uncovered.
void DrawFrame(QPainter &painter, const QRect &rect)
{
    painter.setPen(QPen(QColor::fromRgba(kFrame), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(-0.5, -0.5, 0.5, 0.5));
}

} // namespace

QBrush chessboardBrush()
{
    // Built on first use and shared from then on. The tile is two cells wide and high, the
    // smallest square that repeats without a seam.
    static const QBrush brush = [] {
        constexpr int cell = 4;
        QImage tile(2 * cell, 2 * cell, QImage::Format_RGB32);
        tile.fill(QColor(0xFF, 0xFF, 0xFF));
        for (int y = 0; y < 2 * cell; ++y)
            for (int x = 0; x < 2 * cell; ++x)
                if ((x < cell) != (y < cell))
                    tile.setPixel(x, y, qRgb(0xC0, 0xC0, 0xC0));
        return QBrush(tile);
    }();
    return brush;
}

TColorPanel::TColorPanel(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// The other rectangles are derived from this one. At 200 by 200 the margins leave 196, and the
// strip and gap leave a field of 174 by 174 at (2, 2). The minimum of 1 keeps the rectangle from
// becoming empty in a tiny widget.
QRect TColorPanel::fieldRect() const
{
    const QRect r = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    return QRect(r.left(), r.top(), std::max(1, r.width() - kStrip - kGap),
                 std::max(1, r.height() - kStrip - kGap));
}

QRect TColorPanel::hueRect() const
{
    const QRect field = fieldRect();
    // QRect::right() is the last column inside, hence the + 1. In a panel of 200 pixels the field
    // ends at 175 and the strip starts at 182.
    return QRect(field.right() + 1 + kGap, field.top(), kStrip, field.height());
}

QRect TColorPanel::alphaRect() const
{
    const QRect field = fieldRect();
    return QRect(field.left(), field.bottom() + 1 + kGap, field.width(), kStrip);
}

QRect TColorPanel::previewRect() const
{
    return QRect(hueRect().left(), alphaRect().top(), kStrip, kStrip);
}

QSize TColorPanel::sizeHint() const { return QSize(200, 200); }

QSize TColorPanel::minimumSizeHint() const
{
    return QSize(2 * kMargin + kStrip + kGap + 32, 2 * kMargin + kStrip + kGap + 32);
}

// Takes a colour from outside and keeps what it cannot tell: a grey has no hue, reported as -1,
// and black has no saturation either. The markers for those stay where they were, so raising the
// value of a black again brings back the earlier tint.
void TColorPanel::SetColor(QRgb color)
{
    if (color == m_color)
        return;
    float h = -1, s = 0, v = 0;
    Opaque(color).getHsvF(&h, &s, &v);
    // One is added on both sides because qFuzzyCompare does not work near zero, and a hue of 0 is
    // plain red.
    if (h >= 0.0f && !qFuzzyCompare(qreal(h) + 1.0, m_hue + 1.0)) {
        m_hue = h;
        renderField();
    }
    if (v > 0.0f)
        m_sat = s;
    m_val = v;
    ChangeColor(color);
}

// The single way to a new colour, for callers from outside and for user input alike.
void TColorPanel::ChangeColor(QRgb color)
{
    // Repaints even when the colour stays the same, since a marker may still have moved: at value
    // 0 each saturation gives the same black.
    update();
    if (color == m_color)
        return;
    // Stored before the event and the signal, so that whoever reads Color() in response gets the
    // new one, and a listener that sets the same colour back ends at once.
    m_color = color;
    // The description starts with the colour in words: read at every change.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    Q_EMIT colorChanged(m_color);
}

void TColorPanel::applyHsv()
{
    const QColor c = QColor::fromHsvF(wrapHue(m_hue), float(m_sat), float(m_val));
    ChangeColor(qRgba(c.red(), c.green(), c.blue(), qAlpha(m_color)));
}

// Renders the parts that do not depend on saturation, value or alpha, so dragging in the field or
// on the alpha strip only moves markers over a finished picture.
void TColorPanel::renderField()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // Without pixels there is nothing to paint on; the null pixmap also makes paintEvent try
    // again.
    if (pixels.isEmpty()) {
        m_field = QPixmap();
        return;
    }
    m_field = QPixmap(pixels);
    m_field.setDevicePixelRatio(dpr);
    m_field.fill(Qt::transparent);

    QPainter p(&m_field);
    const QRect field = fieldRect();
    const QRectF f(field);

    // Pure hue, whitened towards the left, darkened towards the bottom:
    // exactly the HSV mixture at every pixel.
    p.fillRect(f, QColor::fromHsvF(wrapHue(m_hue), 1.0f, 1.0f));
    // The gradient runs between the centres of the first and last pixels, which matches fractionOf
    // and positionOf. At half saturation and half value, red becomes about (255, 128, 128) and
    // then (128, 64, 64).
    QLinearGradient white(f.left() + 0.5, 0, f.right() - 0.5, 0);
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(f, white);
    QLinearGradient black(0, f.top() + 0.5, 0, f.bottom() - 0.5);
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(f, black);
    DrawFrame(p, field);

    const QRect hue = hueRect();
    const QRectF hf(hue);
    QLinearGradient turn(0, hf.top() + 0.5, 0, hf.bottom() - 0.5);
    // Seven stops, one at each sixth of the turn: red, yellow, green, cyan, blue, magenta and red
    // again. Between these the RGB mixture is linear, so the gradient meets the true hues.
    for (int i = 0; i <= 6; ++i)
        turn.setColorAt(i / 6.0, QColor::fromHsvF(wrapHue(i / 6.0), 1.0f, 1.0f));
    p.fillRect(hf, turn);
    DrawFrame(p, hue);
}

void TColorPanel::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the field no longer matches.
    if (m_field.isNull() || m_field.devicePixelRatio() != devicePixelRatioF())
        renderField();
    QPainter p(this);
    if (!m_field.isNull())
        p.drawPixmap(0, 0, m_field);

    const QColor opaque = Opaque(m_color);

    // Alpha strip and the swatch of the current colour, over a chessboard.
    const QRect alpha = alphaRect();
    p.fillRect(alpha, chessboardBrush());
    // Here right() comes from a QRect and is the last pixel itself, so + 0.5 gives its centre,
    // where the QRectF edges in renderField need - 0.5.
    QLinearGradient fade(alpha.left() + 0.5, 0, alpha.right() + 0.5, 0);
    QColor clear = opaque;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, opaque);
    p.fillRect(alpha, fade);
    DrawFrame(p, alpha);

    const QRect preview = previewRect();
    p.fillRect(preview, chessboardBrush());
    p.fillRect(preview, QColor::fromRgba(m_color));
    DrawFrame(p, preview);

    p.setRenderHint(QPainter::Antialiasing);

    // Field marker: a ring that reads on light and dark colours alike.
    const QRect field = fieldRect();
    // The half pixel puts the marker on a pixel's centre. In a field 174 wide, saturation 1 lies
    // 173 pixels from the left edge. Value is turned over, as it is highest at the top.
    const QPointF at(field.left() + positionOf(m_sat, field.width()) + 0.5,
                     field.top() + positionOf(1.0 - m_val, field.height()) + 0.5);
    p.save();
    // The ring reaches 5.5 pixels from its centre and would otherwise run across the gap towards
    // the strips when the marker sits at an edge.
    p.setClipRect(field.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.0));
    p.drawEllipse(at, 5.5, 5.5);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(at, 4.0, 4.0);
    p.restore();

    // Strip markers: a bar across each strip.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    const QRect hue = hueRect();
    const qreal hy = hue.top() + positionOf(stripFromHue(m_hue), hue.height()) + 0.5;
    p.drawRect(QRectF(hue.left() - 2.5, hy - 2.0, hue.width() + 5.0, 4.0));
    const qreal ax = alpha.left() + positionOf(stripFromAlpha(qAlpha(m_color)), alpha.width())
        + 0.5;
    p.drawRect(QRectF(ax - 2.0, alpha.top() - 2.5, 4.0, alpha.height() + 5.0));

    if (hasFocus()) {
        // Switched off again so that the one-pixel focus frame comes out sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF65C8E0u), 1.0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TColorPanel::keyPressEvent(QKeyEvent *event)
{
    // Arrows move the marker in the field (saturation across, value up and
    // down), Page Up and Page Down turn the hue, Ctrl with Left or Right
    // fades the alpha; Shift takes bigger steps.
    const bool big = event->modifiers() & Qt::ShiftModifier;
    const bool alpha = event->modifiers() & Qt::ControlModifier;
    const qreal step = big ? 0.1 : 0.01;
    const int alphaStep = big ? 32 : 4;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int sign = event->key() == Qt::Key_Right ? 1 : -1;
        if (alpha) {
            // Clamped and not wrapped: 250 + 32 stops at 255, where running over would turn an
            // opaque colour nearly transparent.
            const int a = std::clamp(qAlpha(m_color) + sign * alphaStep, 0, 255);
            ChangeColor((m_color & 0x00FFFFFFu) | (quint32(a) << 24));
        } else {
            m_sat = std::clamp(m_sat + sign * step, 0.0, 1.0);
            applyHsv();
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Control plays no part here; it only changes what Left and Right do.
        m_val = std::clamp(m_val + (event->key() == Qt::Key_Up ? step : -step), 0.0, 1.0);
        applyHsv();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A twelfth of the turn is 30 degrees and a seventy-second is 5.
        const qreal turn = big ? 1.0 / 12 : 1.0 / 72;
        qreal h = m_hue + (event->key() == Qt::Key_PageDown ? turn : -turn);
        // Wraps round the turn in both directions: 0.01 - 1/72 is about -0.004, its floor is -1,
        // and the hue becomes about 0.996.
        h -= std::floor(h);
        m_hue = h;
        // The field shows the hue, so it has to be rendered before the repaint that applyHsv asks
        // for.
        renderField();
        applyHsv();
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TColorPanel::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TColorPanel::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TColorPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    renderField();
}

// Applies a pointer position to the area where the drag began. The position may lie outside that
// area, as fractionOf clamps it: 30 pixels left of the field still means saturation 0.
void TColorPanel::dragTo(Area area, const QPoint &pos)
{
    switch (area) {
    case Area::Field: {
        const QRect field = fieldRect();
        m_sat = fractionOf(pos.x() - field.left(), field.width());
        m_val = 1.0 - fractionOf(pos.y() - field.top(), field.height());
        applyHsv();
        break;
    }
    case Area::Hue: {
        const QRect hue = hueRect();
        const qreal h = hueFromStrip(fractionOf(pos.y() - hue.top(), hue.height()));
        // The field is rendered again only for a new hue, which spares the work while the pointer
        // moves sideways or past the strip's end.
        if (h != m_hue) {
            m_hue = h;
            renderField();
        }
        // For a grey the colour does not change here, but the repaint still moves the hue marker.
        applyHsv();
        break;
    }
    case Area::Alpha: {
        // Only the alpha byte changes; the colour's RGB stays exact.
        const QRect alpha = alphaRect();
        // In a strip of 174 pixels, pixel 173 gives 255 and pixel 0 gives 0.
        const int a = alphaFromStrip(fractionOf(pos.x() - alpha.left(), alpha.width()));
        ChangeColor((m_color & 0x00FFFFFFu) | (quint32(a) << 24));
        break;
    }
    case Area::None:
        break;
    }
}

void TColorPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The slack of 2 pixels on each side fits into the gap of 6, so the areas do not overlap. The
    // preview belongs to none of them, and a press there starts no drag.
    const QPoint pos = event->position().toPoint();
    // A little slack around each area makes the edges easy to hit.
    const auto near = [&pos](const QRect &rect) {
        return rect.adjusted(-kMargin, -kMargin, kMargin, kMargin).contains(pos);
    };
    if (near(fieldRect()))
        m_drag = Area::Field;
    else if (near(hueRect()))
        m_drag = Area::Hue;
    else if (near(alphaRect()))
        m_drag = Area::Alpha;
    else
        m_drag = Area::None;
    event->accept();
    // Acts on the press itself, so a plain click already picks a colour.
    dragTo(m_drag, pos);
}

void TColorPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The area chosen at the press stays in force for the whole drag, even when the pointer
    // crosses another one.
    if (m_drag == Area::None || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    dragTo(m_drag, event->position().toPoint());
}

void TColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The release may come at a position no move event reported, so it is applied before the drag
    // ends.
    if (m_drag != Area::None)
        dragTo(m_drag, event->position().toPoint());
    m_drag = Area::None;
}

} // namespace Tovi
