// Any bytes as a font file the face loader has read: whether they are
// whole and how many faces they hold agree with a plain reading of the
// sfnt headers, and giving faces a family name of our own keeps the rest
// of the file as it was, leaves a name table that says that name, and
// keeps each face's digest.

#include "FuzzSupport.h"
#include "SfntReference.h"

#include "FaceData.h"

#include <QHash>
#include <QList>

#include <optional>

namespace {

constexpr quint32 kCollection = 0x74746366;
constexpr quint32 kWoff = 0x774F4646;
constexpr quint32 kWoff2 = 0x774F4632;
constexpr quint32 kName = 0x6E616D65;

bool isFace(quint32 version)
{
    return version == 0x00010000 || version == 0x4F54544F || version == 0x74727565;
}

// Each face's table directory; nothing when the data is not sfnt or the
// collection's header is cut short or absurd.
QList<qint64> Faces(const Fuzz::SfntBytes &file)
{
    if (!file.has(0, 4))
        return {};
    if (isFace(file.u32(0)))
        return {0};
    if (file.u32(0) != kCollection || !file.has(8, 4))
        return {};
    const quint32 count = file.u32(8);
    if (count == 0 || count > 0x10000 || !file.has(12, qint64(count) * 4))
        return {};
    QList<qint64> faces;
    for (quint32 k = 0; k < count; ++k)
        faces.append(file.u32(12 + qint64(k) * 4));
    return faces;
}

bool Whole(const QByteArray &bytes)
{
    const Fuzz::SfntBytes file(bytes);
    if (bytes.isEmpty())
        return false;
    if (!file.has(0, 4))
        return true;
    const quint32 version = file.u32(0);
    if (version == kWoff || version == kWoff2)
        return file.has(8, 4) && file.u32(8) == quint32(bytes.size());
    if (!isFace(version) && version != kCollection)
        return true;
    const QList<qint64> faces = Faces(file);
    if (faces.isEmpty())
        return false;
    for (const qint64 face : faces) {
        if (!file.has(face, 6) || !isFace(file.u32(face)))
            return false;
        const quint32 tables = file.u16(face + 4);
        if (tables == 0 || tables > 512 || !file.has(face + 12, qint64(tables) * 16))
            return false;
        for (quint32 k = 0; k < tables; ++k) {
            const qint64 record = face + 12 + qint64(k) * 16;
            if (!file.has(file.u32(record + 8), file.u32(record + 12)))
                return false;
        }
    }
    return true;
}

// The face's name table record, when its directory can be read that far.
std::optional<qint64> nameRecord(const Fuzz::SfntBytes &file, qint64 face)
{
    if (!file.has(face + 4, 2))
        return std::nullopt;
    const quint32 tables = file.u16(face + 4);
    if (tables > 512)
        return std::nullopt;
    for (quint32 k = 0; k < tables; ++k) {
        const qint64 record = face + 12 + qint64(k) * 16;
        if (!file.has(record, 16))
            return std::nullopt;
        if (file.u32(record) == kName)
            return record;
    }
    return std::nullopt;
}

// Whether none of the face's tables but its names holds a changed byte: a
// table lying over another face's directory changes with its renaming.
bool tablesUnchanged(const Fuzz::SfntBytes &file, qint64 face, const QList<qint64> &changed)
{
    if (!file.has(face + 4, 2))
        return false;
    const quint32 tables = file.u16(face + 4);
    for (quint32 k = 0; k < tables && k < 512; ++k) {
        const qint64 record = face + 12 + qint64(k) * 16;
        if (!file.has(record, 16))
            return false;
        if (file.u32(record) == kName)
            continue;
        const qint64 from = file.u32(record + 8);
        const qint64 to = from + file.u32(record + 12);
        for (const qint64 at : changed) {
            if (at >= from && at < to)
                return false;
        }
    }
    return true;
}

QByteArray Utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// A renamed face's table: its records all lie inside it, no family name
// but ours is left, and ours is there for Windows in English.
void checkRenamedTable(const QByteArray &out, qint64 record, const QString &family)
{
    const Fuzz::SfntBytes file(out);
    const qint64 offset = file.u32(record + 8);
    const qint64 length = file.u32(record + 12);
    FUZZ_CHECK(file.has(offset, length) && length >= 6);
    const QByteArray table = out.mid(offset, length);
    const Fuzz::SfntBytes name(table);
    const quint32 count = name.u16(2);
    const quint32 storage = name.u16(4);
    FUZZ_CHECK(name.u16(0) == 0);
    FUZZ_CHECK(storage == 6 + count * 12);
    FUZZ_CHECK(name.has(6, qint64(count) * 12));
    int ours = 0;
    for (quint32 k = 0; k < count; ++k) {
        const qint64 at = 6 + qint64(k) * 12;
        const quint32 id = name.u16(at + 6);
        const qint64 start = qint64(storage) + name.u16(at + 10);
        const qint64 size = name.u16(at + 8);
        FUZZ_CHECK(name.has(start, size));
        if (id != 1 && id != 16 && id != 21)
            continue;
        FUZZ_CHECK(id == 1 && name.u16(at) == 3 && name.u16(at + 2) == 1
                   && name.u16(at + 4) == 0x409);
        FUZZ_CHECK(table.mid(start, size) == Utf16(family));
        ++ours;
    }
    FUZZ_CHECK(ours == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    // Which faces get our name: one, or two.
    const std::uint8_t pick = input.byte();
    const QString family = input.text().left(200);
    const QByteArray bytes = input.rest();
    const Fuzz::SfntBytes file(bytes);
    const QList<qint64> faces = Faces(file);

    FUZZ_CHECK(Tovi::isCompleteFont(bytes) == Whole(bytes));
    FUZZ_CHECK(Tovi::sfntFaceCount(bytes) == faces.size());

    QHash<int, QString> families;
    families.insert(pick & 0x0F, family);
    if (pick & 0x10)
        families.insert((pick >> 5) & 0x07, family + QStringLiteral(" 2"));
    const QByteArray out = Tovi::withFamilyNames(bytes, families);

    // The bytes as they were, but for the renamed faces' name records'
    // offset and length; the new tables come after them.
    FUZZ_CHECK(out.size() >= bytes.size());
    QList<qint64> records;
    for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
        if (it.key() < faces.size())
            if (const std::optional<qint64> record = nameRecord(file, faces[it.key()]))
                records.append(*record);
    }
    QList<qint64> changed;
    for (qint64 k = 0; k < bytes.size(); ++k) {
        if (out[k] == bytes[k])
            continue;
        changed.append(k);
        bool inRecord = false;
        for (const qint64 record : records)
            inRecord = inRecord || (k >= record + 8 && k < record + 16);
        FUZZ_CHECK(inRecord);
    }
    FUZZ_CHECK(Tovi::sfntFaceCount(out) == faces.size());
    if (Whole(bytes))
        FUZZ_CHECK(Tovi::isCompleteFont(out));

    // Faces past the last, and negative indices, have no digest; the faces
    // of a whole file are themselves still when renamed.
    FUZZ_CHECK(Tovi::faceDigest(bytes, int(faces.size())).isEmpty());
    FUZZ_CHECK(Tovi::faceDigest(bytes, -1).isEmpty());
    if (Whole(bytes)) {
        for (int index = 0; index < int(faces.size()) && index < 8; ++index) {
            if (tablesUnchanged(file, faces[index], changed))
                FUZZ_CHECK(Tovi::faceDigest(out, index) == Tovi::faceDigest(bytes, index));
        }
    }

    // A face whose record changed was renamed: its table says our name,
    // unless another face renamed shares its directory (the last wins).
    for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
        if (it.key() >= faces.size())
            continue;
        const std::optional<qint64> record = nameRecord(file, faces[it.key()]);
        if (!record || out.mid(*record + 8, 8) == bytes.mid(*record + 8, 8))
            continue;
        int sharing = 0;
        for (auto other = families.constBegin(); other != families.constEnd(); ++other)
            sharing += other.key() < faces.size() && nameRecord(file, faces[other.key()]) == record;
        if (sharing == 1)
            checkRenamedTable(out, *record, it.value());
    }
    return 0;
}
