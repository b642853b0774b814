#include "uPadSpaces.h"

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

size_t qHash(const TKey &iKey, size_t iSeed = 0)
{
    return ::qHash(iKey.Family, iSeed) ^ ::qHash(iKey.Factor, iSeed);
}

QHash<TKey, int> &Cache()
{
    static QHash<TKey, int> cache;
    return cache;
}

int gMeasurements = 0;

int MeasurePadCount(const QString &iRealName, float iFactor)
{
    ++gMeasurements;
    QFont measure;
    measure.setFamilies({Tovi::SampleFamily(iRealName)});
    measure.setPixelSize(kMeasureSize);
    const QFontMetricsF metrics(measure);
    float w = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("z")));
    const float f = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("f")));
    const float s = static_cast<float>(metrics.horizontalAdvance(QStringLiteral(" ")));
    const float target = iFactor * f;
    if (!(s > 0))
        return 0;
    int count = 0;
    while (target > w) {
        ++count;
        w += s;
    }
    return count;
}

} // namespace

QString PadSpacesFor(const QString &iRealName, float iFactor)
{
    QHash<TKey, int> &cache = Cache();
    const TKey key {iRealName, iFactor};
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        if (cache.size() >= kMaxCached)
            cache.clear();
        found = cache.insert(key, MeasurePadCount(iRealName, iFactor));
    }
    return QString(*found, QLatin1Char(' '));
}

int PadSpaceMeasurements() { return gMeasurements; }

} // namespace Glyphmere
