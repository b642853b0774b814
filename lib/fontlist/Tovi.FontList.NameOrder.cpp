/*
 * Walks both names in step and lets length decide only when their shared part is equal.
 */
#include "Tovi.FontList.NameOrder.h"

#include <algorithm>

namespace Tovi {

int CompareFontNames(std::u16string_view iLeft, std::u16string_view iRight)
{
    const std::size_t n = std::min(iLeft.size(), iRight.size());
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t a = FoldForOrder(iLeft[k]);
        const char16_t b = FoldForOrder(iRight[k]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (iLeft.size() == iRight.size())
        return 0;
    // "Arial" (5) ties with "Arial Black" (11) for five units, giving -1.
    return iLeft.size() < iRight.size() ? -1 : 1;
}

} // namespace Tovi
