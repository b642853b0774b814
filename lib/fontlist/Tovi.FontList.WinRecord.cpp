/*
 * Decides which enumeration reports count and merges those with the same full name into one
 * family. Add filters and converts a record, then looks its full name up in an index of positions
 * in FFamilies, which has to stay in step with that vector.
 */
#include "Tovi.FontList.WinRecord.h"

#include "Tovi.FontList.NameOrder.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tovi {

std::u16string WinFixedString(const char16_t *field, std::size_t capacity)
{
    std::size_t length = 0;
    while (length < capacity && field[length] != 0)
        ++length;
    return std::u16string(field, length);
}

std::optional<TWinFontFamily> WinFontFamilyFromRecord(const TWinFontRecord &record)
{
    if (record.FontType == RASTER_FONTTYPE_VALUE)
        return std::nullopt;
    TWinFontFamily family;
    family.FaceName = WinFixedString(record.FaceName, std::size(record.FaceName));
    if (!family.FaceName.empty()
        && (family.FaceName.front() == u'@' || family.FaceName.front() == u'$'))
        return std::nullopt;
    family.FullName = WinFixedString(record.FullName, std::size(record.FullName));
    const std::u16string script = WinFixedString(record.Script, std::size(record.Script));
    // Either sign is enough: the character set, or a script name such as "日本語".
    family.IsJapanese = record.CharSet == SHIFTJIS_CHARSET_VALUE
        || script.find(u"日本") != std::u16string::npos;
    family.IsMonoSpace = (record.PitchAndFamily & FIXED_PITCH_BIT) != 0;
    return family;
}

void TWinFontFamilies::Add(const TWinFontRecord &record)
{
    std::optional<TWinFontFamily> family = WinFontFamilyFromRecord(record);
    if (!family)
        return;
    // The size before push_back is the position a new family will get. For a known name nothing is
    // inserted, and found leads to the earlier entry.
    const auto [found, isNew] = FIndexOfFullName.try_emplace(family->FullName, FFamilies.size());
    if (isNew)
        FFamilies.push_back(std::move(*family));
    else if (family->IsJapanese)
        FFamilies[found->second].IsJapanese = true;
}

void TWinFontFamilies::Sort()
{
    // Names that differ only in the case of a to z compare equal and may come out in either order.
    std::sort(FFamilies.begin(), FFamilies.end(),
              [](const TWinFontFamily &a, const TWinFontFamily &b) {
                  return CompareFontNames(a.FaceName, b.FaceName) < 0;
              });
    // Sorting moves the families, so old positions would let a later Add mark the wrong one as
    // Japanese.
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
