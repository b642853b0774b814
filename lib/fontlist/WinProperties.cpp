/*
 * Turns enumerated families into catalogue properties: the UTF-16 names become QStrings, the two
 * flags pass through unchanged, and families are added in the order received.
 */
#include "WinProperties.h"

namespace Tovi {

std::unique_ptr<TFontProperty> fontPropertyFromWinFamily(const WinFontFamily &family)
{
    return std::make_unique<TFontProperty>(
        QString::fromStdU16String(family.FaceName), QString::fromStdU16String(family.FullName),
        family.IsMonoSpace, family.IsJapanese, defaultMonospaceStr(), defaultJapaneseStr());
}

void addWinFontFamilies(const std::vector<WinFontFamily> &families, TFontPropertyList &list)
{
    for (const WinFontFamily &family : families)
        list.Add(fontPropertyFromWinFamily(family));
}

} // namespace Tovi
