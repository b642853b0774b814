#pragma once

#include <string_view>

namespace Tovi {

// The catalogue's display-name order: negative, zero or positive. Only a to
// z fold (to A to Z); everything else compares by UTF-16 code unit, and a
// prefix sorts first. Free of Qt so that the Windows layer sorts the same way.
int compareFontNames(std::u16string_view left, std::u16string_view right);

// The folding that order applies to one code unit: names folded this way
// compare by plain code unit order as CompareFontNames compares them.
constexpr char16_t foldForOrder(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

} // namespace Tovi
