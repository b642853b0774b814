#pragma once

// Small helpers the windows share while they build their controls.

#include <QFont>
#include <QString>

namespace Glyphmere {

// Names a control after its field, so that it can be found by that name.
template<class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The font with its size in pixels, as every size in the layouts is. A
// size of 0 or less (a measure taken with no fonts installed) keeps the
// base's own.
inline QFont PixelFont(const QFont &base, int pixels)
{
    QFont font(base);
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace Glyphmere
