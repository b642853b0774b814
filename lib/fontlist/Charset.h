#pragma once

#include <QString>

#include <vector>

namespace Tovi {

// The characters one face of an installed family maps, ascending, as the
// platform's font configuration knows them (read from its cache, no font
// file opened). The face is the family's nearest to weight (OpenType
// scale, 400 regular, 700 bold) and italic. Empty when the family is not
// installed or the platform cannot tell.
std::vector<char32_t> FaceCharacters(const QString &family, int weight, bool italic);
// The characters of the face at index (a collection's place) in the file,
// as the cache knows the file under that path.
std::vector<char32_t> fileFaceCharacters(const QString &file, int index);

} // namespace Tovi
