/*
 * Fills a FaceTables record from the sfnt tables of one face. readFaceTables opens the face and
 * hands each table to a reader; a reader sets its own fields and returns early when a header or
 * size does not add up, leaving the rest unset. Names serves both the plain name fields and the
 * names of variation axes and instances. GSUB and GPOS feed one map keyed by script and draw on
 * one shared budget, and the map is then flattened into sorted lists.
 */
#include "FaceTables.h"
#include "SfntFile.h"
#include "SfntTags.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>

namespace Tovi {

namespace {

// Layout tables of the largest CJK faces are a few megabytes; more is garbage.
constexpr qint64 kMaxTableSize = 32 * 1024 * 1024;
// Script, language and feature records may all point at one another: a
// few hundred bytes could otherwise ask for billions of reads.
constexpr int kLayoutBudget = 1 << 20;
// The file's own count can reach 65535, and each instance costs a walk over the name records plus
// a search of the names already listed.
constexpr int kMaxInstances = 1000;
// Counted in UTF-16 units before cleaning; a longer name is cut there, not refused.
constexpr int kMaxNameLength = 4096;

// Names from files: line breaks and tabs become spaces, other controls go,
// blanks at the ends go.
QString Cleaned(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Tested before the category, because these three are control characters too: "A\nB" has
        // to become "A B", not "AB".
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out.trimmed();
}

// Looks strings up by name id on demand, without a copy of the records. A table whose header does
// not hold up leaves the count at zero, so every lookup gives an empty string.
class Names
{
public:
    explicit Names(SfntView name)
        : m_name(name)
    {
        const quint16 format = name.u16(0);
        const quint16 count = name.u16(2);
        m_storage = name.u16(4);
        if (format > 1 || !name.has(6, qint64(count) * 12))
            return;
        m_count = count;
    }

    // The record the interface reads best: Windows English, any English,
    // Unicode, Mac English, then any Windows one.
    QString text(quint16 nameId) const
    {
        // 99 stands both for nothing found yet and for a record of no usable kind, so the
        // comparison below skips the latter without a test of its own.
        int bestRank = 99;
        QString best;
        for (quint16 k = 0; k < m_count; ++k) {
            const qint64 at = 6 + qint64(k) * 12;
            if (m_name.u16(at + 6) != nameId)
                continue;
            const quint16 platform = m_name.u16(at);
            const quint16 encoding = m_name.u16(at + 2);
            const quint16 language = m_name.u16(at + 4);
            int rank = 99;
            // The low ten bits of a Windows language id are the primary language: 0x0809 gives
            // 0x09, so British English ranks 1, while German, 0x0407, gives 0x07 and ranks 4.
            if (platform == 3 && (encoding == 1 || encoding == 10))
                rank = language == 0x0409 ? 0 : (language & 0x3FF) == 0x09 ? 1 : 4;
            else if (platform == 0)
                rank = 2;
            else if (platform == 1 && encoding == 0 && language == 0)
                rank = 3;
            if (rank >= bestRank)
                continue;
            const QString decoded = decode(platform, m_name.u16(at + 8), m_name.u16(at + 10));
            // The rank is raised only after a successful decode, so a damaged or blank English
            // record still lets a lower-ranked one supply the name.
            if (decoded.isEmpty())
                continue;
            bestRank = rank;
            best = decoded;
        }
        return best;
    }

private:
    QString decode(quint16 platform, quint16 length, quint16 offset) const
    {
        // String offsets count from the storage area, whose own offset counts from the start of
        // the table.
        const qint64 at = qint64(m_storage) + offset;
        if (!m_name.has(at, length))
            return {};
        QString text;
        if (platform == 1) {
            // Mac Roman agrees with ASCII only; other bytes are not guessed at.
            for (quint16 k = 0; k < length && text.size() < kMaxNameLength; ++k) {
                const quint8 c = m_name.u8(at + k);
                text += c < 0x80 ? QChar(char16_t(c)) : QChar(QChar::ReplacementCharacter);
            }
        } else {
            QList<char16_t> units;
            // An odd last byte is dropped: a length of 5 yields two units.
            for (quint16 k = 0; k + 1 < length && units.size() < kMaxNameLength; k += 2)
                units.append(char16_t(m_name.u16(at + k)));
            text = QString::fromUtf16(units.constData(), units.size());
        }
        return Cleaned(text);
    }

