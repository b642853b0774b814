/*
 * Draws a round button whose look follows a single hover level between 0 and 1. Entering, leaving
 * and disabling start a fade towards one end, and the animation writes each step into the level
 * and repaints. Fill and opacity are computed from that level whenever they are asked for, so they
 * cannot drift apart. The picture is rendered from SVG on the first paint that needs it and kept
 * until its path, size or pixel ratio changes.
 */
#include "CircleButton.h"

#include "DarkPalette.h"
#include "FadeTracker.h"
#include "SvgPicture.h"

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

CircleButton::CircleButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_fade(new QVariantAnimation(this))
{
    // Neither a click nor Tab gives the button focus by default; the focus ring and the key
    // handling matter once an owner sets another policy.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    m_fade->setDuration(cFadeMs);
    // The only place that changes m_hover, so a stopped fade leaves it at the level last painted.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hover = value.toReal();
        update();
    });
}

CircleButton::~CircleButton() = default;

void CircleButton::SetIconPath(const QString &resourcePath)
{
    if (resourcePath == m_iconPath)
        return;
    m_iconPath = resourcePath;
    // An empty key matches no key that IconPixmap builds, which forces the picture to be rendered
    // again.
    m_iconCacheKey.clear();
    update();
}

QString CircleButton::iconPath() const { return m_iconPath; }

void CircleButton::setIconMargins(const QMargins &margins)
{
    if (margins == m_iconMargins)
        return;
    m_iconMargins = margins;
    m_iconCacheKey.clear();
    update();
}

QMargins CircleButton::iconMargins() const { return m_iconMargins; }

qreal CircleButton::HoverLevel() const { return m_hover; }

// Only alpha moves between the rest and hover fills, while red, green and blue stay those of the
// hover fill. The disc thus appears without passing through other hues.
QRgb CircleButton::FillColor() const
{
    const int alpha = int(
        std::lround(qAlpha(cRestFill) + (qAlpha(cHoverFill) - qAlpha(cRestFill)) * m_hover));
    return qRgba(qRed(cHoverFill), qGreen(cHoverFill), qBlue(cHoverFill), alpha);
}

// Falls from 1 at rest to 0.5 under the pointer; halfway through the fade it is 1 - 0.5 * 0.5 =
// 0.75.
qreal CircleButton::Opacity() const { return 1 - (1 - cHoverOpacity) * m_hover; }

QSize CircleButton::sizeHint() const { return QSize(20, 20); }

QSize CircleButton::minimumSizeHint() const { return QSize(8, 8); }

void CircleButton::fadeTo(qreal target)
{
    // A fade already on its way to this target is left alone, since restarting it would stretch
    // it.
    if (m_fade->state() == QAbstractAnimation::Running && m_fade->endValue().toReal() == target)
        return;
    m_fade->stop();
    if (m_hover == target)
        return;
    // Starts from the current level and not from 0 or 1, so a pointer that leaves halfway through
    // turns the fade round without a jump.
    m_fade->setStartValue(m_hover);
    m_fade->setEndValue(target);
    m_fade->setDuration(FadeTracker::duration(cFadeMs, m_hover, target));
    m_fade->start();
}

void CircleButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CircleButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        fadeTo(1);
    QAbstractButton::enterEvent(event);
}

void CircleButton::leaveEvent(QEvent *event)
{
    fadeTo(0);
    QAbstractButton::leaveEvent(event);
}

void CircleButton::changeEvent(QEvent *event)
{
    // A button disabled under the pointer gets no leave event at that moment, so the fade back is
    // started here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        fadeTo(0);
    QAbstractButton::changeEvent(event);
}

bool CircleButton::hitButton(const QPoint &pos) const
{
    // The whole square answers, as the picture may reach the corners.
    return rect().contains(pos);
}

// Holds one picture at a time, enough for a button drawn at one size on one screen. The reference
// points at the cache member, whose content the next call may replace.
const QPixmap &CircleButton::IconPixmap(const QSize &size, qreal ratio)
{
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(m_iconPath)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    if (key == m_iconCacheKey)
        return m_iconCache;
    // The key is stored before rendering, so a null result is remembered too and is not tried
    // again at each paint.
    m_iconCacheKey = key;
    m_iconCache = QPixmap();
    if (size.isEmpty())
        return m_iconCache;
    // Rounded up to whole device pixels: 14 at a ratio of 1.25 is 17.5 and becomes 18.
    const QSize device(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    m_iconCache = QPixmap::fromImage(svgImage(m_iconPath, device, ratio));
    return m_iconCache;
}

void CircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The keyboard focus shows as a ring, whatever the hover fade.
    if (hasFocus()) {
        // The ring is shortened by the pen's width to stay inside the widget: at 20 pixels the
        // diameter is 18.5, and the pen adds 0.75 on each side.
        const qreal side = std::min(width(), height()) - 1.5;
        painter.setPen(QPen(QColor(0xFF65C8E0u), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
    }

    // Set after the focus ring, which therefore keeps full strength, and before the disc and
    // picture, which both fade.
    painter.setOpacity(Opacity());

    const QRgb fill = FillColor();
    if (qAlpha(fill) > 0) {
        const qreal side = std::min(width(), height());
        const QRectF disc((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(fill));
        painter.drawEllipse(disc);
    }

    if (m_iconPath.isEmpty())
        return;
    const QRect area = rect().marginsRemoved(m_iconMargins);
    if (area.isEmpty())
        return;
    const QPixmap &icon = IconPixmap(area.size(), devicePixelRatioF());
    if (icon.isNull())
        return;
    // Multiplies the fade's opacity instead of replacing it, so a button disabled while still
    // fading out does not jump.
    if (!isEnabled())
        painter.setOpacity(painter.opacity() * 0.4);
    painter.drawPixmap(area.topLeft(), icon);
}

} // namespace Tovi
