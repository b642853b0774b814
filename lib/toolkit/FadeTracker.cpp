/*
 * Turns the on/off state given at each paint into a level that moves over several paints. A change
 * seen by level() starts an animation whose ticks store the new level in the shared table and ask
 * for a repaint, which reads it back through level().
 */
#include "FadeTracker.h"

#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace Tovi {

int FadeTracker::duration(int fullMs, qreal from, qreal to)
{
    // With fullMs 200, going back from 0.3 to 0 takes 60 ms; equal levels still give 1.
    return std::max(1, int(std::lround(fullMs * std::abs(to - from))));
}

qreal FadeTracker::level(const QWidget *widget, int key, bool on, int fullMs, bool fadeOut)
{
    const qreal target = on ? 1 : 0;
    if (!widget)
        return target;
    auto widgetIt = m_fades.find(widget);
    if (widgetIt == m_fades.end()) {
        widgetIt = m_fades.insert(widget, {});
        // The key is a bare address, so the entry must go with its widget, or a later widget at
        // that address would inherit its levels.
        connect(widget, &QObject::destroyed, this, [this, widget] { m_fades.remove(widget); });
    }
    auto it = widgetIt->find(key);
    if (it == widgetIt->end()) {
        // First sight: no fade into the state a widget is shown in.
        widgetIt->insert(key, Fade {target, target, nullptr});
        return target;
    }
    Fade &fade = *it;
    if (fade.target != target) {
        fade.target = target;
        if (!fade.animation) {
            auto *painted = const_cast<QWidget *>(widget);
            fade.animation = new QVariantAnimation(painted);
            connect(fade.animation, &QVariantAnimation::valueChanged, painted,
                    [this, painted, key](const QVariant &value) {
                        // Looked up afresh on each tick, because adding other widgets or keys can
                        // move the hash's entries.
                        auto w = m_fades.find(painted);
                        if (w == m_fades.end())
                            return;
                        auto f = w->find(key);
                        if (f != w->end())
                            f->value = value.toReal();
                        painted->update();
                    });
        }
        fade.animation->stop();
        if (!fadeOut && target == 0) {
            fade.value = 0;
        } else {
            fade.animation->setStartValue(fade.value);
            fade.animation->setEndValue(target);
            fade.animation->setDuration(duration(fullMs, fade.value, target));
            fade.animation->start();
        }
    }
    return fade.value;
}

} // namespace Tovi
