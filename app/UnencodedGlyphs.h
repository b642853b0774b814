#pragma once

#include "GlyphMapModel.h"

#include <vector>

class QRawFont;

namespace Glyphmere {

// The glyphs of face that none of characters maps to, by index, each with
// its name from the face's post table where it has one. Glyph 0 (what a
// missing character shows) is left out.
std::vector<GlyphMapModel::Glyph> UnencodedGlyphs(const QRawFont &face,
                                                  const std::vector<char32_t> &characters);

} // namespace Glyphmere
