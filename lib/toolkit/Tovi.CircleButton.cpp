#include "Tovi.CircleButton.h"

#include "Tovi.DarkPalette.h"
#include "Tovi.FadeTracker.h"
#include "Tovi.SvgPicture.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace Tovi {

namespace {

constexpr QRgb cRestFill = DarkColor::circleRest;
constexpr QRgb cHoverFill = DarkColor::circleHover;
constexpr qreal cHoverOpacity = 0.5;
constexpr int cFadeMs = 100;

} // namespace

TCircleButton::TCircleButton(QWidget *parent) : QAbstractButton(parent), FFade(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    FFade->setDuration(cFadeMs);
    connect(FFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &iValue) {
        FHover = iValue.toReal();
        update();
    });
}

TCircleButton::~TCircleButton() = default;

void TCircleButton::SetIconPath(const QString &iResourcePath)
{
    if (iResourcePath == FIconPath)
        return;
    FIconPath = iResourcePath;
    FIconCacheKey.clear();
    update();
}

QString TCircleButton::IconPath() const
{
    return FIconPath;
}

void TCircleButton::SetIconMargins(const QMargins &iMargins)
{
    if (iMargins == FIconMargins)
        return;
    FIconMargins = iMargins;
    FIconCacheKey.clear();
    update();
}

QMargins TCircleButton::IconMargins() const
{
    return FIconMargins;
}

qreal TCircleButton::HoverLevel() const
{
    return FHover;
}

QRgb TCircleButton::FillColor() const
{
    const int alpha = int(std::lround(qAlpha(cRestFill) + (qAlpha(cHoverFill) - qAlpha(cRestFill)) * FHover));
    return qRgba(qRed(cHoverFill), qGreen(cHoverFill), qBlue(cHoverFill), alpha);
}

qreal TCircleButton::Opacity() const
{
    return 1 - (1 - cHoverOpacity) * FHover;
}

QSize TCircleButton::sizeHint() const
{
    return QSize(20, 20);
}

QSize TCircleButton::minimumSizeHint() const
{
    return QSize(8, 8);
}

void TCircleButton::FadeTo(qreal iTarget)
{
    if (FFade->state() == QAbstractAnimation::Running && FFade->endValue().toReal() == iTarget)
        return;
    FFade->stop();
    if (FHover == iTarget)
        return;
    FFade->setStartValue(FHover);
    FFade->setEndValue(iTarget);
    FFade->setDuration(TFadeTracker::duration(cFadeMs, FHover, iTarget));
    FFade->start();
}

void TCircleButton::keyPressEvent(QKeyEvent *iEvent)
{
    // Enter presses the button as Space does.
    if ((iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter) && !iEvent->modifiers()) {
        click();
        iEvent->accept();
        return;
    }
    QAbstractButton::keyPressEvent(iEvent);
}

void TCircleButton::enterEvent(QEnterEvent *iEvent)
{
    if (isEnabled())
        FadeTo(1);
    QAbstractButton::enterEvent(iEvent);
}

void TCircleButton::leaveEvent(QEvent *iEvent)
{
    FadeTo(0);
    QAbstractButton::leaveEvent(iEvent);
}

void TCircleButton::changeEvent(QEvent *iEvent)
{
    if (iEvent->type() == QEvent::EnabledChange && !isEnabled())
        FadeTo(0);
    QAbstractButton::changeEvent(iEvent);
}

bool TCircleButton::hitButton(const QPoint &iPos) const
{
    // The whole square answers, as the picture may reach the corners.
    return rect().contains(iPos);
}

const QPixmap &TCircleButton::IconPixmap(const QSize &iSize, qreal iRatio)
{
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(FIconPath).arg(iSize.width()).arg(iSize.height()).arg(iRatio);
    if (key == FIconCacheKey)
        return FIconCache;
    FIconCacheKey = key;
    FIconCache = QPixmap();
    if (iSize.isEmpty())
        return FIconCache;
    const QSize device(int(std::ceil(iSize.width() * iRatio)), int(std::ceil(iSize.height() * iRatio)));
    FIconCache = QPixmap::fromImage(svgImage(FIconPath, device, iRatio));
    return FIconCache;
}

void TCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The keyboard focus shows as a ring, whatever the hover fade.
    if (hasFocus()) {
        const qreal side = std::min(width(), height()) - 1.5;
        painter.setPen(QPen(QColor(0xFF65C8E0u), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
    }

    painter.setOpacity(Opacity());

    const QRgb fill = FillColor();
    if (qAlpha(fill) > 0) {
        const qreal side = std::min(width(), height());
        const QRectF disc((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(fill));
        painter.drawEllipse(disc);
    }

    if (FIconPath.isEmpty())
        return;
    const QRect area = rect().marginsRemoved(FIconMargins);
    if (area.isEmpty())
        return;
    const QPixmap &icon = IconPixmap(area.size(), devicePixelRatioF());
    if (icon.isNull())
        return;
    if (!isEnabled())
        painter.setOpacity(painter.opacity() * 0.4);
    painter.drawPixmap(area.topLeft(), icon);
}

} // namespace Tovi
