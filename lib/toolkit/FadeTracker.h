#pragma once

#include <QHash>
#include <QObject>

class QVariantAnimation;
class QWidget;

namespace Tovi {

// Hover and check fades of the widgets a style paints: one level 0..1 per
// widget and state, animated when the state changes between two paints.
class FadeTracker : public QObject
{
public:
    using QObject::QObject;

    // Level of a fading state of a widget; starts a fade when the state
    // changed since the last paint. Without a widget there is nothing to fade.
    // With fadeOut false the level drops to 0 at once.
    qreal level(const QWidget *widget, int key, bool on, int fullMs, bool fadeOut = true);

    // How long a fade from one level to another takes, when the whole way
    // takes fullMs: a fade reversed half-way takes only the time of the way back.
    static int duration(int fullMs, qreal from, qreal to);

private:
    struct Fade
    {
        qreal value = 0;
        qreal target = 0;
        QVariantAnimation *animation = nullptr;
    };

    QHash<const QWidget *, QHash<int, Fade>> m_fades;
};

} // namespace Tovi
