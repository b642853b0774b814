/*
 * Paints two widgets: a rectangle with fill, outline, round corners and a soft halo, and a text
 * with optional wrapping, eliding and marks for missing glyphs. The rectangle renders its halo
 * into an image ahead of time, when its size, corners, glow settings or screen density change, and
 * painting only lays the shape over that image. The text computes its size hint and its
 * missing-glyph boxes on demand and keeps them behind valid flags, so a setter that alters what
 * they depend on has to clear the matching flag.
 */
#include "Shapes.h"

#include "MissingBoxes.h"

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
void boxBlur(std::vector<int> &values, int width, int height, int radius, bool rows)
{
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    // Neighbours are 1 apart along a row and width apart along a column; with that stride one loop
    // serves both directions.
    const int stride = rows ? 1 : width;
    const int window = 2 * radius + 1;
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        int *base = values.data() + (rows ? l * width : l);
        // Results overwrite the line while the running sum still needs the old values, so it works
        // from a copy.
        for (int i = 0; i < length; ++i)
            line[i] = base[i * stride];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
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

void TRectangle::setFillColor(QRgb color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    update();
}

void TRectangle::setStrokeColor(QRgb color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    update();
}

void TRectangle::SetStrokeThickness(qreal thickness)
{
    thickness = std::max<qreal>(0.0, thickness);
    // qFuzzyCompare is relative and does not work against 0; adding 1 to both sides lets a
    // thickness of 0 be compared.
    if (qFuzzyCompare(m_strokeThickness + 1.0, thickness + 1.0))
        return;
    m_strokeThickness = thickness;
    update();
}

void TRectangle::setCornerRadius(qreal radius)
{
    radius = std::max<qreal>(0.0, radius);
    if (qFuzzyCompare(m_cornerRadius + 1.0, radius + 1.0))
        return;
    m_cornerRadius = radius;
    // The halo follows the corners, so it is rendered anew. Fill and outline have no part in it,
    // and their setters only repaint.
    renderGlow();
    update();
}

void TRectangle::SetOpacity(qreal opacity)
{
    // NaN would pass through the clamp below unchanged.
    if (!std::isfinite(opacity))
        return;
    opacity = std::clamp<qreal>(opacity, 0.0, 1.0);
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    if (m_opacity >= 1.0) {
        // Opaque: paint straight to the backing store again.
        if (m_opacityEffect)
            m_opacityEffect->setEnabled(false);
        return;
    }
    if (!m_opacityEffect) {
        // Made on the first opacity below 1, so a rectangle that stays opaque has no effect
        // object. Later changes reuse it, switched off while opaque.
        m_opacityEffect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_opacityEffect);
    }
    m_opacityEffect->setOpacity(m_opacity);
    m_opacityEffect->setEnabled(true);
}

