#pragma once

// The glyph count of one face of a file by a plain in-memory reading of the
// sfnt directory and 'maxp': the reference the glyph counter is held to.

#include <QByteArray>

#include <optional>
#include <utility>

namespace Fuzz {

class SfntBytes
{
public:
    explicit SfntBytes(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && offset + count <= m_bytes.size();
    }

    quint32 u16(qint64 offset) const { return (byte(offset) << 8) | byte(offset + 1); }
    quint32 u32(qint64 offset) const { return (u16(offset) << 16) | u16(offset + 2); }
    qint64 size() const { return m_bytes.size(); }

private:
    quint32 byte(qint64 offset) const { return quint8(m_bytes.at(offset)); }

    const QByteArray &m_bytes;
};

// Where a face's directory starts, when it has one that fits in the file.
inline std::optional<qint64> faceDirectory(const SfntBytes &file, int faceIndex)
{
    if (faceIndex < 0 || !file.has(0, 12))
        return std::nullopt;
    const quint32 face = quint32(faceIndex) & 0xFFFF;
    qint64 offset = 0;
    if (file.u32(0) == 0x74746366) {
        if (face >= file.u32(8) || !file.has(12 + qint64(face) * 4, 4))
            return std::nullopt;
        offset = file.u32(12 + qint64(face) * 4);
    } else if (face != 0) {
        return std::nullopt;
    }
    if (!file.has(offset, 12))
        return std::nullopt;
    const quint32 version = file.u32(offset);
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F)
        return std::nullopt;
    const quint32 tables = file.u16(offset + 4);
    if (tables == 0 || tables > 512 || !file.has(offset + 12, qint64(tables) * 16))
        return std::nullopt;
    return offset;
}

// The offset and length of a face's table: the last record of the tag
// whose table lies within the file.
inline std::optional<std::pair<qint64, qint64>> faceTable(const SfntBytes &file, int faceIndex,
                                                          quint32 tag)
{
    const std::optional<qint64> face = faceDirectory(file, faceIndex);
    if (!face)
        return std::nullopt;
    std::optional<std::pair<qint64, qint64>> found;
    const quint32 tables = file.u16(*face + 4);
    for (quint32 k = 0; k < tables; ++k) {
        const qint64 record = *face + 12 + qint64(k) * 16;
        const qint64 offset = file.u32(record + 8);
        const qint64 length = file.u32(record + 12);
        if (file.u32(record) == tag && file.has(offset, length))
            found = std::pair<qint64, qint64>(offset, length);
    }
    return found;
}

// The count of a face's maxp table of version 0.5 or 1.0, when it has one
// of at least 6 bytes and at most 64 KiB.
inline std::optional<int> sfntGlyphCount(const QByteArray &bytes, int faceIndex)
{
    const SfntBytes file(bytes);
    const auto maxp = faceTable(file, faceIndex, 0x6D617870);
    if (!maxp || maxp->second < 6 || maxp->second > 64 * 1024)
        return std::nullopt;
    const quint32 version = file.u32(maxp->first);
    if (version != 0x00005000 && version != 0x00010000)
        return std::nullopt;
    const int glyphs = int(file.u16(maxp->first + 4));
    return glyphs > 0 ? std::optional<int>(glyphs) : std::nullopt;
}

} // namespace Fuzz
