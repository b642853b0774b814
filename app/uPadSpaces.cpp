/*
 * Turns a family name and a factor into a run of leading spaces by measuring "z", "f" and the
 * space in that family. PadSpacesFor answers from the cache, and only a miss runs MeasurePadCount,
 * which also raises the counter. Cache and counter are shared between callers without a lock, so
 * calls must not overlap across threads.
 */
#include "uPadSpaces.h"

#include "SampleFont.h"

#include "Tovi.GlyphCoverage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

namespace Glyphmere {

namespace {

// Pad spaces are worked out at one size, whatever the row shows.
constexpr int kMeasureSize = 100;

// Families measured; forgotten all at once when full, so the cache never
// grows with the installed families.
constexpr qsizetype kMaxCached = 1024;

struct TKey
{
    QString Family;
    float Factor;
    bool operator==(const TKey &o) const { return Family == o.Family && Factor == o.Factor; }
};

size_t qHash(const TKey &key, size_t seed = 0)
{
    return ::qHash(key.Family, seed) ^ ::qHash(key.Factor, seed);
}

QHash<TKey, int> &Cache()
{
    static QHash<TKey, int> cache;
    return cache;
}

int gMeasurements = 0;

int MeasurePadCount(const QString &realName, float factor)
{
    ++gMeasurements;
    QFont measure;
    measure.setFamilies({SampleFamily(realName)});
    measure.setPixelSize(kMeasureSize);
    const QFontMetricsF metrics(measure);
    float w = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("z")));
    const float f = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("f")));
    const float s = static_cast<float>(metrics.horizontalAdvance(QStringLiteral(" ")));
    const float target = factor * f;
    // A space without width would leave w where it is, and the loop below might never end.
    if (!(s > 0))
        return 0;
    int count = 0;
    // With z 50, f 40, a space of 25 and factor 2 the target is 80: w goes 50, 75, 100, so the
    // count is 2.
    while (target > w) {
        ++count;
        w += s;
    }
    return count;
}

} // namespace

QString PadSpacesFor(const QString &realName, float factor)
{
    QHash<TKey, int> &cache = Cache();
    const TKey key {realName, factor};
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        // Emptied before the insert, since clearing afterwards would leave found dangling.
        if (cache.size() >= kMaxCached)
            cache.clear();
        found = cache.insert(key, MeasurePadCount(realName, factor));
    }
    return QString(*found, QLatin1Char(' '));
}

int PadSpaceMeasurements() { return gMeasurements; }

} // namespace Glyphmere
