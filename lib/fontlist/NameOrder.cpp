/*
 * Compares two names by folded code units: the first difference decides, otherwise the shorter
 * sorts first, so "ab" comes before "ABC" and equals "AB".
 */
#include "NameOrder.h"

#include <algorithm>

namespace Tovi {

int compareFontNames(std::u16string_view left, std::u16string_view right)
{
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t a = foldForOrder(left[k]);
        const char16_t b = foldForOrder(right[k]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

} // namespace Tovi