    SfntView m_name;
    quint16 m_storage = 0;
    quint16 m_count = 0;
};

void readNames(SfntView name, FaceTables &facts)
{
    const Names names(name);
    facts.Copyright = names.text(0);
    facts.Version = names.text(5);
    facts.Trademark = names.text(7);
    facts.Manufacturer = names.text(8);
    facts.Designer = names.text(9);
    facts.VendorUrl = names.text(11);
    facts.DesignerUrl = names.text(12);
    facts.Licence = names.text(13);
    facts.LicenceUrl = names.text(14);
}

void readMetrics(SfntView head, SfntView hhea, SfntView os2, FaceTables &facts)
{
    if (head.size() >= 54 && head.u32(12) == 0x5F0F3CF5) {
        const int upem = head.u16(18);
        // Values outside the range OpenType allows leave the field unset, so a zero never reaches
        // code that divides by it.
        if (upem >= 16 && upem <= 16384)
            facts.UnitsPerEm = upem;
    }
    // 78 bytes is the shortest OS/2 layout and already covers every field read here. The hhea
    // values stand in only when the table is shorter than that, not when its ascender or descender
    // is zero.
    if (os2.size() >= 78) {
        facts.EmbeddingFlags = os2.u16(8);
        QString vendor = os2.tag(58).trimmed();
        facts.VendorId = vendor;
        facts.Ascender = os2.s16(68);
        facts.Descender = os2.s16(70);
        // x-height and cap height exist from version 2 on, so the version is checked as well as
        // the length.
        if (os2.u16(0) >= 2 && os2.size() >= 96) {
            facts.XHeight = os2.s16(86);
            facts.CapHeight = os2.s16(88);
        }
    } else if (hhea.size() >= 36 && hhea.u32(0) == 0x00010000) {
        facts.Ascender = hhea.s16(4);
        facts.Descender = hhea.s16(6);
    }
}

// Axes are all or nothing: one bad axis leaves the face marked as not variable. Trouble in the
// instances costs only the instances.
void readVariations(SfntView fvar, const Names &names, FaceTables &facts)
{
    if (fvar.size() < 16 || fvar.u16(0) != 1)
        return;
    const quint16 axesOffset = fvar.u16(4);
    const quint16 axisCount = fvar.u16(8);
    const quint16 axisSize = fvar.u16(10);
    const quint16 instanceCount = fvar.u16(12);
    const quint16 instanceSize = fvar.u16(14);
    // Twenty bytes are read from each axis record, but the step is the size the table gives, so
    // longer records are stepped over correctly.
    if (axisCount == 0 || axisSize < 20 || !fvar.has(axesOffset, qint64(axisCount) * axisSize))
        return;
    QList<FaceAxis> axes;
    for (quint16 k = 0; k < axisCount; ++k) {
        const qint64 at = axesOffset + qint64(k) * axisSize;
        FaceAxis axis;
        axis.Tag = fvar.tag(at);
        axis.Minimum = fvar.fixed(at + 4);
        axis.Default = fvar.fixed(at + 8);
        axis.Maximum = fvar.fixed(at + 12);
        axis.Hidden = fvar.u16(at + 16) & 0x0001;
        // An axis whose range does not hold its default varies nothing known.
        if (axis.Tag.isEmpty() || axis.Minimum > axis.Default || axis.Default > axis.Maximum)
            return;
        axis.Name = names.text(fvar.u16(at + 18));
        axes.append(axis);
    }
    facts.Axes = axes;
    facts.Variable = true;
    // Instances follow the last axis directly: with axes at 16 and two records of 20 bytes they
    // start at 56.
    const qint64 instances = axesOffset + qint64(axisCount) * axisSize;
    // A record holds a name id, flags and one 4-byte coordinate per axis, so two axes need at
    // least 12 bytes.
    if (instanceSize < 4 + qint64(axisCount) * 4)
        return;
    for (quint16 k = 0; k < instanceCount && k < kMaxInstances; ++k) {
        const qint64 at = instances + qint64(k) * instanceSize;
        // Checked one by one, so a table cut short keeps the instances before the cut.
        if (!fvar.has(at, instanceSize))
            break;
        const QString name = names.text(fvar.u16(at));
        if (!name.isEmpty() && !facts.namedInstances.contains(name))
            facts.namedInstances.append(name);
    }
}

// Sets, because language systems, and GSUB and GPOS between them, often list the same tag again.
struct ScriptFeatures
{
    QSet<QString> Languages;
    QSet<QString> Features;
};

// The features one language system lists, by index into the feature list.
void readLangSys(SfntView table, qint64 at, const QStringList &featureTags, QSet<QString> &features,
                 int &budget)
{
    if (!table.has(at, 6))
        return;
    // 0xFFFF means no required feature. The bounds test rejects it, since a 16-bit count never
    // gives more than 65535 tags and so no index above 65534.
    const quint16 required = table.u16(at + 2);
    if (required < featureTags.size() && !featureTags.at(required).isEmpty())
        features.insert(featureTags.at(required));
    const quint16 count = table.u16(at + 4);
    if (!table.has(at + 6, qint64(count) * 2))
        return;
    for (quint16 k = 0; k < count && budget > 0; ++k, --budget) {
        const quint16 index = table.u16(at + 6 + qint64(k) * 2);
        if (index < featureTags.size() && !featureTags.at(index).isEmpty())
            features.insert(featureTags.at(index));
    }
}

// Goes from scripts to language systems to feature indices and adds to what the map already holds.
// When the budget runs out the walk stops and keeps what it has gathered.
void readLayout(SfntView table, QMap<QString, ScriptFeatures> &scripts, int &budget)
{
    if (table.size() < 10 || table.u16(0) != 1)
        return;
    const qint64 scriptList = table.u16(4);
    const qint64 featureList = table.u16(6);
    QStringList featureTags;
    const quint16 featureCount = table.u16(featureList);
    if (scriptList == 0 || featureList == 0
        || !table.has(featureList + 2, qint64(featureCount) * 6))
        return;
    // Empty tags are appended too: language systems refer to features by position, and skipping
    // one would shift all later ones.
    for (quint16 k = 0; k < featureCount; ++k)
        featureTags.append(table.tag(featureList + 2 + qint64(k) * 6));
    const quint16 scriptCount = table.u16(scriptList);
    if (!table.has(scriptList + 2, qint64(scriptCount) * 6))
        return;
    for (quint16 k = 0; k < scriptCount && budget > 0; ++k, --budget) {
        const qint64 record = scriptList + 2 + qint64(k) * 6;
        const QString tag = table.tag(record);
        // Script offsets count from the script list, but the language system offsets below count
        // from their script.
        const qint64 script = scriptList + table.u16(record + 4);
        if (tag.isEmpty() || !table.has(script, 4))
            continue;
        // Created before any language system is read, so a script without features is still
        // listed.
        ScriptFeatures &entry = scripts[tag];
        if (const quint16 defaultLangSys = table.u16(script))
            readLangSys(table, script + defaultLangSys, featureTags, entry.Features, budget);
        const quint16 langCount = table.u16(script + 2);
        if (!table.has(script + 4, qint64(langCount) * 6))
            continue;
        for (quint16 n = 0; n < langCount && budget > 0; ++n, --budget) {
            const qint64 langRecord = script + 4 + qint64(n) * 6;
            const QString language = table.tag(langRecord);
            if (language.isEmpty())
                continue;
            entry.Languages.insert(language.trimmed());
            readLangSys(table, script + table.u16(langRecord + 4), featureTags, entry.Features,
                        budget);
        }
    }
}

// A QSet has no dependable order; sorting gives the same list on each run.
QStringList Sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.removeAll(QString());
    list.sort();
    return list;
}

void readColour(SfntFile &face, FaceTables &facts)
{
    if (face.has(sfntTag('C', 'O', 'L', 'R'))) {
        // COLR alone is opened, as its version decides the label; the other colour tables count by
        // presence.
        const SfntView colr = face.table(sfntTag('C', 'O', 'L', 'R'), kMaxTableSize);
        if (colr.size() >= 14 && colr.u16(0) == 0)
            facts.colorFormats << QStringLiteral("COLRv0");
        else if (colr.size() >= 34 && colr.u16(0) == 1)
            facts.colorFormats << QStringLiteral("COLRv1");
    }
    if (face.has(sfntTag('C', 'P', 'A', 'L')))
        facts.colorFormats << QStringLiteral("CPAL");
    // CBLC locates the bitmaps that CBDT stores, so one without the other is not reported.
    if (face.has(sfntTag('C', 'B', 'D', 'T')) && face.has(sfntTag('C', 'B', 'L', 'C')))
        facts.colorFormats << QStringLiteral("CBDT");
    if (face.has(sfntTag('s', 'b', 'i', 'x')))
        facts.colorFormats << QStringLiteral("sbix");
    if (face.has(sfntTag('S', 'V', 'G', ' ')))
        facts.colorFormats << QStringLiteral("SVG");
}

} // namespace

