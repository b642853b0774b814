/*
 * Paints a round button whose look follows one number, FHover, between 0 and 1. Enter, leave and
 * disable events call FadeTo, which runs FFade; the animation's valueChanged handler is the one
 * place that writes FHover, and it asks for a repaint. FillColor and Opacity are computed from
 * FHover whenever they are read. The SVG picture is rendered on demand by IconPixmap and kept
 * until its key changes.
 */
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

TCircleButton::TCircleButton(QWidget *parent)
    : QAbstractButton(parent)
    , FFade(new QVariantAnimation(this))
{
    // Neither a click nor Tab gives the button focus by default. The focus ring and the Enter key
    // come into play once an owner sets another policy.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    FFade->setDuration(cFadeMs);
    connect(FFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        FHover = value.toReal();
        update();
    });
}

TCircleButton::~TCircleButton() = default;

void TCircleButton::SetIconPath(const QString &resourcePath)
{
    if (resourcePath == FIconPath)
        return;
    FIconPath = resourcePath;
    // An empty key matches no real one, so the next paint renders the picture again.
    FIconCacheKey.clear();
    update();
}

QString TCircleButton::IconPath() const { return FIconPath; }

void TCircleButton::SetIconMargins(const QMargins &margins)
{
    if (margins == FIconMargins)
        return;
    FIconMargins = margins;
    FIconCacheKey.clear();
    update();
}

QMargins TCircleButton::IconMargins() const { return FIconMargins; }

qreal TCircleButton::HoverLevel() const { return FHover; }

// Only the alpha runs between the two fills; red, green and blue are the hover colour's
// throughout, so the disc fades in without a shift of hue.
QRgb TCircleButton::FillColor() const
{
    const int alpha = int(
        std::lround(qAlpha(cRestFill) + (qAlpha(cHoverFill) - qAlpha(cRestFill)) * FHover));
    return qRgba(qRed(cHoverFill), qGreen(cHoverFill), qBlue(cHoverFill), alpha);
}

// Falls from 1 at rest to 0.5 at full hover; halfway, with FHover at 0.5, it is 0.75.
qreal TCircleButton::Opacity() const { return 1 - (1 - cHoverOpacity) * FHover; }

QSize TCircleButton::sizeHint() const { return QSize(20, 20); }

QSize TCircleButton::minimumSizeHint() const { return QSize(8, 8); }

// Starts from the present FHover and not from the far end, so a fade that is turned round halfway
// does not jump: leaving at 0.6 runs from 0.6 to 0. A fade already heading for the target is left
// to finish, as restarting it on each call would stretch it out.
void TCircleButton::FadeTo(qreal target)
{
    if (FFade->state() == QAbstractAnimation::Running && FFade->endValue().toReal() == target)
        return;
    FFade->stop();
    if (FHover == target)
        return;
    FFade->setStartValue(FHover);
    FFade->setEndValue(target);
    FFade->setDuration(TFadeTracker::duration(cFadeMs, FHover, target));
    FFade->start();
}

void TCircleButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TCircleButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        FadeTo(1);
    QAbstractButton::enterEvent(event);
}

void TCircleButton::leaveEvent(QEvent *event)
{
    FadeTo(0);
    QAbstractButton::leaveEvent(event);
}

// A button disabled under the pointer loses its hover look here, without waiting for a leave
// event.
void TCircleButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        FadeTo(0);
    QAbstractButton::changeEvent(event);
}

bool TCircleButton::hitButton(const QPoint &pos) const
{
    // The whole square answers, as the picture may reach the corners.
    return rect().contains(pos);
}

// Holds one rendered picture, keyed by path, logical size and pixel ratio, so a move to a screen
// of another density renders it anew. The reference is to the member FIconCache, whose content the
// next call may replace.
const QPixmap &TCircleButton::IconPixmap(const QSize &size, qreal ratio)
{
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(FIconPath)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    if (key == FIconCacheKey)
        return FIconCache;
    FIconCacheKey = key;
    FIconCache = QPixmap();
    // The key is already stored at this point, so an empty size is remembered with its null
    // pixmap.
    if (size.isEmpty())
        return FIconCache;
    // Rounded up to whole device pixels: 15 logical pixels at a ratio of 1.5 make 22.5, hence 23.
    const QSize device(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    FIconCache = QPixmap::fromImage(svgImage(FIconPath, device, ratio));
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

    // Set after the focus ring, which therefore keeps its full strength, and before the disc and
    // the picture, which both fade with it.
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
    // Multiplied into the hover opacity, so a button disabled in mid-fade goes on smoothly: at
    // opacity 0.5 the picture is drawn at 0.2.
    if (!isEnabled())
        painter.setOpacity(painter.opacity() * 0.4);
    painter.drawPixmap(area.topLeft(), icon);
}

} // namespace Tovi
