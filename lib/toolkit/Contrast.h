#pragma once

#include <QRgb>

namespace Tovi {

// Contrast as WCAG 2 measures it, for colours on the user's own
// backgrounds. Alpha is ignored: colours are taken as drawn, opaque.

// Relative luminance, 0 for black to 1 for white.
qreal relativeLuminance(QRgb color);

// The ratio of the lighter colour's luminance to the darker's (each plus
// 0.05): 1 for equal colours, 21 for black on white.
qreal contrastRatio(QRgb a, QRgb b);

// text at alpha over back, as drawn, made more opaque where that stands
// less than minRatio from back; at most text itself, opaque.
QRgb ReadableOver(QRgb text, QRgb back, int alpha, qreal minRatio);

// The shade of the focus colour that stands out most from both colours a
// ring lies between: the dark look's own on dark grounds, a darker one on
// light grounds, a middle one between light and dark.
QRgb focusColorOn(QRgb inside, QRgb outside);
inline QRgb focusColorOn(QRgb background) { return focusColorOn(background, background); }

} // namespace Tovi
