/*
 * Paints two simple widgets: a rectangle with outline, round corners and a blurred halo, and a
 * text that can be cut short and can mark its missing glyphs. The setters store a value, drop or
 * rebuild what was derived from it and ask for a repaint. The halo is costly, so RenderGlow draws
 * it into FGlowImage ahead of time and paintEvent normally just copies it. TText keeps its size
 * hint and its boxes behind valid flags, which have to be cleared whenever something they were
 * measured from changes.
 */
#include "Tovi.Shapes.h"

#include "Tovi.MissingBoxes.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tovi {

namespace {

// One pass of a running-sum box blur along rows or along columns.
void BoxBlur(std::vector<int> &values, int width, int height, int radius, bool rows)
{
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    // Neighbours in a row are 1 apart and neighbours in a column are width apart, so one loop
    // serves both directions.
    const int stride = rows ? 1 : width;
    const int window = 2 * radius + 1;
    // Results overwrite the values in place, while the window still needs the old ones; this copy
    // holds them.
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        int *base = values.data() + (rows ? l * width : l);
        for (int i = 0; i < length; ++i)
            line[i] = base[i * stride];
        // The sum starts as the window around the first value. Places outside the line count as 0,
        // so the blur fades out at the edges.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            // With radius 1, the values 0 90 0 become 30 30 30. The window then moves by one
            // subtraction and one addition, so the cost does not grow with the radius.
            base[i * stride] = sum / window;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= line[out];
            if (in < length)
                sum += line[in];
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TRectangle

TRectangle::TRectangle(QWidget *parent)
    : QWidget(parent)
{
}

TRectangle::~TRectangle() = default;

void TRectangle::SetFillColor(QRgb color)
{
    if (FFillColor == color)
        return;
    FFillColor = color;
    update();
}

void TRectangle::SetStrokeColor(QRgb color)
{
    if (FStrokeColor == color)
        return;
    FStrokeColor = color;
    update();
}

void TRectangle::SetStrokeThickness(qreal thickness)
{
    thickness = std::max<qreal>(0.0, thickness);
    // qFuzzyCompare compares relatively and is of no use near 0, so both sides are shifted by 1.
    if (qFuzzyCompare(FStrokeThickness + 1.0, thickness + 1.0))
        return;
    FStrokeThickness = thickness;
    update();
}

void TRectangle::SetCornerRadius(qreal radius)
{
    radius = std::max<qreal>(0.0, radius);
    if (qFuzzyCompare(FCornerRadius + 1.0, radius + 1.0))
        return;
    FCornerRadius = radius;
    // The halo's mask has the same round corners. Fill and outline do not enter the mask, so their
    // setters only repaint.
    RenderGlow();
    update();
}

void TRectangle::SetOpacity(qreal opacity)
{
    // NaN would pass through the clamp and never compare equal, so it is turned away first.
    if (!std::isfinite(opacity))
        return;
    opacity = std::clamp<qreal>(opacity, 0.0, 1.0);
    if (FOpacity == opacity)
        return;
    FOpacity = opacity;
    if (FOpacity >= 1.0) {
        // Opaque: paint straight to the backing store again.
        if (FOpacityEffect)
            FOpacityEffect->setEnabled(false);
        return;
    }
    // The effect is made the first time the widget becomes translucent, and later only switched
    // off and on.
    if (!FOpacityEffect) {
        FOpacityEffect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(FOpacityEffect);
    }
    FOpacityEffect->setOpacity(FOpacity);
    FOpacityEffect->setEnabled(true);
}

void TRectangle::SetHitTest(bool hitTest)
{
    if (FHitTest == hitTest)
        return;
    FHitTest = hitTest;
    // A press from before the switch must not turn into a click after it.
    FPressed = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

void TRectangle::SetGlow(bool enabled, QRgb color, qreal softness, qreal opacity)
{
    // One bad number rejects the whole call, so the old glow stays complete.
    if (!std::isfinite(softness) || !std::isfinite(opacity))
        return;
    FGlowEnabled = enabled;
    FGlowColor = color;
    FGlowSoftness = std::clamp<qreal>(softness, 0.0, 9.0);
    FGlowOpacity = std::clamp<qreal>(opacity, 0.0, 1.0);
    RenderGlow();
    update();
}

// The halo's width in logical pixels: softness 0.5 gives 8, the upper limit 9 gives 144, and an
// enabled glow takes at least 1.
int TRectangle::GlowSize() const
{
    if (!FGlowEnabled)
        return 0;
    return std::max(1, int(std::lround(FGlowSoftness * 16.0)));
}

// The halo takes its room from inside the widget: at 100 by 60 with a glow of 8, the shape is 84
// by 44 at (8, 8). This holds even for a transparent glow colour, as only GlowSize counts. A
// widget too small for its halo gets an empty shape rather than a negative size.
QRectF TRectangle::ShapeRect() const
{
    const qreal glow = GlowSize();
    QRectF r = QRectF(rect()).adjusted(glow, glow, -glow, -glow);
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

void TRectangle::PaintShape(QPainter &painter, const QRectF &rect) const
{
    const bool stroke = qAlpha(FStrokeColor) != 0 && FStrokeThickness > 0.0;
    // Click catchers are fully transparent; they draw nothing at all.
    if (!stroke && qAlpha(FFillColor) == 0)
        return;
    // The outline stays inside the shape's rect.
    const qreal half = stroke ? FStrokeThickness / 2.0 : 0.0;
    const QRectF r = rect.adjusted(half, half, -half, -half);
    if (stroke) {
        QPen pen(QColor::fromRgba(FStrokeColor), FStrokeThickness);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(qAlpha(FFillColor) != 0 ? QBrush(QColor::fromRgba(FFillColor)) : QBrush());
    if (FCornerRadius > 0.0) {
        // Makes the outer edge of the outline have the asked radius: with radius 10 and thickness
        // 4 the path gets 8.
        const qreal radius = std::max<qreal>(0.0, FCornerRadius - half);
        painter.drawRoundedRect(r, radius, radius);
    } else {
        painter.drawRect(r);
    }
}

// Draws the shape as a mask, blurs the mask's alpha and tints the result. The old image goes
// first, so each early return leaves no halo behind.
void TRectangle::RenderGlow()
{
    FGlowImage = QImage();
    if (!FGlowEnabled || width() <= 0 || height() <= 0 || qAlpha(FGlowColor) == 0
        || FGlowOpacity <= 0.0)
        return;

    const qreal dpr = devicePixelRatioF();
    // The image is made in device pixels to stay sharp: a width of 100 at ratio 1.5 gives 150.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (pixels.isEmpty())
        return;

    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must have finished before the mask's
        // pixels are read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        // Any opaque colour would do; only the alpha is used afterwards.
        p.setBrush(Qt::black);
        const QRectF r = ShapeRect();
        if (FCornerRadius > 0.0)
            p.drawRoundedRect(r, FCornerRadius, FCornerRadius);
        else
            p.drawRect(r);
    }

    const int w = pixels.width();
    const int h = pixels.height();
    std::vector<int> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(line[x]);
    }
    // Three box passes come close to a Gaussian spreading over GlowSize().
    const int radius = std::max(1, int(std::lround(GlowSize() * dpr / 3.0)));
    // Each pass spreads by the radius. A glow of 8 at ratio 2 gives radius 5, so three passes
    // reach 15 of the 16 pixels available.
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlur(alpha, w, h, radius, true);
        BoxBlur(alpha, w, h, radius, false);
    }

    const qreal scale = qAlpha(FGlowColor) / 255.0 * FGlowOpacity;
    const int red = qRed(FGlowColor);
    const int green = qGreen(FGlowColor);
    const int blue = qBlue(FGlowColor);
    FGlowImage = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(FGlowImage.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(int(std::lround(alpha[size_t(y) * w + x] * scale)), 0, 255);
            // The format is premultiplied, so each channel is scaled by the alpha: red 200 at
            // alpha 51 is stored as 40.
            line[x] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
        }
    }
    // With the ratio set, the image covers the widget when drawn at (0, 0), and paintEvent can
    // tell when the screen's density has changed.
    FGlowImage.setDevicePixelRatio(dpr);
}

void TRectangle::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the halo no longer matches.
    if (FGlowEnabled && !FGlowImage.isNull()
        && FGlowImage.devicePixelRatio() != devicePixelRatioF())
        RenderGlow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!FGlowImage.isNull())
        p.drawImage(QPointF(0, 0), FGlowImage);
    // Drawn after the halo, which would otherwise lie over the shape.
    PaintShape(p, ShapeRect());
}