void TRectangle::setHitTest(bool hitTest)
{
    if (m_hitTest == hitTest)
        return;
    m_hitTest = hitTest;
    // A press begun before the switch must not end as a click after it.
    FPressed = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

void TRectangle::setGlow(bool enabled, QRgb color, qreal softness, qreal opacity)
{
    if (!std::isfinite(softness) || !std::isfinite(opacity))
        return;
    m_glowEnabled = enabled;
    m_glowColor = color;
    m_glowSoftness = std::clamp<qreal>(softness, 0.0, 9.0);
    m_glowOpacity = std::clamp<qreal>(opacity, 0.0, 1.0);
    renderGlow();
    update();
}

int TRectangle::GlowSize() const
{
    if (!m_glowEnabled)
        return 0;
    // A softness of 0.5 gives 8 and the largest, 9, gives 144. An enabled glow takes at least 1,
    // even at softness 0.
    return std::max(1, int(std::lround(m_glowSoftness * 16.0)));
}

QRectF TRectangle::shapeRect() const
{
    const qreal glow = GlowSize();
    // A widget cannot paint outside itself, so the shape gives up room for the halo on each side:
    // 100 wide with a glow of 8 leaves 84. A widget too small for that ends with an empty shape,
    // not a negative one.
    QRectF r = QRectF(rect()).adjusted(glow, glow, -glow, -glow);
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

void TRectangle::paintShape(QPainter &painter, const QRectF &rect) const
{
    const bool stroke = qAlpha(m_strokeColor) != 0 && m_strokeThickness > 0.0;
    // Click catchers are fully transparent; they draw nothing at all.
    if (!stroke && qAlpha(m_fillColor) == 0)
        return;
    // The outline stays inside the shape's rect.
    const qreal half = stroke ? m_strokeThickness / 2.0 : 0.0;
    // The pen is centred on the path, so moving the path in by half its width puts the outline's
    // outer edge on rect.
    const QRectF r = rect.adjusted(half, half, -half, -half);
    if (stroke) {
        QPen pen(QColor::fromRgba(m_strokeColor), m_strokeThickness);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(qAlpha(m_fillColor) != 0 ? QBrush(QColor::fromRgba(m_fillColor)) : QBrush());
    if (m_cornerRadius > 0.0) {
        // With a corner radius of 6 and a thickness of 2 the path gets 5, which brings the
        // outline's outer edge back to 6.
        const qreal radius = std::max<qreal>(0.0, m_cornerRadius - half);
        painter.drawRoundedRect(r, radius, radius);
    } else {
        painter.drawRect(r);
    }
}

void TRectangle::renderGlow()
{
    // Cleared first, so each early return below leaves a null image, which paintEvent takes as no
    // halo.
    m_glowImage = QImage();
    if (!m_glowEnabled || width() <= 0 || height() <= 0 || qAlpha(m_glowColor) == 0
        || m_glowOpacity <= 0.0)
        return;

    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (pixels.isEmpty())
        return;

    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        // The mask is in device pixels; scaling lets the shape be drawn in the widget's own
        // coordinates.
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QRectF r = shapeRect();
        if (m_cornerRadius > 0.0)
            p.drawRoundedRect(r, m_cornerRadius, m_cornerRadius);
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
    // A glow of 8 at a pixel ratio of 2 gives a radius of lround(16 / 3) = 5; three passes then
    // spread 15 device pixels, within the margin of 16.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, w, h, radius, true);
        boxBlur(alpha, w, h, radius, false);
    }

    // The colour's own alpha and the glow opacity multiply: alpha 255 at opacity 0.5 halves the
    // blurred mask.
    const qreal scale = qAlpha(m_glowColor) / 255.0 * m_glowOpacity;
    const int red = qRed(m_glowColor);
    const int green = qGreen(m_glowColor);
    const int blue = qBlue(m_glowColor);
    m_glowImage = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(m_glowImage.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(int(std::lround(alpha[size_t(y) * w + x] * scale)), 0, 255);
            // The format is premultiplied, so each channel is scaled by the alpha: red 200 at
            // alpha 51 is stored as 40.
            line[x] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
        }
    }
    // Makes the image draw at the widget's logical size, and is the value paintEvent compares to
    // notice a change of density.
    m_glowImage.setDevicePixelRatio(dpr);
}

void TRectangle::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the halo no longer matches.
    if (m_glowEnabled && !m_glowImage.isNull()
        && m_glowImage.devicePixelRatio() != devicePixelRatioF())
        renderGlow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_glowImage.isNull())
        p.drawImage(QPointF(0, 0), m_glowImage);
    // The shape goes on top. The halo also lies beneath it, so it shows through a translucent
    // fill.
    paintShape(p, shapeRect());
}

void TRectangle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    renderGlow();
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
        // The widget that took the press also gets the release, even outside its bounds, so the
        // position decides whether it was a click.
        const bool click = FPressed && rect().contains(event->position().toPoint());
        FPressed = false;
        event->accept();
        if (click)
            Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------
// TText

TText::TText(QWidget *parent)
    : QWidget(parent)
{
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
    m_hintValid = false;
    m_missingBoxesValid = false;
    update();
    // Only a screen reader listening needs to know.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TText::SetColor(QRgb color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TText::SetAlignment(Qt::Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    m_missingBoxesValid = false;
    update();
}

void TText::SetWordWrap(bool wordWrap)
{
    if (m_wordWrap == wordWrap)
        return;
    // The cached boxes need no clearing: they belong to the unwrapped line, and MissingBoxes()
    // gives none while wrapping is on.
    m_wordWrap = wordWrap;
    update();
}

