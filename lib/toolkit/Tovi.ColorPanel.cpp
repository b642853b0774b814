/*
 * A colour picker with a saturation and value field, a hue strip, an alpha strip and a swatch. The
 * colour is held twice, as ARGB in FColor and as the fractions FHue, FSat and FVal, because grey
 * and black carry no hue in ARGB. Mouse and keys change the fractions, ApplyHsv turns them into
 * ARGB, and ChangeColor stores, repaints and notifies; alpha changes go straight to ChangeColor.
 * The field and hue strip are cached in FField, so code that changes FHue must also call
 * RenderField.
 */
#include "Tovi.ColorPanel.h"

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

// Growing the rectangle by half a pixel puts the 1-wide line on the pixels just outside it, so the
// frame covers none of the area's own colours.
void DrawFrame(QPainter &painter, const QRect &rect)
{
    painter.setPen(QPen(QColor::fromRgba(kFrame), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(-0.5, -0.5, 0.5, 0.5));
}

} // namespace

QBrush ChessboardBrush()
{
    static const QBrush brush = [] {
        constexpr int cell = 4;
        QImage tile(2 * cell, 2 * cell, QImage::Format_RGB32);
        tile.fill(QColor(0xFF, 0xFF, 0xFF));
        // Grey goes where exactly one of x and y lies in the first half: (0,0) is white, (4,0) and
        // (0,4) are grey, (4,4) is white. Repeated, the 8-pixel tile joins without a seam.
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
    // Without a focus policy the arrow and page keys would not reach the panel by click or Tab.
    setFocusPolicy(Qt::StrongFocus);
}

QRect TColorPanel::FieldRect() const
{
    const QRect r = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // At 200 by 200 the margins leave 196, and the field gets 196 - 16 - 6 = 174 each way. The hue
    // strip then starts at 2 + 174 + 6 = 182 and ends at the right margin. The max keeps a tiny
    // panel's field from becoming empty.
    return QRect(r.left(), r.top(), std::max(1, r.width() - kStrip - kGap),
                 std::max(1, r.height() - kStrip - kGap));
}

QRect TColorPanel::HueRect() const
{
    const QRect field = FieldRect();
    return QRect(field.right() + 1 + kGap, field.top(), kStrip, field.height());
}

QRect TColorPanel::AlphaRect() const
{
    const QRect field = FieldRect();
    return QRect(field.left(), field.bottom() + 1 + kGap, field.width(), kStrip);
}

QRect TColorPanel::PreviewRect() const
{
    return QRect(HueRect().left(), AlphaRect().top(), kStrip, kStrip);
}

QSize TColorPanel::sizeHint() const { return QSize(200, 200); }

QSize TColorPanel::minimumSizeHint() const
{
    // Leaves a field of 32 by 32.
    return QSize(2 * kMargin + kStrip + kGap + 32, 2 * kMargin + kStrip + kGap + 32);
}

void TColorPanel::SetColor(QRgb color)
{
    if (color == FColor)
        return;
    float h = -1, s = 0, v = 0;
    Opaque(color).getHsvF(&h, &s, &v);
    // Greys report hue -1, and the old hue is kept for them so the field does not jump to another
    // colour. The 1.0 is added because qFuzzyCompare does not work for values near 0.
    if (h >= 0.0f && !qFuzzyCompare(qreal(h) + 1.0, FHue + 1.0)) {
        FHue = h;
        RenderField();
    }
    // Black has no saturation of its own, so the marker keeps its place across.
    if (v > 0.0f)
        FSat = s;
    FVal = v;
    ChangeColor(color);
}

void TColorPanel::ChangeColor(QRgb color)
{
    // Comes before the comparison because the marker can move while the colour stays the same: at
    // value 0, any saturation is black.
    update();
    if (color == FColor)
        return;
    // Stored before anyone is told, so a listener that hands the same colour back to SetColor is
    // stopped there and no loop of signals starts.
    FColor = color;
    // The description starts with the colour in words: read at every change.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    Q_EMIT ColorChanged(FColor);
}

void TColorPanel::ApplyHsv()
{
    const QColor c = QColor::fromHsvF(WrapHue(FHue), float(FSat), float(FVal));
    // Hue, saturation and value say nothing of alpha, so it is carried over from the present
    // colour.
    ChangeColor(qRgba(c.red(), c.green(), c.blue(), qAlpha(FColor)));
}

void TColorPanel::RenderField()
{
    const qreal dpr = devicePixelRatioF();
    // The pixmap is made in device pixels, 300 for a width of 200 at ratio 1.5, while the drawing
    // below stays in widget coordinates.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (pixels.isEmpty()) {
        FField = QPixmap();
        return;
    }
    FField = QPixmap(pixels);
    FField.setDevicePixelRatio(dpr);
    FField.fill(Qt::transparent);

    QPainter p(&FField);
    const QRect field = FieldRect();
    const QRectF f(field);

    // Pure hue, whitened towards the left, darkened towards the bottom:
    // exactly the HSV mixture at every pixel.
    p.fillRect(f, QColor::fromHsvF(WrapHue(FHue), 1.0f, 1.0f));
    // The gradient runs between the centres of the first and last pixel columns, so the first is
    // fully white and the last has the unmixed hue.
    QLinearGradient white(f.left() + 0.5, 0, f.right() - 0.5, 0);
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(f, white);
    QLinearGradient black(0, f.top() + 0.5, 0, f.bottom() - 0.5);
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(f, black);
    DrawFrame(p, field);

    const QRect hue = HueRect();
    const QRectF hf(hue);
    QLinearGradient turn(0, hf.top() + 0.5, 0, hf.bottom() - 0.5);
    // Between neighbouring sixths of the hue circle one RGB channel changes and does so evenly, so
    // stops at the sixths are enough to draw the whole turn.
    for (int i = 0; i <= 6; ++i)
        turn.setColorAt(i / 6.0, QColor::fromHsvF(WrapHue(i / 6.0), 1.0f, 1.0f));
    p.fillRect(hf, turn);
    DrawFrame(p, hue);
}

