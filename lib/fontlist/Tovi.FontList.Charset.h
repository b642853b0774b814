#pragma once

#include <QString>

#include <vector>

namespace Tovi {

// The characters one face of an installed family maps, ascending, as the
// platform's font configuration knows them (read from its cache, no font
// file opened). The face is the family's nearest to iWeight (OpenType
// scale, 400 regular, 700 bold) and iItalic. Empty when the family is not
// installed or the platform cannot tell.
std::vector<char32_t> FaceCharacters(const QString &iFamily, int iWeight, bool iItalic);

} // namespace Tovi