void TText::setHitTest(bool hitTest)
{
    if (m_hitTest == hitTest)
        return;
    m_hitTest = hitTest;
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

QSize TText::sizeHint() const
{
    if (!m_hintValid) {
        const QFontMetricsF metrics(font());
        // The hint is the width of the text on one line, even with wrapping on, rounded up so that
        // a fraction of a pixel does not cut it. Empty text keeps the height of a line.
        const qreal width = FText.isEmpty() ? 0.0 : metrics.horizontalAdvance(FText);
        m_hint = QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
        m_hintValid = true;
    }
    return m_hint;
}

void TText::changeEvent(QEvent *event)
{
    // Also sent when the font changes through the parent or the screen.
    if (event->type() == QEvent::FontChange) {
        m_hintValid = false;
        m_missingBoxesValid = false;
    }
    QWidget::changeEvent(event);
}

void TText::resizeEvent(QResizeEvent *event)
{
    // The boxes depend on both width and height through the alignment.
    m_missingBoxesValid = false;
    QWidget::resizeEvent(event);
}

void TText::setMissingBoxColor(QRgb color)
{
    if (m_missingBoxColor == color)
        return;
    m_missingBoxColor = color;
    update();
}

QList<QRectF> TText::MissingBoxes() const
{
    if (qAlpha(m_missingBoxColor) == 0 || m_wordWrap || FText.isEmpty())
        return {};
    if (m_missingBoxesValid)
        return m_missingBoxes;
    // The one line as drawText lays it out: the same font, alignment and
    // width, centred as its flags say.
    QTextLayout layout(FText, font());
    QTextOption option(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(width());
    layout.endLayout();
    // With a height of 40 and a line of 16, centred text starts at 12 and bottom-aligned text at
    // 24; otherwise it stays at the top.
    qreal top = 0;
    if (line.isValid()) {
        if (m_alignment & Qt::AlignVCenter)
            top = (height() - line.height()) / 2;
        else if (m_alignment & Qt::AlignBottom)
            top = height() - line.height();
        line.setPosition(QPointF(0, top));
    }
    // The line already carries its position, so the origin adds nothing.
    m_missingBoxes = missingGlyphBoxes(line, QPointF());
    m_missingBoxesValid = true;
    return m_missingBoxes;
}

// Lets a layout squeeze the text below its hint; shownText() then shortens it if an elide mode is
// set.
QSize TText::minimumSizeHint() const { return QSize(0, 0); }

void TText::SetOpacity(qreal opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (qFuzzyCompare(opacity + 1, m_opacity + 1))
        return;
    const bool shownBefore = m_opacity > 0;
    m_opacity = opacity;
    update();
    // Seen or not seen is what a screen reader cares about.
    if (shownBefore != (m_opacity > 0) && QAccessible::isActive()) {
        QAccessible::State changed;
        // Names the state that changed, not its new value, so it is set both on appearing and on
        // vanishing.
        changed.invisible = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TText::paintEvent(QPaintEvent *)
{
    if (FText.isEmpty() || qAlpha(m_color) == 0 || m_opacity <= 0)
        return;
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor::fromRgba(m_color));
    p.setFont(font());
    // No Qt::TextShowMnemonic: "&" stays on screen as it is.
    int flags = int(m_alignment);
    flags |= m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    p.drawText(QRectF(rect()), flags, shownText());
    // The boxes stand where the whole text's glyphs are: none on a cut text.
    if (qAlpha(m_missingBoxColor) != 0 && !isElided())
        drawMissingGlyphBoxes(&p, MissingBoxes(), m_missingBoxColor);
}

void TText::SetElideMode(Qt::TextElideMode mode)
{
    if (m_elideMode == mode)
        return;
    m_elideMode = mode;
    update();
}

QString TText::shownText() const
{
    if (m_elideMode == Qt::ElideNone || m_wordWrap)
        return FText;
    // Worked out anew on each call from the present width, so no resize or font change can leave
    // it stale. Text that fits comes back unchanged, which isElided() relies on.
    return QFontMetricsF(font()).elidedText(FText, m_elideMode, width(), Qt::TextSingleLine);
}

bool TText::isElided() const { return shownText() != FText; }

bool TText::event(QEvent *event)
{
    // A cut text offers its full wording as a tooltip, unless the widget has a tooltip of its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), FText, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace Tovi
