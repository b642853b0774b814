// The glyph count of any file: what a plain in-memory reading of the sfnt
// directory and 'maxp' gives, and nothing else.

#include "FuzzSupport.h"
#include "SfntReference.h"

#include "GlyphCount.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fuzz::MemoryFile file;
    Fuzz::Input input(data, size);
    // Mostly the first faces; now and then a named instance or a negative index.
    const std::uint8_t pick = input.byte();
    int faceIndex = pick & 0x0F;
    if (pick & 0x40)
        faceIndex |= int(pick) << 16;
    if (pick == 0xFF)
        faceIndex = -1;
    const QByteArray bytes = input.rest();
    file.write(bytes);
    FUZZ_CHECK(Tovi::readGlyphCount(file.path(), faceIndex)
               == Fuzz::sfntGlyphCount(bytes, faceIndex));
    return 0;
}
