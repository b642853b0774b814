#include "Tovi.FontList.WinRecord.h"

#include "Tovi.FontList.NameOrder.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tovi {

std::u16string WinFixedString(const char16_t *iField, std::size_t iCapacity)
{
    std::size_t length = 0;
    while (length < iCapacity && iField[length] != 0)
        ++length;
    return std::u16string(iField, length);
}

std::optional<TWinFontFamily> WinFontFamilyFromRecord(const TWinFontRecord &iRecord)
{
    if (iRecord.FontType == RASTER_FONTTYPE_VALUE)
        return std::nullopt;
    TWinFontFamily family;
    family.FaceName = WinFixedString(iRecord.FaceName, std::size(iRecord.FaceName));
    if (!family.FaceName.empty() && (family.FaceName.front() == u'@' || family.FaceName.front() == u'$'))
        return std::nullopt;
    family.FullName = WinFixedString(iRecord.FullName, std::size(iRecord.FullName));
    const std::u16string script = WinFixedString(iRecord.Script, std::size(iRecord.Script));
    family.IsJapanese = iRecord.CharSet == SHIFTJIS_CHARSET_VALUE
                        || script.find(u"日本") != std::u16string::npos;
    family.IsMonoSpace = (iRecord.PitchAndFamily & FIXED_PITCH_BIT) != 0;
    return family;
}

void TWinFontFamilies::Add(const TWinFontRecord &iRecord)
{
    std::optional<TWinFontFamily> family = WinFontFamilyFromRecord(iRecord);
    if (!family)
        return;
    const auto [found, isNew] = FIndexOfFullName.try_emplace(family->FullName, FFamilies.size());
    if (isNew)
        FFamilies.push_back(std::move(*family));
    else if (family->IsJapanese)
        FFamilies[found->second].IsJapanese = true;
}

void TWinFontFamilies::Sort()
{
    std::sort(FFamilies.begin(), FFamilies.end(),
              [](const TWinFontFamily &a, const TWinFontFamily &b) {
                  return CompareFontNames(a.FaceName, b.FaceName) < 0;
              });
    FIndexOfFullName.clear();
    for (std::size_t k = 0; k < FFamilies.size(); ++k)
        FIndexOfFullName.emplace(FFamilies[k].FullName, k);
}

std::vector<TWinFontFamily> TWinFontFamilies::TakeFamilies()
{
    FIndexOfFullName.clear();
    return std::exchange(FFamilies, {});
}

} // namespace Tovi