void TRectangle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RenderGlow();
}

void TRectangle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        FPressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TRectangle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A click needs both ends: the press on this widget and the release still within it.
        const bool click = FPressed && rect().contains(event->position().toPoint());
        // Cleared before the signal goes out, so a slot finds the press already over.
        FPressed = false;
        event->accept();
        if (click)
            Q_EMIT Clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------
// TText

TText::TText(QWidget *parent)
    : QWidget(parent)
{
    // A new text lets the pointer through to what lies below until SetHitTest(true).
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

TText::TText(const QString &text, QWidget *parent)
    : TText(parent)
{
    FText = text;
}

void TText::SetText(const QString &text)
{
    if (FText == text)
        return;
    FText = text;
    FHintValid = false;
    FMissingBoxesValid = false;
    update();
    // Only a screen reader listening needs to know.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TText::SetColor(QRgb color)
{
    if (FColor == color)
        return;
    FColor = color;
    update();
}

void TText::SetAlignment(Qt::Alignment alignment)
{
    if (FAlignment == alignment)
        return;
    FAlignment = alignment;
    // Alignment moves the boxes but not the measured size, so the hint stays valid.
    FMissingBoxesValid = false;
    update();
}

void TText::SetWordWrap(bool wordWrap)
{
    if (FWordWrap == wordWrap)
        return;
    // Nothing cached is dropped: the hint ignores wrapping, and MissingBoxes returns before its
    // cache while wrapping is on.
    FWordWrap = wordWrap;
    update();
}

void TText::SetHitTest(bool hitTest)
{
    if (FHitTest == hitTest)
        return;
    FHitTest = hitTest;
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

// Measures the whole text on a single line, rounded up so that no fraction is cut: 41.2 becomes
// 42. An empty text has no width but keeps the line's height.
QSize TText::sizeHint() const
{
    if (!FHintValid) {
        const QFontMetricsF metrics(font());
        const qreal width = FText.isEmpty() ? 0.0 : metrics.horizontalAdvance(FText);
        FHint = QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
        FHintValid = true;
    }
    return FHint;
}

void TText::changeEvent(QEvent *event)
{
    // Also sent when the font changes through the parent or the screen.
    if (event->type() == QEvent::FontChange) {
        FHintValid = false;
        FMissingBoxesValid = false;
    }
    QWidget::changeEvent(event);
}

void TText::resizeEvent(QResizeEvent *event)
{
    // The boxes are placed by the widget's width and height; the hint depends on neither.
    FMissingBoxesValid = false;
    QWidget::resizeEvent(event);
}

void TText::SetMissingBoxColor(QRgb color)
{
    if (FMissingBoxColor == color)
        return;
    FMissingBoxColor = color;
    update();
}

QList<QRectF> TText::MissingBoxes() const
{
    // Tested ahead of the cache, so a change of box colour needs a repaint only.
    if (qAlpha(FMissingBoxColor) == 0 || FWordWrap || FText.isEmpty())
        return {};
    if (FMissingBoxesValid)
        return FMissingBoxes;
    // The one line as drawText lays it out: the same font, alignment and
    // width, centred as its flags say.
    QTextLayout layout(FText, font());
    QTextOption option(FAlignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(width());
    layout.endLayout();
    qreal top = 0;
    if (line.isValid()) {
        // In a widget 30 high, a line of 20 starts at 5 when centred, at 10 when at the bottom and
        // otherwise at 0.
        if (FAlignment & Qt::AlignVCenter)
            top = (height() - line.height()) / 2;
        else if (FAlignment & Qt::AlignBottom)
            top = height() - line.height();
        line.setPosition(QPointF(0, top));
    }
    FMissingBoxes = MissingGlyphBoxes(line, QPointF());
    FMissingBoxesValid = true;
    return FMissingBoxes;
}

// Lets a layout squeeze the text to nothing, whatever its length.
QSize TText::minimumSizeHint() const { return QSize(0, 0); }

void TText::SetOpacity(qreal opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (qFuzzyCompare(opacity + 1, FOpacity + 1))
        return;
    // Only crossing zero is announced: going from 0 to 0.2 is, going from 0.2 to 0.8 is not.
    const bool shownBefore = FOpacity > 0;
    FOpacity = opacity;
    update();
    // Seen or not seen is what a screen reader cares about.
    if (shownBefore != (FOpacity > 0) && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.invisible = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TText::paintEvent(QPaintEvent *)
{
    if (FText.isEmpty() || qAlpha(FColor) == 0 || FOpacity <= 0)
        return;
    QPainter p(this);
    // Unlike TRectangle, the opacity is applied by the painter itself, without a graphics effect.
    p.setOpacity(FOpacity);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor::fromRgba(FColor));
    p.setFont(font());
    // No Qt::TextShowMnemonic: "&" stays on screen as it is.
    int flags = int(FAlignment);
    flags |= FWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    p.drawText(QRectF(rect()), flags, ShownText());
    // The boxes stand where the whole text's glyphs are: none on a cut text.
    if (qAlpha(FMissingBoxColor) != 0 && !IsElided())
        DrawMissingGlyphBoxes(&p, MissingBoxes(), FMissingBoxColor);
}

void TText::SetElideMode(Qt::TextElideMode mode)
{
    if (FElideMode == mode)
        return;
    FElideMode = mode;
    update();
}

// Worked out afresh on each call from the current font and width, so no setter has to invalidate
// it. Wrapped text is never elided.
QString TText::ShownText() const
{
    if (FElideMode == Qt::ElideNone || FWordWrap)
        return FText;
    return QFontMetricsF(font()).elidedText(FText, FElideMode, width(), Qt::TextSingleLine);
}

bool TText::IsElided() const { return ShownText() != FText; }

bool TText::event(QEvent *event)
{
    // A tooltip set on the widget goes first; the full text appears only when none is set and the
    // text is cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && IsElided()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), FText, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace Tovi
