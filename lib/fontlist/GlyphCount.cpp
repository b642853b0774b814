#include "GlyphCount.h"
#include "SfntFile.h"
#include "SfntTags.h"

namespace Tovi {

namespace {

constexpr quint32 kMaxp = sfntTag('m', 'a', 'x', 'p');
// Version 1.0 of maxp is 32 bytes; a longer one is garbage.
constexpr qint64 kMaxMaxp = 64 * 1024;

} // namespace

std::optional<int> readGlyphCount(const QString &path, int faceIndex)
{
    if (path.isEmpty() || faceIndex < 0)
        return std::nullopt;
    SfntFile face(path, faceIndex & 0xFFFF);
    const SfntView maxp = face.table(kMaxp, kMaxMaxp);
    // version (4 bytes) then numGlyphs (2).
    if (maxp.size() < 6)
        return std::nullopt;
    const quint32 version = maxp.u32(0);
    if (version != 0x00005000 && version != 0x00010000)
        return std::nullopt;
    const quint16 numGlyphs = maxp.u16(4);
    // Every face has at least .notdef.
    if (numGlyphs == 0)
        return std::nullopt;
    return int(numGlyphs);
}

} // namespace Tovi
