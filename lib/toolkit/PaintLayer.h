#pragma once

#include <QWidget>

namespace Tovi {

// Makes a widget a layer that only paints over what is below it: no
// background of its own, and neither the pointer nor the keyboard focus
// stop at it.
inline void makePaintLayer(QWidget *widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFocusPolicy(Qt::NoFocus);
}

} // namespace Tovi