void TColorPanel::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the field no longer matches.
    if (FField.isNull() || FField.devicePixelRatio() != devicePixelRatioF())
        RenderField();
    QPainter p(this);
    if (!FField.isNull())
        p.drawPixmap(0, 0, FField);

    const QColor opaque = Opaque(FColor);

    // Alpha strip and the swatch of the current colour, over a chessboard.
    const QRect alpha = AlphaRect();
    p.fillRect(alpha, ChessboardBrush());
    // QRect's right() is the last pixel itself, so its centre is at +0.5, where the QRectF edges
    // in RenderField take -0.5.
    QLinearGradient fade(alpha.left() + 0.5, 0, alpha.right() + 0.5, 0);
    QColor clear = opaque;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, opaque);
    p.fillRect(alpha, fade);
    DrawFrame(p, alpha);

    const QRect preview = PreviewRect();
    p.fillRect(preview, ChessboardBrush());
    p.fillRect(preview, QColor::fromRgba(FColor));
    DrawFrame(p, preview);

    p.setRenderHint(QPainter::Antialiasing);

    // Field marker: a ring that reads on light and dark colours alike.
    const QRect field = FieldRect();
    // Value grows upwards and y downwards, hence 1 - FVal.
    const QPointF at(field.left() + PositionOf(FSat, field.width()) + 0.5,
                     field.top() + PositionOf(1.0 - FVal, field.height()) + 0.5);
    p.save();
    // The ring reaches 6 pixels from its centre; near an edge it is cut 2 pixels outside the field
    // and so stays off the strips.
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
    const QRect hue = HueRect();
    const qreal hy = hue.top() + PositionOf(StripFromHue(FHue), hue.height()) + 0.5;
    p.drawRect(QRectF(hue.left() - 2.5, hy - 2.0, hue.width() + 5.0, 4.0));
    const qreal ax = alpha.left() + PositionOf(StripFromAlpha(qAlpha(FColor)), alpha.width()) + 0.5;
    p.drawRect(QRectF(ax - 2.0, alpha.top() - 2.5, 4.0, alpha.height() + 5.0));

    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF65C8E0u), 1.0));
        // A 1-wide outline covers one pixel more than its rectangle's size, so without the -1 the
        // right and bottom lines would fall outside the widget.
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
            // Works on the alpha byte alone: Ctrl+Left takes 0xFF336699 from 255 to 251, giving
            // 0xFB336699.
            const int a = std::clamp(qAlpha(FColor) + sign * alphaStep, 0, 255);
            ChangeColor((FColor & 0x00FFFFFFu) | (quint32(a) << 24));
        } else {
            FSat = std::clamp(FSat + sign * step, 0.0, 1.0);
            ApplyHsv();
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        FVal = std::clamp(FVal + (event->key() == Qt::Key_Up ? step : -step), 0.0, 1.0);
        ApplyHsv();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A sixth of half a turn, 30 degrees, with Shift, and 5 degrees without.
        const qreal turn = big ? 1.0 / 12 : 1.0 / 72;
        qreal h = FHue + (event->key() == Qt::Key_PageDown ? turn : -turn);
        // Taking off the floor wraps the hue round both ends: -0.01 becomes 0.99 and 1.01 becomes
        // 0.01.
        h -= std::floor(h);
        FHue = h;
        // ApplyHsv repaints from the cached pixmap, which would still show the old hue.
        RenderField();
        ApplyHsv();
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        // Returning here skips the accept below, so a key the panel does not use can go on to its
        // parent.
        return;
    }
    event->accept();
}

