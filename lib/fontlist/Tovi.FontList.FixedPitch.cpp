/*
 * Judges from two sources whether one face of a font file is fixed-pitch: the flag in its post
 * table, and the advances of its printable ASCII characters. ReadFixedPitch opens a Face, which
 * checks the header, keeps the table directory and hands out whole tables. UnicodeSubtable then
 * picks a character map, GlyphOf turns characters into glyphs, and hmtx gives their advances. U16
 * and U32 read as 0 outside the data.
 */
#include "Tovi.FontList.FixedPitch.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace Tovi {

namespace {

// Packs four letters big-endian, as the file stores tags: "post" becomes 0x706F7374. The fifth
// array element is the closing null, and the quint8 casts keep a negative char from spreading its
// sign bits.
constexpr quint32 Tag(const char (&name)[5])
{
    return (quint32(quint8(name[0])) << 24) | (quint32(quint8(name[1])) << 16)
        | (quint32(quint8(name[2])) << 8) | quint32(quint8(name[3]));
}

// Larger tables than these are not read: a cmap or hmtx of a real font is
// far smaller, and a claimed size is only a claim.
constexpr qint64 kMaxTable = 16 * 1024 * 1024;
constexpr quint16 kMaxTables = 512;

quint16 U16(const QByteArray &data, qint64 at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto *p = reinterpret_cast<const quint8 *>(data.constData()) + at;
    return quint16((p[0] << 8) | p[1]);
}

quint32 U32(const QByteArray &data, qint64 at)
{
    return (quint32(U16(data, at)) << 16) | U16(data, at + 2);
}

class Face
{
public:
    Face(const QString &path, int faceIndex)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return;
        qint64 offset = 0;
        const QByteArray head = read(0, 16);
        if (head.size() < 12)
            return;
        // A collection has a 12-byte header and then one 4-byte offset per face, so the offset of
        // face 2 is read at 12 + 2 * 4 = 20.
        if (U32(head, 0) == Tag("ttcf")) {
            const quint32 count = U32(head, 8);
            if (faceIndex < 0 || quint32(faceIndex) >= count)
                return;
            const QByteArray at = read(12 + qint64(faceIndex) * 4, 4);
            if (at.size() < 4)
                return;
            offset = U32(at, 0);
        } else if (faceIndex != 0) {
            return;
        }
        const QByteArray header = read(offset, 12);
        const quint32 version = U32(header, 0);
        if (header.size() < 12
            || (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")))
            return;
        const quint16 tables = U16(header, 4);
        if (tables == 0 || tables > kMaxTables)
            return;
        m_directory = read(offset + 12, qint64(tables) * 16);
        // Only a directory read in full makes the face valid; the earlier returns leave this
        // false.
        m_valid = m_directory.size() == qint64(tables) * 16;
    }

    bool isValid() const { return m_valid; }

    // An absent table, one over the limit and one cut short all come back empty, so callers need
    // only check sizes.
    QByteArray table(quint32 tag)
    {
        for (qint64 at = 0; at + 16 <= m_directory.size(); at += 16) {
            if (U32(m_directory, at) != tag)
                continue;
            const qint64 length = U32(m_directory, at + 12);
            if (length > kMaxTable)
                return {};
            const QByteArray data = read(U32(m_directory, at + 8), length);
            return data.size() == length ? data : QByteArray();
        }
        return {};
    }

private:
    QByteArray read(qint64 offset, qint64 length)
    {
        if (offset < 0 || length < 0 || offset > m_file.size() || length > m_file.size() - offset
            || !m_file.seek(offset))
            return {};
        return m_file.read(length);
    }

    QFile m_file;
    QByteArray m_directory;
    bool m_valid = false;
};

// The glyph a cmap subtable of format 4 or 12 gives a character, 0 when none.
quint32 GlyphOf(const QByteArray &cmap, qint64 sub, quint32 code)
{
    const quint16 format = U16(cmap, sub);
    if (format == 4) {
        const quint16 segments = U16(cmap, sub + 6) / 2;
        const qint64 ends = sub + 14;
        // The extra 2 skips a padding word after the end codes. With 2 segments the four arrays
        // start at sub + 14, 20, 24 and 28.
        const qint64 starts = ends + 2 * segments + 2;
        const qint64 deltas = starts + 2 * segments;
        const qint64 ranges = deltas + 2 * segments;
        if (ranges + 2 * segments > cmap.size())
            return 0;
        for (quint16 s = 0; s < segments; ++s) {
            // Segments are sorted by end code, so the first one ending at or after code is the
            // only candidate; if it starts later, the character has no glyph.
            if (code > U16(cmap, ends + 2 * s))
                continue;
            const quint16 start = U16(cmap, starts + 2 * s);
            if (code < start)
                return 0;
            const quint16 delta = U16(cmap, deltas + 2 * s);
            const quint16 range = U16(cmap, ranges + 2 * s);
            // The sum wraps at 16 bits: code 0x41 with delta 0xFFE3 gives 0x10024, cut to glyph
            // 36.
            if (range == 0)
                return quint16(code + delta);
            // range is a byte distance from its own slot in the ranges array, which is why the
            // slot's position is part of the sum.
            const qint64 at = ranges + 2 * s + range + 2 * qint64(code - start);
            const quint16 glyph = U16(cmap, at);
            return glyph ? quint16(glyph + delta) : 0;
        }
        return 0;
    }
    if (format == 12) {
        const quint32 groups = U32(cmap, sub + 12);
        if (qint64(groups) * 12 > cmap.size() - sub - 16)
            return 0;
        for (quint32 g = 0; g < groups; ++g) {
            const qint64 at = sub + 16 + qint64(g) * 12;
            const quint32 first = U32(cmap, at);
            const quint32 last = U32(cmap, at + 4);
            // A group numbers its glyphs consecutively: if 0x41 to 0x5A start at glyph 36, 0x43
            // gives 36 + 2 = 38.
            if (code >= first && code <= last)
                return U32(cmap, at + 8) + (code - first);
        }
    }
    return 0;
}

// The Unicode subtable: (3,10) or (0,4+) for format 12, else (3,1) or (0,x).
qint64 UnicodeSubtable(const QByteArray &cmap)
{
    const quint16 count = U16(cmap, 2);
    qint64 best = -1;
    int bestRank = 0;
    for (quint16 k = 0; k < count; ++k) {
        const qint64 record = 4 + qint64(k) * 8;
        if (record + 8 > cmap.size())
            break;
        const quint16 platform = U16(cmap, record);
        const quint16 encoding = U16(cmap, record + 2);
        const qint64 offset = U32(cmap, record + 4);
        if (offset >= cmap.size())
            continue;
        const quint16 format = U16(cmap, offset);
        if (format != 4 && format != 12)
            continue;
        const int rank = (platform == 3 && encoding == 10) || (platform == 0 && format == 12) ? 2
            : (platform == 3 && encoding == 1) || platform == 0                               ? 1
                                                                                              : 0;
        // Strictly greater, so the first of equally ranked subtables stays chosen, and rank 0 is
        // not taken at all.
        if (rank > bestRank) {
            best = offset;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

std::optional<FixedPitch> ReadFixedPitch(const QString &path, int faceIndex)
{
    if (path.isEmpty())
        return std::nullopt;
    // Fontconfig keeps a variable font's instance number in the upper 16 bits of an index; 0x20001
    // means face 1.
    Face face(path, faceIndex & 0xFFFF);
    if (!face.isValid())
        return std::nullopt;
    FixedPitch pitch;
    const QByteArray post = face.table(Tag("post"));
    if (post.size() >= 16)
        pitch.declared = U32(post, 12) != 0;

    const QByteArray cmap = face.table(Tag("cmap"));
    const QByteArray hhea = face.table(Tag("hhea"));
    const QByteArray hmtx = face.table(Tag("hmtx"));
    const qint64 sub = UnicodeSubtable(cmap);
    const quint16 metrics = U16(hhea, 34);
    // Without usable metrics the result still carries what post declared, unlike the nullopt for
    // an unreadable face.
    if (sub < 0 || hhea.size() < 36 || metrics == 0 || hmtx.size() < qint64(metrics) * 4)
        return pitch;
    int advance = -1;
    bool equal = true;
    int mapped = 0;
    for (char32_t code = 0x21; code <= 0x7E && equal; ++code) {
        const quint32 glyph = GlyphOf(cmap, sub, code);
        if (glyph == 0)
            continue;
        ++mapped;
        // Glyphs past the last metric share its advance.
        const int own = U16(hmtx, qint64(std::min<quint32>(glyph, metrics - 1u)) * 4);
        if (advance < 0)
            advance = own;
        // The first mapped character sets the advance to match. A zero advance fails too, and the
        // first failure ends the loop.
        equal = own == advance && own > 0;
    }
    // The letters and digits at least, or there is nothing to compare.
    pitch.equalAdvances = equal && mapped >= 62;
    return pitch;
}

} // namespace Tovi
