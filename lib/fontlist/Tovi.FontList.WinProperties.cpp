/*
 * Turns enumerated families into catalogue properties, converting the UTF-16 names to QString,
 * carrying over both flags and adding them to the list in the order given.
 */
#include "Tovi.FontList.WinProperties.h"

namespace Tovi {

std::unique_ptr<TFontProperty> FontPropertyFromWinFamily(const TWinFontFamily &family)
{
    return std::make_unique<TFontProperty>(
        QString::fromStdU16String(family.FaceName), QString::fromStdU16String(family.FullName),
        family.IsMonoSpace, family.IsJapanese, DefaultMonospaceStr(), DefaultJapaneseStr());
}

void AddWinFontFamilies(const std::vector<TWinFontFamily> &families, TFontPropertyList &list)
{
    for (const TWinFontFamily &family : families)
        list.Add(FontPropertyFromWinFamily(family));
}

} // namespace Tovi
