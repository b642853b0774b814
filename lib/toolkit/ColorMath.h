#pragma once

#include <QColor>
#include <QPointF>

namespace Tovi {

// Position <-> colour maths of the colour panel. Hue is a fraction of the
// full turn: 0 is red, 1/3 green, 2/3 blue, 1 red again. Positions are
// fractions of an area, 0 at its left/top edge and 1 at its right/bottom.

// The opaque colour at (x, y) of the saturation/value area for hue:
// saturation grows to the right, value falls towards the bottom.
QColor ColorFromSV(qreal hue, qreal x, qreal y);

// Where color sits in the saturation/value area (its hue aside).
QPointF SVPosition(const QColor &color);

// The hue strip runs from red at the top through the whole turn.
qreal hueFromStrip(qreal y);
qreal stripFromHue(qreal hue);

// The alpha strip runs from transparent at the left to opaque at the right.
int alphaFromStrip(qreal x);
qreal stripFromAlpha(int alpha);

// A fraction of length pixels for pixel pos counted from the area's start,
// clamped to 0..1, and back.
qreal fractionOf(qreal pos, int length);
qreal positionOf(qreal fraction, int length);

// Hue 1 is red again; QColor wants it below 1.
float wrapHue(qreal hue);

} // namespace Tovi