void TColorPanel::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus frame is drawn in paintEvent, so gaining or losing focus needs a repaint.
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
    RenderField();
}

void TColorPanel::DragTo(TArea area, const QPoint &pos)
{
    switch (area) {
    case TArea::Field: {
        const QRect field = FieldRect();
        FSat = FractionOf(pos.x() - field.left(), field.width());
        FVal = 1.0 - FractionOf(pos.y() - field.top(), field.height());
        ApplyHsv();
        break;
    }
    case TArea::Hue: {
        const QRect hue = HueRect();
        const qreal h = HueFromStrip(FractionOf(pos.y() - hue.top(), hue.height()));
        // Moving sideways along the strip leaves the hue as it was and spares the costly redraw of
        // the field.
        if (h != FHue) {
            FHue = h;
            RenderField();
        }
        ApplyHsv();
        break;
    }
    case TArea::Alpha: {
        // Only the alpha byte changes; the colour's RGB stays exact.
        const QRect alpha = AlphaRect();
        const int a = AlphaFromStrip(FractionOf(pos.x() - alpha.left(), alpha.width()));
        ChangeColor((FColor & 0x00FFFFFFu) | (quint32(a) << 24));
        break;
    }
    case TArea::None:
        break;
    }
}

void TColorPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A little slack around each area makes the edges easy to hit.
    const auto near = [&pos](const QRect &rect) {
        return rect.adjusted(-kMargin, -kMargin, kMargin, kMargin).contains(pos);
    };
    if (near(FieldRect()))
        FDrag = TArea::Field;
    else if (near(HueRect()))
        FDrag = TArea::Hue;
    else if (near(AlphaRect()))
        FDrag = TArea::Alpha;
    else
        FDrag = TArea::None;
    event->accept();
    // A press already picks the colour under it, before any movement.
    DragTo(FDrag, pos);
}

void TColorPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The area chosen at the press holds until release, so a drag that starts in the field and
    // crosses the hue strip still moves the field's marker.
    if (FDrag == TArea::None || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    DragTo(FDrag, event->position().toPoint());
}

void TColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The release point is applied while FDrag still names the area; clearing it first would lose
    // this last step.
    if (FDrag != TArea::None)
        DragTo(FDrag, event->position().toPoint());
    FDrag = TArea::None;
}

} // namespace Tovi
