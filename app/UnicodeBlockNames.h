#pragma once

#include <vector>

namespace Glyphmere::UnicodeNames {

// Every block's name as the Unicode Character Database writes it
// ("Latin-1 Supplement", "Greek and Coptic"), in code order.
const std::vector<const char *> &unicodeBlockNames();

} // namespace Glyphmere::UnicodeNames
