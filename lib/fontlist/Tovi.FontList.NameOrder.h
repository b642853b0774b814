#pragma once

#include <string_view>

namespace Tovi {

// The catalogue's display-name order: negative, zero or positive. Only a to
// z fold (to A to Z); everything else compares by UTF-16 code unit, and a
// prefix sorts first. Free of Qt so that the Windows layer sorts the same way.
int CompareFontNames(std::u16string_view iLeft, std::u16string_view iRight);

} // namespace Tovi
