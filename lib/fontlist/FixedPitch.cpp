/*
 * Judges from a font file's own tables whether a face is fixed pitch. readFixedPitch takes the
 * flag from post, then has unicodeSubtable choose a character map, glyphOf turn printable ASCII
 * into glyphs, and compares their advances in hmtx. The two answers are independent: when the
 * tables for the comparison are missing or too short, the declared flag is still returned.
 */
#include "FixedPitch.h"
#include "SfntFile.h"
#include "SfntTags.h"

#include <algorithm>

namespace Tovi {

namespace {

// Larger tables than these are not read: a cmap or hmtx of a real font is
// far smaller, and a claimed size is only a claim.
constexpr qint64 kMaxTable = 16 * 1024 * 1024;

// The glyph a cmap subtable of format 4 or 12 gives a character, 0 when none.
quint32 glyphOf(SfntView cmap, qint64 sub, quint32 code)
{
    const quint16 format = cmap.u16(sub);
    if (format == 4) {
        // The field holds twice the segment count.
        const quint16 segments = cmap.u16(sub + 6) / 2;
        const qint64 ends = sub + 14;
        // The extra 2 skips the reserved field between the end and start codes.
        const qint64 starts = ends + 2 * segments + 2;
        const qint64 deltas = starts + 2 * segments;
        const qint64 ranges = deltas + 2 * segments;
        if (ranges + 2 * segments > cmap.size())
            return 0;
        for (quint16 s = 0; s < segments; ++s) {
            // Segments are sorted by end code, so the first one that ends at or after the
            // character is the only one that can hold it.
            if (code > cmap.u16(ends + 2 * s))
                continue;
            const quint16 start = cmap.u16(starts + 2 * s);
            if (code < start)
                return 0;
            const quint16 delta = cmap.u16(deltas + 2 * s);
            const quint16 range = cmap.u16(ranges + 2 * s);
            // The sum wraps at 16 bits: code 65 with delta 65508 gives 65573 - 65536 = glyph 37.
            if (range == 0)
                return quint16(code + delta);
            // The range offset counts from its own slot in the array. With s = 2, range = 8 and a
            // code 3 past start, the glyph is at ranges + 4 + 8 + 6.
            const qint64 at = ranges + 2 * s + range + 2 * qint64(code - start);
            const quint16 glyph = cmap.u16(at);
            return glyph ? quint16(glyph + delta) : 0;
        }
        return 0;
    }
    if (format == 12) {
        const quint32 groups = cmap.u32(sub + 12);
        // Multiplied in 64 bits, so a huge claimed count cannot wrap and pass the check.
        if (qint64(groups) * 12 > cmap.size() - sub - 16)
            return 0;
        for (quint32 g = 0; g < groups; ++g) {
            const qint64 at = sub + 16 + qint64(g) * 12;
            const quint32 first = cmap.u32(at);
            const quint32 last = cmap.u32(at + 4);
            // Glyphs run on within a group: one from 0x20 starting at glyph 3 gives 0x41 glyph 3 +
            // 33 = 36.
            if (code >= first && code <= last)
                return cmap.u32(at + 8) + (code - first);
        }
    }
    return 0;
}

// The Unicode subtable: (3,10) or (0,4+) for format 12, else (3,1) or (0,x).
qint64 unicodeSubtable(SfntView cmap)
{
    const quint16 count = cmap.u16(2);
    qint64 best = -1;
    int bestRank = 0;
    for (quint16 k = 0; k < count; ++k) {
        const qint64 record = 4 + qint64(k) * 8;
        if (record + 8 > cmap.size())
            break;
        const quint16 platform = cmap.u16(record);
        const quint16 encoding = cmap.u16(record + 2);
        const qint64 offset = cmap.u32(record + 4);
        if (offset >= cmap.size())
            continue;
        const quint16 format = cmap.u16(offset);
        if (format != 4 && format != 12)
            continue;
        const int rank = (platform == 3 && encoding == 10) || (platform == 0 && format == 12) ? 2
            : (platform == 3 && encoding == 1) || platform == 0                               ? 1
                                                                                              : 0;
        // Rank 0 is never chosen, and the first of equal rank stays. The result is -1 when nothing
        // fits.
        if (rank > bestRank) {
            best = offset;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

std::optional<FixedPitch> readFixedPitch(const QString &path, int faceIndex)
{
    if (path.isEmpty())
        return std::nullopt;
    SfntFile face(path, faceIndex & 0xFFFF);
    if (!face.isValid())
        return std::nullopt;
    FixedPitch pitch;
    const SfntView post = face.table(sfntTag('p', 'o', 's', 't'), kMaxTable);
    if (post.size() >= 16)
        pitch.declared = post.u32(12) != 0;

    const SfntView cmap = face.table(sfntTag('c', 'm', 'a', 'p'), kMaxTable);
    const SfntView hhea = face.table(sfntTag('h', 'h', 'e', 'a'), kMaxTable);
    const SfntView hmtx = face.table(sfntTag('h', 'm', 't', 'x'), kMaxTable);
    const qint64 sub = unicodeSubtable(cmap);
    const quint16 metrics = hhea.u16(34);
    // Each full metric takes 4 bytes, the advance first, so this check covers every advance read
    // below.
    if (sub < 0 || hhea.size() < 36 || metrics == 0 || hmtx.size() < qint64(metrics) * 4)
        return pitch;
    int advance = -1;
    bool equal = true;
    int mapped = 0;
    // Starts after the space and stops at the first differing advance. A zero advance also ends
    // it, even on the first glyph.
    for (char32_t code = 0x21; code <= 0x7E && equal; ++code) {
        const quint32 glyph = glyphOf(cmap, sub, code);
        if (glyph == 0)
            continue;
        ++mapped;
        // Glyphs past the last metric share its advance.
        const int own = hmtx.u16(qint64(std::min<quint32>(glyph, metrics - 1u)) * 4);
        if (advance < 0)
            advance = own;
        equal = own == advance && own > 0;
    }
    // The letters and digits at least, or there is nothing to compare.
    pitch.equalAdvances = equal && mapped >= 62;
    return pitch;
}

} // namespace Tovi
