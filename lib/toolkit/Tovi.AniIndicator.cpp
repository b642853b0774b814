/*
 * Draws a ring of dots and moves the bright one on with a timer. The timer runs only while both
 * FAnimating and FShown hold; SetAnimating and the show and hide events each change one of these
 * and then leave the decision to UpdateTimer. Each timeout moves FStep on by one, and paintEvent
 * derives every dot's brightness from it.
 */
#include "Tovi.AniIndicator.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace Tovi {

namespace {

// One full turn a second.
constexpr int kInterval = 1000 / TAniIndicator::DotCount();

} // namespace

TAniIndicator::TAniIndicator(QWidget *parent)
    : QWidget(parent)
    , FTimer(new QTimer(this))
{
    FTimer->setObjectName(QStringLiteral("timerSpin"));
    // Whole division gives 1000 / 12 = 83 ms a step, so a turn takes 996 ms.
    FTimer->setInterval(kInterval);
    connect(FTimer, &QTimer::timeout, this, &TAniIndicator::Advance);
}

void TAniIndicator::SetAnimating(bool animating)
{
    if (FAnimating == animating)
        return;
    FAnimating = animating;
    UpdateTimer();
    update();
}

bool TAniIndicator::IsSpinning() const { return FTimer->isActive(); }

QSize TAniIndicator::sizeHint() const { return QSize(48, 48); }

// A timer that is already running is left alone, because start() would begin its interval afresh
// and delay the next step.
void TAniIndicator::UpdateTimer()
{
    if (FAnimating && FShown) {
        if (!FTimer->isActive())
            FTimer->start();
    } else {
        FTimer->stop();
    }
}

void TAniIndicator::Advance()
{
    FStep = (FStep + 1) % DotCount();
    update();
}

void TAniIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FShown = true;
    UpdateTimer();
}

void TAniIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FShown = false;
    UpdateTimer();
}

void TAniIndicator::paintEvent(QPaintEvent *)
{
    const qreal side = std::min(width(), height());
    if (side <= 4)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);

    // The dots' centres are pulled in by their radius and half a pixel, so that they stay inside
    // the widget: a side of 48 gives ring 24, dot 3.36 and centre 20.14, with the outer edge at
    // 23.5.
    const qreal ring = side / 2.0;
    const qreal dot = std::max<qreal>(1.5, ring * 0.14);
    const qreal centre = ring - dot - 0.5;
    for (int i = 0; i < DotCount(); ++i) {
        // The leading dot is brightest, the ones behind it fade out; at rest
        // the ring is drawn evenly dim.
        const int behind = (FStep - i + DotCount()) % DotCount();
        const qreal alpha = FAnimating ? 1.0 - 0.8 * behind / (DotCount() - 1) : 0.35;
        p.save();
        p.rotate(360.0 * i / DotCount() - 90.0);
        p.setBrush(QColor(255, 255, 255, int(alpha * 255)));
        p.drawEllipse(QPointF(centre, 0.0), dot, dot);
        p.restore();
    }
}

} // namespace Tovi
