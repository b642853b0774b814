#include "FaceData.h"
#include "SfntTags.h"
#include "SfntView.h"

#include <QHashFunctions>
#include <QList>

#include <algorithm>
#include <optional>
#include <tuple>

namespace Tovi {

namespace {

constexpr quint32 kName = sfntTag('n', 'a', 'm', 'e');
// More faces or tables than any real font has; a larger count is garbage.
constexpr quint32 kMaxFaces = 0x10000;
constexpr quint16 kMaxTables = 512;
constexpr qint64 kTableRecordSize = 16;

// Family name records: the family, the typographic and the WWS family.
constexpr quint16 kFamilyIds[] = {1, 16, 21};

void putU16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void setU32(QByteArray &data, qint64 at, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        data[at + k] = char((value >> (24 - 8 * k)) & 0xFF);
}

bool isFaceVersion(quint32 version)
{
    return version == kTrueType || version == kOpenTypeCff || version == kAppleTrueType;
}

// Where each face's table directory starts; empty when the data is not
// sfnt or its header does not add up.
QList<qint64> faceOffsets(SfntView data)
{
    const quint32 version = data.u32(0);
    if (isFaceVersion(version))
        return {0};
    const quint32 count = data.u32(8);
    if (version != kCollection || count == 0 || count > kMaxFaces
        || !data.has(12, qint64(count) * 4))
        return {};
    QList<qint64> offsets;
    for (quint32 k = 0; k < count; ++k)
        offsets.append(qint64(data.u32(12 + qint64(k) * 4)));
    return offsets;
}

// Every table record of the face inside the data, each table too.
bool faceComplete(SfntView data, qint64 face)
{
    const quint16 tables = data.u16(face + 4);
    if (!isFaceVersion(data.u32(face)) || tables == 0 || tables > kMaxTables)
        return false;
    for (quint16 k = 0; k < tables; ++k) {
        const qint64 record = face + 12 + qint64(k) * kTableRecordSize;
        if (!data.has(record + 8, 8) || !data.has(data.u32(record + 8), data.u32(record + 12)))
            return false;
    }
    return true;
}

// The record of the face's name table, as an offset into the data.
std::optional<qint64> nameRecord(SfntView data, qint64 face)
{
    const quint16 tables = data.u16(face + 4);
    if (tables > kMaxTables)
        return std::nullopt;
    for (quint16 k = 0; k < tables; ++k) {
        const qint64 record = face + 12 + qint64(k) * kTableRecordSize;
        if (data.u32(record) == kName)
            return record;
    }
    return std::nullopt;
}

// A name table with the original's records except its family names, and
// the family given for Windows, in English.
std::optional<QByteArray> renamedTable(SfntView table, const QString &family)
{
    const quint16 count = table.u16(2);
    const quint16 storage = table.u16(4);
    if (!table.has(0, 6) || table.u16(0) > 1)
        return std::nullopt;
    struct Record
    {
        quint16 Platform, Encoding, Language, Id;
        QByteArray Text;
    };
    QList<Record> records;
    if (!table.has(6, qint64(count) * 12))
        return std::nullopt;
    for (quint16 k = 0; k < count; ++k) {
        const qint64 at = 6 + qint64(k) * 12;
        const quint16 id = table.u16(at + 6);
        if (std::find(std::begin(kFamilyIds), std::end(kFamilyIds), id) != std::end(kFamilyIds))
            continue;
        const qint64 start = qint64(storage) + table.u16(at + 10);
        const quint16 length = table.u16(at + 8);
        if (!table.has(start, length))
            continue;
        records.append({table.u16(at), table.u16(at + 2), table.u16(at + 4), id,
                        table.sliced(start, length).bytes().toByteArray()});
    }
    QByteArray utf16;
    for (const QChar c : family) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    records.append({3, 1, 0x409, 1, utf16});
    // The strings' offset is 16 bits: past that many records it would wrap
    // and every name would be read from the wrong place.
    if (6 + records.size() * 12 > 0xFFFF)
        return std::nullopt;
    // Sorted as the format asks: by platform, encoding, language, then id.
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return std::tie(a.Platform, a.Encoding, a.Language, a.Id)
            < std::tie(b.Platform, b.Encoding, b.Language, b.Id);
    });
    QByteArray out;
    putU16(out, 0);
    putU16(out, quint16(records.size()));
    putU16(out, quint16(6 + records.size() * 12));
    QByteArray strings;
    for (const Record &record : records) {
        if (strings.size() + record.Text.size() > 0xFFFF)
            return std::nullopt;
        putU16(out, record.Platform);
        putU16(out, record.Encoding);
        putU16(out, record.Language);
        putU16(out, record.Id);
        putU16(out, quint16(record.Text.size()));
        putU16(out, quint16(strings.size()));
        strings += record.Text;
    }
    return out + strings;
}

