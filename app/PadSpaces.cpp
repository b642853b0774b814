/*
 * Turns a family and a factor into a run of leading spaces, counted from glyph widths at one fixed
 * pixel size. padSpacesFor looks the count up under both values and measures only on a miss. The
 * cache and the counter are unlocked statics, so calls must not overlap across threads.
 */
#include "PadSpaces.h"

#include "SampleFont.h"

#include "GlyphCoverage.h"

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

struct Key
{
    QString Family;
    float Factor;
    bool operator==(const Key &o) const { return Family == o.Family && Factor == o.Factor; }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return ::qHash(key.Family, seed) ^ ::qHash(key.Factor, seed);
}

QHash<Key, int> &Cache()
{
    static QHash<Key, int> cache;
    return cache;
}

int gMeasurements = 0;

int measurePadCount(const QString &realName, float factor)
{
    ++gMeasurements;
    QFont measure;
    measure.setFamilies({sampleFamily(realName)});
    measure.setPixelSize(kMeasureSize);
    const QFontMetricsF metrics(measure);
    float w = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("z")));
    const float f = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("f")));
    const float s = static_cast<float>(metrics.horizontalAdvance(QStringLiteral(" ")));
    const float target = factor * f;
    // Negated so that NaN returns too; a space without width would keep the loop below from
    // ending.
    if (!(s > 0))
        return 0;
    int count = 0;
    // With "z" 50 wide, "f" 30, a space 25 and factor 3, the target is 90: w goes 50, 75, 100,
    // which gives two spaces.
    while (target > w) {
        ++count;
        w += s;
    }
    return count;
}

} // namespace

QString padSpacesFor(const QString &realName, float factor)
{
    QHash<Key, int> &cache = Cache();
    const Key key {realName, factor};
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        if (cache.size() >= kMaxCached)
            cache.clear();
        found = cache.insert(key, measurePadCount(realName, factor));
    }
    return QString(*found, QLatin1Char(' '));
}

int padSpaceMeasurements() { return gMeasurements; }

} // namespace Glyphmere