std::optional<FaceTables> readFaceTables(const QString &path, int faceIndex)
{
    if (path.isEmpty() || faceIndex < 0)
        return std::nullopt;
    // The low half is the face: 0x00020001 opens face 1. Negative values had to be refused first,
    // as the mask would turn -1 into 65535.
    SfntFile face(path, faceIndex & 0xFFFF);
    if (!face.isValid())
        return std::nullopt;
    FaceTables facts;
    const SfntView name = face.table(sfntTag('n', 'a', 'm', 'e'), kMaxTableSize);
    readNames(name, facts);
    readMetrics(face.table(sfntTag('h', 'e', 'a', 'd'), kMaxTableSize),
                face.table(sfntTag('h', 'h', 'e', 'a'), kMaxTableSize),
                face.table(sfntTag('O', 'S', '/', '2'), kMaxTableSize), facts);
    readVariations(face.table(sfntTag('f', 'v', 'a', 'r'), kMaxTableSize), Names(name), facts);

    QMap<QString, ScriptFeatures> scripts;
    // Shared by both calls: GPOS gets only what GSUB has left.
    int budget = kLayoutBudget;
    readLayout(face.table(sfntTag('G', 'S', 'U', 'B'), kMaxTableSize), scripts, budget);
    readLayout(face.table(sfntTag('G', 'P', 'O', 'S'), kMaxTableSize), scripts, budget);
    const QString defaultScript = QStringLiteral("DFLT");
    // The map iterates by tag; prepending keeps DFLT ahead even of a tag such as "ABCD".
    for (auto it = scripts.constBegin(); it != scripts.constEnd(); ++it) {
        FaceScript script {it.key(), Sorted(it->Languages), Sorted(it->Features)};
        if (it.key() == defaultScript)
            facts.Scripts.prepend(script);
        else
            facts.Scripts.append(script);
    }
    readColour(face, facts);
    return facts;
}

} // namespace Tovi
