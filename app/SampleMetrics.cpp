#include "SampleMetrics.h"

#include "SampleFont.h"

#include "GlyphCoverage.h"
#include "Lang.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace Glyphmere {

namespace {

// Faces are measured once, large enough that hinting rounds nothing away.
constexpr int kMeasureSize = 256;
// Beyond these a face's figures are taken for garbage: an x-height under a
// quarter of the em, a cap height under a third.
constexpr qreal kMaxEmPerXHeight = 4;
constexpr qreal kMaxEmPerCapHeight = 3;
// A typical face's em over its x-height and over its cap height.
constexpr float kTypicalEmPerXHeight = 2.0f;
constexpr float kTypicalEmPerCapHeight = 1.45f;

struct FaceHeights
{
    qreal EmPerXHeight = 1;
    qreal EmPerCapHeight = 1;
};

qreal emPer(qreal height, qreal most)
{
    if (!(height > 0))
        return 1;
    return std::clamp(kMeasureSize / height, qreal(1), most);
}

// The faces the rows have drawn; a face's heights are its own for good.
const FaceHeights &heightsOf(const Tovi::TTextSettings &settings)
{
    static QHash<QString, FaceHeights> measured;
    QFont font = SampleFont(settings);
    font.setPixelSize(kMeasureSize);
    const QString key = font.key();
    auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    FaceHeights heights;
    heights.EmPerXHeight = emPer(metrics.xHeight(), kMaxEmPerXHeight);
    heights.EmPerCapHeight = emPer(metrics.capHeight(), kMaxEmPerCapHeight);
    return *measured.insert(key, heights);
}

qreal Luminance(QRgb color)
{
    const auto channel = [](int value) {
        const qreal c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color))
        + 0.0722 * channel(qBlue(color));
}

qreal Contrast(QRgb a, QRgb b)
{
    const qreal la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

float effectiveSampleSize(const Tovi::TTextSettings &settings, float size, SizeBasis basis)
{
    if (basis == SizeBasis::Em || settings.Family.isEmpty())
        return size;
    const FaceHeights &heights = heightsOf(settings);
    const qreal per = basis == SizeBasis::XHeight ? heights.EmPerXHeight : heights.EmPerCapHeight;
    return float(size * per);
}

float rowHeightSize(float size, SizeBasis basis)
{
    switch (basis) {
    case SizeBasis::XHeight:
        return size * kTypicalEmPerXHeight;
    case SizeBasis::CapHeight:
        return size * kTypicalEmPerCapHeight;
    case SizeBasis::Em:
        break;
    }
    return size;
}

QString effectiveSizeToolTip(const QWidget *widget, float size, float drawnSize, SizeBasis basis)
{
    const char *format = nullptr;
    switch (basis) {
    case SizeBasis::XHeight:
        format = "Drawn at %1 px, so that its x-height is %2 px";
        break;
    case SizeBasis::CapHeight:
        format = "Drawn at %1 px, so that its cap height is %2 px";
        break;
    case SizeBasis::Em:
        return QString();
    }
    // The font is drawn at a whole pixel size.
    return Tovi::Lang::translateFor(widget, QString::fromLatin1(format))
        .arg(std::max(1, qRound(drawnSize)))
        .arg(qRound(size));
}

MetricLinePositions metricLinePositions(const QFont &font, const QRectF &area)
{
    // As QPainter::drawText centres one line: its height is ascent plus
    // descent, the baseline an ascent below its top.
    const QFontMetricsF metrics(font);
    const qreal ascent = metrics.ascent();
    const qreal descent = metrics.descent();
    MetricLinePositions at;
    at.Baseline = area.top() + (area.height() - (ascent + descent)) / 2 + ascent;
    at.Ascender = at.Baseline - ascent;
    at.CapHeight = at.Baseline - metrics.capHeight();
    at.XHeight = at.Baseline - metrics.xHeight();
    at.Descender = at.Baseline + descent;
    return at;
}

QRgb metricLineColor(QRgb back, QRgb text)
{
    // Whichever stands out most against the background, unless it looks
    // like the text: white and a dark navy only where no colour will do.
    static constexpr std::array<QRgb, 6> candidates = {0xFF1565C0u, 0xFF4FC3F7u, 0xFFE53935u,
                                                       0xFFFFB300u, 0xFFFFFFFFu, 0xFF0A1A40u};
    const QRgb opaqueBack = back | 0xFF000000u;
    QRgb best = candidates[0];
    qreal bestScore = -1;
    for (const QRgb candidate : candidates) {
        qreal score = Contrast(candidate, opaqueBack);
        const int distance = std::abs(qRed(candidate) - qRed(text))
            + std::abs(qGreen(candidate) - qGreen(text)) + std::abs(qBlue(candidate) - qBlue(text));
        if (distance < 120)
            score /= 4;
        // The plain colours read as lines only when the others cannot.
        if (candidate == 0xFFFFFFFFu || candidate == 0xFF0A1A40u)
            score /= 1.5;
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void paintMetricLines(QPainter &painter, const QFont &font, const QRectF &area, QRgb back,
                      QRgb text)
{
    const MetricLinePositions at = metricLinePositions(font, area);
    const int left = qFloor(area.left());
    const int width = qCeil(area.right()) - left;
    const QColor color = QColor::fromRgba(metricLineColor(back, text));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Tops get the pixel row above their ink, bottoms the row below it.
    for (const qreal top : {at.Ascender, at.CapHeight, at.XHeight})
        painter.fillRect(QRect(left, qRound(top) - 1, width, 1), color);
    for (const qreal bottom : {at.Baseline, at.Descender})
        painter.fillRect(QRect(left, qRound(bottom), width, 1), color);
    painter.restore();
}

} // namespace Glyphmere
