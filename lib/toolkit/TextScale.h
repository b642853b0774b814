#pragma once

// The layouts are drawn for the default interface font of 9 pt at 96 dpi
// (12 px). Where the desktop's font is larger, every fixed text size and
// every size made to hold text grows by the same ratio.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace Tovi {

// The desktop's interface font is the application font Qt takes from the
// platform (a desktop's settings through its theme: KDE's kdeglobals, a GTK
// theme plugin, qt6ct, the Windows message font), at the screen's logical
// dpi. The ratio is that font's pixel size to 12, never below 1: a smaller
// font keeps the design's sizes.
qreal TextScale();

// A design length at the desktop's font.
int Scaled(int designPixels);
QSize Scaled(const QSize &design);
QRect Scaled(const QRect &design);
QMargins Scaled(const QMargins &design);

} // namespace Tovi
