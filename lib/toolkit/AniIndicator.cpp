/*
 * Draws a ring of dots whose bright leading dot moves round while a timer ticks. The timer runs
 * only while the widget is both animating and shown; the setter and the show and hide events each
 * record their half of that condition and let UpdateTimer decide. Each tick moves the step on and
 * asks for a repaint, which derives every dot's brightness from the step.
 */
#include "AniIndicator.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace Tovi {

namespace {

// One full turn a second.
constexpr int kInterval = 1000 / AniIndicator::dotCount();

} // namespace

AniIndicator::AniIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("timerSpin"));
    // Integer division makes this 1000 / 12 = 83 ms, so a full turn takes 996 ms.
    m_timer->setInterval(kInterval);
    connect(m_timer, &QTimer::timeout, this, &AniIndicator::Advance);
}

void AniIndicator::setAnimating(bool animating)
{
    if (m_animating == animating)
        return;
    m_animating = animating;
    UpdateTimer();
    update();
}

bool AniIndicator::isSpinning() const { return m_timer->isActive(); }

QSize AniIndicator::sizeHint() const { return QSize(48, 48); }

void AniIndicator::UpdateTimer()
{
    if (m_animating && m_shown) {
        // Starting a running timer would restart its interval and delay the next step.
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

void AniIndicator::Advance()
{
    m_step = (m_step + 1) % dotCount();
    update();
}

void AniIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shown = true;
    UpdateTimer();
}

void AniIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_shown = false;
    UpdateTimer();
}

void AniIndicator::paintEvent(QPaintEvent *)
{
    const qreal side = std::min(width(), height());
    // Keeps the dot centres on the positive side: at side 4 the ring radius is 2 and the dot 1.5,
    // which leaves a centre distance of 0.
    if (side <= 4)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);

    const qreal ring = side / 2.0;
    const qreal dot = std::max<qreal>(1.5, ring * 0.14);
    const qreal centre = ring - dot - 0.5;
    for (int i = 0; i < dotCount(); ++i) {
        // The leading dot is brightest, the ones behind it fade out; at rest
        // the ring is drawn evenly dim.
        const int behind = (m_step - i + dotCount()) % dotCount();
        // With step 3, dot 3 is 0 behind and has alpha 1.0, dot 2 is 1 behind with about 0.93, and
        // dot 4 is 11 behind with 0.2.
        const qreal alpha = m_animating ? 1.0 - 0.8 * behind / (dotCount() - 1) : 0.35;
        p.save();
        // The quarter turn back puts dot 0 at the top; the angle then grows clockwise.
        p.rotate(360.0 * i / dotCount() - 90.0);
        p.setBrush(QColor(255, 255, 255, int(alpha * 255)));
        p.drawEllipse(QPointF(centre, 0.0), dot, dot);
        p.restore();
    }
}

} // namespace Tovi
