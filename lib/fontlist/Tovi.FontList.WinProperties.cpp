#include "Tovi.FontList.WinProperties.h"

namespace Tovi {

std::unique_ptr<TFontProperty> FontPropertyFromWinFamily(const TWinFontFamily &iFamily)
{
    return std::make_unique<TFontProperty>(QString::fromStdU16String(iFamily.FaceName),
                                           QString::fromStdU16String(iFamily.FullName),
                                           iFamily.IsMonoSpace, iFamily.IsJapanese,
                                           DefaultMonospaceStr(), DefaultJapaneseStr());
}

void AddWinFontFamilies(const std::vector<TWinFontFamily> &iFamilies, TFontPropertyList &iList)
{
    for (const TWinFontFamily &family : iFamilies)
        iList.Add(FontPropertyFromWinFamily(family));
}

} // namespace Tovi
