#include "Tovi.Shapes.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tovi {

namespace {

// One pass of a running-sum box blur along rows or along columns.
void BoxBlur(std::vector<int> &ioValues, int iWidth, int iHeight, int iRadius, bool iRows)
{
    const int lines = iRows ? iHeight : iWidth;
    const int length = iRows ? iWidth : iHeight;
    const int stride = iRows ? 1 : iWidth;
    const int window = 2 * iRadius + 1;
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        int *base = ioValues.data() + (iRows ? l * iWidth : l);
        for (int i = 0; i < length; ++i)
            line[i] = base[i * stride];
        int sum = 0;
        for (int i = -iRadius; i <= iRadius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            base[i * stride] = sum / window;
            const int out = i - iRadius;
            const int in = i + iRadius + 1;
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

TRectangle::TRectangle(QWidget *iParent)
    : QWidget(iParent)
{
}

TRectangle::~TRectangle() = default;

void TRectangle::SetFillColor(quint32 iColor)
{
    if (FFillColor == iColor)
        return;
    FFillColor = iColor;
    update();
}

void TRectangle::SetStrokeColor(quint32 iColor)
{
    if (FStrokeColor == iColor)
        return;
    FStrokeColor = iColor;
    update();
}

void TRectangle::SetStrokeThickness(qreal iThickness)
{
    iThickness = std::max<qreal>(0.0, iThickness);
    if (qFuzzyCompare(FStrokeThickness + 1.0, iThickness + 1.0))
        return;
    FStrokeThickness = iThickness;
    update();
}

void TRectangle::SetCornerRadius(qreal iRadius)
{
    iRadius = std::max<qreal>(0.0, iRadius);
    if (qFuzzyCompare(FCornerRadius + 1.0, iRadius + 1.0))
        return;
    FCornerRadius = iRadius;
    RenderGlow();
    update();
}

void TRectangle::SetOpacity(qreal iOpacity)
{
    if (!std::isfinite(iOpacity))
        return;
    iOpacity = std::clamp<qreal>(iOpacity, 0.0, 1.0);
    if (FOpacity == iOpacity)
        return;
    FOpacity = iOpacity;
    if (FOpacity >= 1.0) {
        // Opaque: paint straight to the backing store again.
        if (FOpacityEffect)
            FOpacityEffect->setEnabled(false);
        return;
    }
    if (!FOpacityEffect) {
        FOpacityEffect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(FOpacityEffect);
    }
    FOpacityEffect->setOpacity(FOpacity);
    FOpacityEffect->setEnabled(true);
}

void TRectangle::SetHitTest(bool iHitTest)
{
    if (FHitTest == iHitTest)
        return;
    FHitTest = iHitTest;
    FPressed = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, !iHitTest);
}

void TRectangle::SetGlow(bool iEnabled, quint32 iColor, qreal iSoftness, qreal iOpacity)
{
    if (!std::isfinite(iSoftness) || !std::isfinite(iOpacity))
        return;
    FGlowEnabled = iEnabled;
    FGlowColor = iColor;
    FGlowSoftness = std::clamp<qreal>(iSoftness, 0.0, 9.0);
    FGlowOpacity = std::clamp<qreal>(iOpacity, 0.0, 1.0);
    RenderGlow();
    update();
}

int TRectangle::GlowSize() const
{
    if (!FGlowEnabled)
        return 0;
    return std::max(1, int(std::lround(FGlowSoftness * 16.0)));
}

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

void TRectangle::PaintShape(QPainter &iPainter, const QRectF &iRect) const
{
    const bool stroke = qAlpha(FStrokeColor) != 0 && FStrokeThickness > 0.0;
    // Click catchers are fully transparent; they draw nothing at all.
    if (!stroke && qAlpha(FFillColor) == 0)
        return;
    // The outline stays inside the shape's rect.
    const qreal half = stroke ? FStrokeThickness / 2.0 : 0.0;
    const QRectF r = iRect.adjusted(half, half, -half, -half);
    if (stroke) {
        QPen pen(QColor::fromRgba(FStrokeColor), FStrokeThickness);
        pen.setJoinStyle(Qt::MiterJoin);
        iPainter.setPen(pen);
    } else {
        iPainter.setPen(Qt::NoPen);
    }
    iPainter.setBrush(qAlpha(FFillColor) != 0 ? QBrush(QColor::fromRgba(FFillColor)) : QBrush());
    if (FCornerRadius > 0.0) {
        const qreal radius = std::max<qreal>(0.0, FCornerRadius - half);
        iPainter.drawRoundedRect(r, radius, radius);
    } else {
        iPainter.drawRect(r);
    }
}

void TRectangle::RenderGlow()
{
    FGlowImage = QImage();
    if (!FGlowEnabled || width() <= 0 || height() <= 0 || qAlpha(FGlowColor) == 0 || FGlowOpacity <= 0.0)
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
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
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
            line[x] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
        }
    }
    FGlowImage.setDevicePixelRatio(dpr);
}

