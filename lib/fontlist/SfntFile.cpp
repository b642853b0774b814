/*
 * Finds where one face's tables lie in a font file and reads them when asked. The constructor
 * opens the file and walks the face's directory once, noting each table's place; table() later
 * fetches the bytes and keeps them in m_read. Reads go through readAt, which gives the full length
 * or nothing, so a file that ends early shows up as an empty result.
 */
#include "SfntFile.h"
#include "SfntTags.h"

namespace Tovi {

namespace {

// More tables than any real font has; a larger count is garbage.
constexpr quint16 kMaxTables = 512;
constexpr qint64 kTableRecordSize = 16;

} // namespace

SfntFile::SfntFile(const QString &path, int faceIndex)
    : m_file(path)
{
    m_valid = open(faceIndex);
    if (!m_valid)
        m_tables.clear();
}

bool SfntFile::open(int faceIndex)
{
    if (faceIndex < 0 || !m_file.open(QIODevice::ReadOnly))
        return false;
    // Set before the first readAt, which checks each range against it.
    m_size = m_file.size();
    const QByteArray header = readAt(0, 12);
    if (header.size() < 12)
        return false;
    qint64 face = 0;
    if (SfntView(header).u32(0) == kCollection) {
        if (quint32(faceIndex) >= SfntView(header).u32(8))
            return false;
        // Face offsets take 4 bytes each after the 12-byte collection header: the one for face 2
        // is at 12 + 2 * 4 = 20.
        const QByteArray offset = readAt(12 + qint64(faceIndex) * 4, 4);
        if (offset.size() < 4)
            return false;
        face = SfntView(offset).u32(0);
    } else if (faceIndex != 0) {
        return false;
    }
    const QByteArray directoryBytes = readAt(face, 12);
    const SfntView directory(directoryBytes);
    const quint32 version = directory.u32(0);
    if (directory.size() < 12
        || (version != kTrueType && version != kOpenTypeCff && version != kAppleTrueType))
        return false;
    const quint16 count = directory.u16(4);
    if (count == 0 || count > kMaxTables)
        return false;
    const QByteArray recordBytes = readAt(face + 12, qint64(count) * kTableRecordSize);
    const SfntView records(recordBytes);
    if (records.size() < qint64(count) * kTableRecordSize)
        return false;
    for (quint16 k = 0; k < count; ++k) {
        const qint64 at = qint64(k) * kTableRecordSize;
        // Counted from the start of the file, in a collection too, so face is not added.
        const qint64 offset = records.u32(at + 8);
        const qint64 length = records.u32(at + 12);
        // A record past the end names no table.
        if (offset > m_size || length > m_size - offset)
            continue;
        m_tables.insert(records.u32(at), {offset, length});
    }
    return true;
}

SfntView SfntFile::table(quint32 tag, qint64 maxLength)
{
    const auto read = m_read.constFind(tag);
    if (read != m_read.constEnd())
        return read.value().size() <= maxLength ? SfntView(read.value()) : SfntView();
    const auto found = m_tables.constFind(tag);
    if (found == m_tables.constEnd() || found->second > maxLength)
        return {};
    // The view points into the bytes m_read keeps, so it must not outlive this object. A failed
    // read is kept as empty and not tried again.
    return SfntView(*m_read.insert(tag, readAt(found->first, found->second)));
}

QByteArray SfntFile::readAt(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset > m_size || length > m_size - offset
        || !m_file.seek(offset))
        return {};
    QByteArray bytes = m_file.read(length);
    return bytes.size() == length ? bytes : QByteArray();
}

} // namespace Tovi
