#include "PostNames.h"
#include "SfntView.h"

namespace Tovi {

namespace {

constexpr qsizetype kHeaderSize = 32;
constexpr quint32 kVersion2 = 0x00020000;
// Indexes below this one are the standard Macintosh names.
constexpr int kStandardNames = 258;

} // namespace

int maxpGlyphCount(QByteArrayView maxp) { return maxp.size() < 6 ? 0 : SfntView(maxp).u16(4); }

std::vector<QString> postGlyphNames(QByteArrayView post, int glyphCount)
{
    std::vector<QString> names(size_t(std::max(glyphCount, 0)));
    const SfntView table(post);
    if (names.empty() || post.size() < kHeaderSize + 2 || table.u32(0) != kVersion2)
        return names;
    const int count = table.u16(kHeaderSize);
    const qsizetype indexes = kHeaderSize + 2;
    if (post.size() < indexes + 2 * qsizetype(count))
        return names;

    // The table's own names, Pascal strings one after another.
    std::vector<QByteArrayView> strings;
    for (qsizetype at = indexes + 2 * qsizetype(count); at < post.size();) {
        const qsizetype length = quint8(post[at]);
        if (length > post.size() - at - 1)
            break;
        strings.push_back(post.sliced(at + 1, length));
        at += 1 + length;
    }

    const int named = std::min(count, glyphCount);
    for (int glyph = 0; glyph < named; ++glyph) {
        const int index = table.u16(indexes + 2 * glyph);
        if (index == 0 && glyph == 0)
            names[0] = QStringLiteral(".notdef");
        if (index < kStandardNames)
            continue;
        const size_t own = size_t(index - kStandardNames);
        if (own >= strings.size())
            continue;
        // Names are printable ASCII by the format; any other byte is
        // untrusted and shown as a question mark.
        QString name;
        name.reserve(strings[own].size());
        for (const char c : strings[own])
            name.append(c > 0x20 && c < 0x7F ? QLatin1Char(c) : QLatin1Char('?'));
        names[size_t(glyph)] = name;
    }
    return names;
}

} // namespace Tovi
