/*
 * Converts between pixels, area fractions and colour components for the colour panel. Inputs are
 * clamped, not rejected, so a drag beyond an edge gives the edge's value.
 */
#include "Tovi.ColorMath.h"

#include <algorithm>
#include <cmath>

namespace Tovi {

namespace {

// NaN and both infinities become 0, as std::clamp would let NaN through.
qreal Clamp01(qreal value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp<qreal>(value, 0.0, 1.0);
}

} // namespace

// Clamps before wrapping: 1 becomes 0, and so does 1.25, not 0.25.
float WrapHue(qreal hue)
{
    const qreal h = std::fmod(Clamp01(hue), 1.0);
    return float(h < 0.0 ? 0.0 : h);
}

QColor ColorFromSV(qreal hue, qreal x, qreal y)
{
    return QColor::fromHsvF(WrapHue(hue), float(Clamp01(x)), float(1.0 - Clamp01(y)));
}

QPointF SVPosition(const QColor &color)
{
    float h = 0, s = 0, v = 0;
    color.toHsv().getHsvF(&h, &s, &v);
    return QPointF(s, 1.0 - v);
}

qreal HueFromStrip(qreal y) { return Clamp01(y); }

qreal StripFromHue(qreal hue) { return Clamp01(hue); }

int AlphaFromStrip(qreal x) { return int(std::lround(Clamp01(x) * 255.0)); }

qreal StripFromAlpha(int alpha) { return std::clamp(alpha, 0, 255) / 255.0; }

// Divides by length - 1 so that the last pixel reaches 1: in 101 pixels, position 50 gives 0.5 and
// 100 gives 1.
qreal FractionOf(qreal pos, int length)
{
    if (length <= 1)
        return 0.0;
    return Clamp01(pos / qreal(length - 1));
}

qreal PositionOf(qreal fraction, int length)
{
    if (length <= 1)
        return 0.0;
    return Clamp01(fraction) * qreal(length - 1);
}

} // namespace Tovi
