/*
 * Measures how far two colours stand apart and uses that to settle colours for drawing. Both
 * choosers, one raising an alpha step by step and one trying fixed shades, judge their candidates
 * through contrastRatio, which compares luminances summed from linearised channels.
 */
#include "Contrast.h"

#include "DarkPalette.h"

#include <algorithm>
#include <cmath>

namespace Tovi {

namespace {

qreal Linear(int channel)
{
    const qreal c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QRgb Over(QRgb text, QRgb back, int alpha)
{
    const auto mix = [alpha](int top, int bottom) {
        return qRound((top * alpha + bottom * (255 - alpha)) / 255.0);
    };
    return qRgb(mix(qRed(text), qRed(back)), mix(qGreen(text), qGreen(back)),
                mix(qBlue(text), qBlue(back)));
}

} // namespace

qreal relativeLuminance(QRgb color)
{
    return 0.2126 * Linear(qRed(color)) + 0.7152 * Linear(qGreen(color))
        + 0.0722 * Linear(qBlue(color));
}

qreal contrastRatio(QRgb a, QRgb b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb ReadableOver(QRgb text, QRgb back, int alpha, qreal minRatio)
{
    // At 255 the loop stops even if the ratio is still short, so text on a ground of its own
    // colour ends as plain text.
    int a = std::clamp(alpha, 0, 255);
    // Contrast grows with alpha: the first that suffices keeps the most of
    // the faint look.
    while (a < 255 && contrastRatio(Over(text, back, a), back) < minRatio)
        ++a;
    return Over(text, back, a);
}

QRgb focusColorOn(QRgb inside, QRgb outside)
{
    QRgb best = DarkColor::focus;
    qreal bestRatio = 0;
    for (const QRgb shade : {DarkColor::focus, DarkColor::focusMiddle, DarkColor::focusOnLight}) {
        // The weaker side decides: ratios of 6 and 2 score 2 and lose to 3 and 3. On a tie the
        // earlier shade stays.
        const qreal ratio = std::min(contrastRatio(shade, inside), contrastRatio(shade, outside));
        if (ratio > bestRatio) {
            best = shade;
            bestRatio = ratio;
        }
    }
    return best;
}

} // namespace Tovi
