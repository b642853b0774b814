/*
 * Converts between colours, fractions and pixel positions, clamping inputs to their range so that
 * callers may pass positions outside an area.
 */
#include "ColorMath.h"

#include <algorithm>
#include <cmath>

namespace Tovi {

namespace {

qreal clamp01(qreal value)
{
    // Needed before the clamp, which would let NaN through.
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp<qreal>(value, 0.0, 1.0);
}

} // namespace

float wrapHue(qreal hue)
{
    const qreal h = std::fmod(clamp01(hue), 1.0);
    return float(h < 0.0 ? 0.0 : h);
}

QColor ColorFromSV(qreal hue, qreal x, qreal y)
{
    return QColor::fromHsvF(wrapHue(hue), float(clamp01(x)), float(1.0 - clamp01(y)));
}

QPointF SVPosition(const QColor &color)
{
    float h = 0, s = 0, v = 0;
    color.toHsv().getHsvF(&h, &s, &v);
    return QPointF(s, 1.0 - v);
}

qreal hueFromStrip(qreal y) { return clamp01(y); }

qreal stripFromHue(qreal hue) { return clamp01(hue); }

// Rounds to the nearest step: 0.5 * 255 = 127.5 gives 128.
int alphaFromStrip(qreal x) { return int(std::lround(clamp01(x) * 255.0)); }

qreal stripFromAlpha(int alpha) { return std::clamp(alpha, 0, 255) / 255.0; }

qreal fractionOf(qreal pos, int length)
{
    if (length <= 1)
        return 0.0;
    // Divides by length - 1 so the last pixel gives exactly 1: pixel 50 of 101 is 0.5.
    return clamp01(pos / qreal(length - 1));
}

qreal positionOf(qreal fraction, int length)
{
    if (length <= 1)
        return 0.0;
    return clamp01(fraction) * qreal(length - 1);
}

} // namespace Tovi