void TRectangle::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the halo no longer matches.
    if (FGlowEnabled && !FGlowImage.isNull() && FGlowImage.devicePixelRatio() != devicePixelRatioF())
        RenderGlow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!FGlowImage.isNull())
        p.drawImage(QPointF(0, 0), FGlowImage);
    PaintShape(p, ShapeRect());
}

void TRectangle::resizeEvent(QResizeEvent *iEvent)
{
    QWidget::resizeEvent(iEvent);
    RenderGlow();
}

void TRectangle::mousePressEvent(QMouseEvent *iEvent)
{
    if (iEvent->button() == Qt::LeftButton) {
        FPressed = true;
        iEvent->accept();
        return;
    }
    QWidget::mousePressEvent(iEvent);
}

void TRectangle::mouseReleaseEvent(QMouseEvent *iEvent)
{
    if (iEvent->button() == Qt::LeftButton) {
        const bool click = FPressed && rect().contains(iEvent->position().toPoint());
        FPressed = false;
        iEvent->accept();
        if (click)
            Q_EMIT Clicked();
        return;
    }
    QWidget::mouseReleaseEvent(iEvent);
}

// ---------------------------------------------------------------------------
// TText

TText::TText(QWidget *iParent)
    : QWidget(iParent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

TText::TText(const QString &iText, QWidget *iParent)
    : TText(iParent)
{
    FText = iText;
}

void TText::SetText(const QString &iText)
{
    if (FText == iText)
        return;
    FText = iText;
    update();
    // Only a screen reader listening needs to know.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TText::SetColor(quint32 iColor)
{
    if (FColor == iColor)
        return;
    FColor = iColor;
    update();
}

void TText::SetAlignment(Qt::Alignment iAlignment)
{
    if (FAlignment == iAlignment)
        return;
    FAlignment = iAlignment;
    update();
}

void TText::SetWordWrap(bool iWordWrap)
{
    if (FWordWrap == iWordWrap)
        return;
    FWordWrap = iWordWrap;
    update();
}

void TText::SetHitTest(bool iHitTest)
{
    if (FHitTest == iHitTest)
        return;
    FHitTest = iHitTest;
    setAttribute(Qt::WA_TransparentForMouseEvents, !iHitTest);
}

QSize TText::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal width = FText.isEmpty() ? 0.0 : metrics.horizontalAdvance(FText);
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

QSize TText::minimumSizeHint() const
{
    return QSize(0, 0);
}

void TText::SetOpacity(qreal iOpacity)
{
    iOpacity = std::clamp(iOpacity, 0.0, 1.0);
    if (qFuzzyCompare(iOpacity + 1, FOpacity + 1))
        return;
    const bool shownBefore = FOpacity > 0;
    FOpacity = iOpacity;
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
    p.setOpacity(FOpacity);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor::fromRgba(FColor));
    p.setFont(font());
    // No Qt::TextShowMnemonic: "&" stays on screen as it is.
    int flags = int(FAlignment);
    flags |= FWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    p.drawText(QRectF(rect()), flags, FText);
}

} // namespace Tovi
