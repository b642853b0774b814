#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace Tovi {

// The glyph count a face's 'maxp' table gives; 0 when it is cut short.
int maxpGlyphCount(QByteArrayView maxp);

// The names a face's 'post' table (version 2) gives its glyphs, one per
// glyph up to glyphCount, empty where it gives none: the names it spells
// out itself, and ".notdef" for glyph 0. The standard Macintosh names
// (a glyph of a character, mostly) are left out, and so is everything
// of a table that is cut short or of another version.
std::vector<QString> postGlyphNames(QByteArrayView post, int glyphCount);

} // namespace Tovi
