#pragma once

// Small helpers the windows share while they build their controls.

#include <QFont>
#include <QString>

namespace Glyphmere {

// Names a control after its field, so that it can be found by that name.
template<class T>
T *Named(T *iWidget, const char *iName)
{
    iWidget->setObjectName(QString::fromLatin1(iName));
    return iWidget;
}

// The font with its size in pixels, as every size in the layouts is. A
// size of 0 or less (a measure taken with no fonts installed) keeps the
// base's own.
inline QFont PixelFont(const QFont &iBase, int iPixels)
{
    QFont font(iBase);
    if (iPixels > 0)
        font.setPixelSize(iPixels);
    return font;
}

} // namespace Glyphmere
