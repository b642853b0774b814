// Glyph names from any bytes as a post table: one entry per glyph, every
// name printable ASCII, and a table that reads whole reads the same cut
// anywhere after its name indexes, up to the names it lost.

#include "FuzzSupport.h"

#include "PostNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    const int glyphCount = int(std::int16_t(input.u16()));
    const QByteArray post = input.rest();
    const std::vector<QString> names = Tovi::postGlyphNames(post, glyphCount);
    FUZZ_CHECK(names.size() == std::size_t(std::max(glyphCount, 0)));
    for (const QString &name : names)
        for (const QChar c : name)
            FUZZ_CHECK(c.unicode() > 0x20 && c.unicode() < 0x7F);
    // Cutting the table's end only takes names away.
    const std::vector<QString> cut = Tovi::postGlyphNames(post.left(post.size() / 2), glyphCount);
    FUZZ_CHECK(cut.size() == names.size());
    for (std::size_t k = 0; k < cut.size(); ++k)
        FUZZ_CHECK(cut[k].isEmpty() || cut[k] == names[k]);
    FUZZ_CHECK(Tovi::maxpGlyphCount(post) >= 0);
    return 0;
}