// The tables a face's digest covers: none holds a name.
constexpr quint32 kDigestTables[] = {sfntTag('h', 'e', 'a', 'd'), sfntTag('h', 'h', 'e', 'a'),
                                     sfntTag('m', 'a', 'x', 'p'), sfntTag('O', 'S', '/', '2'),
                                     sfntTag('c', 'm', 'a', 'p'), sfntTag('p', 'o', 's', 't')};

// The face's table with that tag, empty when it has none or it lies
// outside the data.
QByteArrayView FaceTable(SfntView data, qint64 face, quint32 tag)
{
    const quint16 tables = data.u16(face + 4);
    if (tables > kMaxTables)
        return {};
    for (quint16 k = 0; k < tables; ++k) {
        const qint64 record = face + 12 + qint64(k) * kTableRecordSize;
        if (data.u32(record) != tag)
            continue;
        if (!data.has(record + 8, 8))
            return {};
        return data.sliced(data.u32(record + 8), data.u32(record + 12)).bytes();
    }
    return {};
}

QByteArray Digest(const std::function<QByteArrayView(quint32 tag)> &table)
{
    // Told apart within one run only: a fast hash of each table will do.
    QByteArray digest;
    bool any = false;
    for (const quint32 tag : kDigestTables) {
        const QByteArrayView bytes = table(tag);
        const quint64 parts[] = {tag, quint64(bytes.size()),
                                 quint64(qHashBits(bytes.data(), size_t(bytes.size()), 0))};
        digest.append(reinterpret_cast<const char *>(parts), sizeof(parts));
        any = any || !bytes.isEmpty();
    }
    return any ? digest : QByteArray();
}

} // namespace

QByteArray faceDigest(QByteArrayView data, int index)
{
    const QList<qint64> faces = faceOffsets(data);
    if (index < 0 || index >= faces.size())
        return {};
    const qint64 face = faces[index];
    if (!isFaceVersion(SfntView(data).u32(face)))
        return {};
    return Digest([&](quint32 tag) { return FaceTable(data, face, tag); });
}

QByteArray faceDigest(const std::function<QByteArray(quint32 tag)> &table)
{
    QByteArray held;
    return Digest([&](quint32 tag) -> QByteArrayView {
        held = table(tag);
        return held;
    });
}

bool isCompleteFont(QByteArrayView data)
{
    if (data.isEmpty())
        return false;
    const SfntView bytes(data);
    const quint32 version = bytes.u32(0);
    if (version == kWoff || version == kWoff2)
        return bytes.has(8, 4) && qint64(bytes.u32(8)) == data.size();
    if (!isFaceVersion(version) && version != kCollection)
        return true;
    const QList<qint64> faces = faceOffsets(data);
    if (faces.isEmpty())
        return false;
    for (const qint64 face : faces) {
        if (!faceComplete(data, face))
            return false;
    }
    return true;
}

int sfntFaceCount(QByteArrayView data) { return int(faceOffsets(data).size()); }

QByteArray withFamilyNames(const QByteArray &data, const QHash<int, QString> &families)
{
    const SfntView bytes(data);
    const QList<qint64> faces = faceOffsets(bytes);
    QByteArray out = data;
    for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
        if (it.key() < 0 || it.key() >= faces.size())
            continue;
        const std::optional<qint64> record = nameRecord(bytes, faces[it.key()]);
        if (!record)
            continue;
        const quint32 offset = bytes.u32(*record + 8);
        const quint32 length = bytes.u32(*record + 12);
        if (!bytes.has(offset, length))
            continue;
        const std::optional<QByteArray> table = renamedTable(bytes.sliced(offset, length),
                                                             it.value());
        if (!table)
            continue;
        out.append(QByteArray(-out.size() & 3, '\0'));
        if (out.size() + table->size() > qint64(0xFFFFFFFF))
            continue;
        setU32(out, *record + 8, quint32(out.size()));
        setU32(out, *record + 12, quint32(table->size()));
        out += *table;
    }
    return out;
}

} // namespace Tovi
