/*
 * Reports no characters for any face, whatever is asked.
 */
#include "Charset.h"

namespace Tovi {

std::vector<char32_t> FaceCharacters(const QString &, int, bool) { return {}; }
std::vector<char32_t> fileFaceCharacters(const QString &, int) { return {}; }

} // namespace Tovi
