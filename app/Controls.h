#pragma once

// Small helpers the windows share while they build their controls.

#include <QFont>
#include <QScreen>
#include <QString>

#include "TextScale.h"

namespace Glyphmere {

using Tovi::Scaled;

// Names a control after its field, so that it can be found by that name.
template<class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The font with its size in pixels as measured. A size of 0 or less (a
// measure taken with no fonts installed) keeps the base's own.
inline QFont pixelFontAsIs(const QFont &base, int pixels)
{
    QFont font(base);
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

// The font with a size of the design in pixels, as every size in the
// layouts is, grown with the desktop's font.
inline QFont pixelFont(const QFont &base, int designPixels)
{
    return pixelFontAsIs(base, designPixels > 0 ? Scaled(designPixels) : designPixels);
}

// A window's least size of the design at the desktop's font, but never
// more than the screen holds (nor less than the design).
inline QSize leastSize(const QSize &design, const QScreen *screen)
{
    QSize least = Scaled(design);
    if (screen)
        least = least.boundedTo(screen->availableGeometry().size());
    return least.expandedTo(design);
}

} // namespace Glyphmere
