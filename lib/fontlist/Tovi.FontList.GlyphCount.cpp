/*
 * Reads the number of glyphs in one face of a font file from its maxp table, without loading the
 * font. ReadGlyphCount resolves the face index, through the offset list if the file is a
 * collection, and NumGlyphsOfFace walks that face's table directory. Both go through one Reader,
 * and a failed read or check ends in nullopt rather than a guessed count.
 */
#include "Tovi.FontList.GlyphCount.h"
#include "Tovi.FontList.SfntTags.h"

#include <QFile>

#include <array>

namespace Tovi {

namespace {

constexpr quint32 kMaxp = SfntTag('m', 'a', 'x', 'p');

// More tables than any real font has; a larger count is garbage.
constexpr quint16 kMaxTables = 512;
constexpr quint32 kTableRecordSize = 16;

// Bounds-checked reads at absolute offsets of one file.
class Reader
{
public:
    explicit Reader(const QString &path)
        : m_file(path)
    {
        m_open = m_file.open(QIODevice::ReadOnly);
        m_size = m_open ? m_file.size() : 0;
    }

    bool isOpen() const { return m_open; }
    qint64 size() const { return m_size; }

    // Fills the whole array or returns false; after a false return, out must not be used.
    template<std::size_t N>
    bool read(qint64 offset, std::array<quint8, N> &out)
    {
        // offset is compared with the size first, so the subtraction cannot go negative, and no
        // sum is formed that could overflow.
        if (offset < 0 || offset > m_size || qint64(N) > m_size - offset)
            return false;
        if (!m_file.seek(offset))
            return false;
        return m_file.read(reinterpret_cast<char *>(out.data()), qint64(N)) == qint64(N);
    }

private:
    QFile m_file;
    bool m_open = false;
    qint64 m_size = 0;
};

quint16 U16(const quint8 *p) { return quint16((p[0] << 8) | p[1]); }

quint32 U32(const quint8 *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

bool IsFaceVersion(quint32 version)
{
    return version == kTrueType || version == kOpenTypeCff || version == kAppleTrueType;
}

std::optional<int> NumGlyphsOfFace(Reader &reader, qint64 faceOffset)
{
    std::array<quint8, 12> header {};
    if (!reader.read(faceOffset, header) || !IsFaceVersion(U32(header.data())))
        return std::nullopt;
    const quint16 numTables = U16(header.data() + 4);
    if (numTables == 0 || numTables > kMaxTables)
        return std::nullopt;
    // A directory that runs past the end is not trusted, even if maxp comes first.
    if (reader.size() - faceOffset - 12 < qint64(numTables) * kTableRecordSize)
        return std::nullopt;
    for (quint16 k = 0; k < numTables; ++k) {
        std::array<quint8, kTableRecordSize> record {};
        if (!reader.read(faceOffset + 12 + qint64(k) * kTableRecordSize, record))
            return std::nullopt;
        if (U32(record.data()) != kMaxp)
            continue;
        // Table offsets count from the start of the file, in a collection too, so faceOffset is
        // not added below.
        const quint32 offset = U32(record.data() + 8);
        const quint32 length = U32(record.data() + 12);
        // version (4 bytes) then numGlyphs (2).
        if (length < 6)
            return std::nullopt;
        std::array<quint8, 6> maxp {};
        if (!reader.read(qint64(offset), maxp))
            return std::nullopt;
        const quint32 version = U32(maxp.data());
        // Versions 0.5 and 1.0 of maxp both keep the glyph count at byte 4.
        if (version != 0x00005000 && version != 0x00010000)
            return std::nullopt;
        const quint16 numGlyphs = U16(maxp.data() + 4);
        // Every face has at least .notdef.
        if (numGlyphs == 0)
            return std::nullopt;
        return int(numGlyphs);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ReadGlyphCount(const QString &path, int faceIndex)
{
    // A negative index has to be turned away before the mask below, which would make 65535 of -1.
    if (path.isEmpty() || faceIndex < 0)
        return std::nullopt;
    Reader reader(path);
    if (!reader.isOpen())
        return std::nullopt;
    // The upper 16 bits can carry a variable font's instance number, which doesn't change the
    // glyph count: 0x20001 reads face 1.
    const int face = faceIndex & 0xFFFF;
    std::array<quint8, 12> header {};
    if (!reader.read(0, header))
        return std::nullopt;
    // A file that is not a collection holds a single face, starting at offset 0.
    if (U32(header.data()) != kCollection)
        return face == 0 ? NumGlyphsOfFace(reader, 0) : std::nullopt;
    const quint32 numFonts = U32(header.data() + 8);
    if (quint32(face) >= numFonts)
        return std::nullopt;
    std::array<quint8, 4> offset {};
    // The face offsets follow the 12-byte collection header, 4 bytes each: face 3 has its own at
    // 24.
    if (!reader.read(12 + qint64(face) * 4, offset))
        return std::nullopt;
    return NumGlyphsOfFace(reader, qint64(U32(offset.data())));
}

} // namespace Tovi
