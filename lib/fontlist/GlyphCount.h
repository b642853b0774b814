#pragma once

#include <QString>

#include <optional>

namespace Tovi {

// The number of glyphs of one face of an sfnt file (TrueType, OpenType/CFF,
// or a collection of either), from its 'maxp' table. Reads a few hundred bytes
// of the file; nothing for a file that is not sfnt, is cut short or does
// not add up. Opens the file, so never call it on the window's thread.
// faceIndex is the face's index as fontconfig gives it; the upper bits
// (a variable font's named instance) are ignored.
std::optional<int> readGlyphCount(const QString &path, int faceIndex);

} // namespace Tovi
