/*
 * Reduces raw enumeration reports to one family per full name. Each report is filtered and decoded
 * first, then either appended or merged into the family already held. A map from full name to
 * vector position finds that family, so the map must change whenever positions do.
 */
#include "WinRecord.h"

#include "NameOrder.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tovi {

std::u16string winFixedString(const char16_t *field, std::size_t capacity)
{
    std::size_t length = 0;
    // The bound is tested first, so a full 32-unit FaceName stops at 32 without reading field[32].
    while (length < capacity && field[length] != 0)
        ++length;
    return std::u16string(field, length);
}

std::optional<WinFontFamily> winFontFamilyFromRecord(const WinFontRecord &record)
{
    if (record.FontType == RASTER_FONTTYPE_VALUE)
        return std::nullopt;
    WinFontFamily family;
    family.FaceName = winFixedString(record.FaceName, std::size(record.FaceName));
    // front() needs a non-empty string, hence the first test.
    if (!family.FaceName.empty()
        && (family.FaceName.front() == u'@' || family.FaceName.front() == u'$'))
        return std::nullopt;
    family.FullName = winFixedString(record.FullName, std::size(record.FullName));
    const std::u16string script = winFixedString(record.Script, std::size(record.Script));
    family.IsJapanese = record.CharSet == SHIFTJIS_CHARSET_VALUE
        || script.find(u"日本") != std::u16string::npos;
    family.IsMonoSpace = (record.PitchAndFamily & FIXED_PITCH_BIT) != 0;
    return family;
}

void WinFontFamilies::Add(const WinFontRecord &record)
{
    std::optional<WinFontFamily> family = winFontFamilyFromRecord(record);
    if (!family)
        return;
    // The size before push_back is the new family's position: with three families held, the fourth
    // gets 3. The key is copied, so the name is still intact for the move below.
    const auto [found, isNew] = m_indexOfFullName.try_emplace(family->FullName, m_families.size());
    if (isNew)
        m_families.push_back(std::move(*family));
    else if (family->IsJapanese)
        m_families[found->second].IsJapanese = true;
}

void WinFontFamilies::Sort()
{
    std::sort(m_families.begin(), m_families.end(),
              [](const WinFontFamily &a, const WinFontFamily &b) {
                  return compareFontNames(a.FaceName, b.FaceName) < 0;
              });
    // Sorting moved the families, so the old positions would make a later Add mark the wrong one.
    m_indexOfFullName.clear();
    for (std::size_t k = 0; k < m_families.size(); ++k)
        m_indexOfFullName.emplace(m_families[k].FullName, k);
}

std::vector<WinFontFamily> WinFontFamilies::takeFamilies()
{
    m_indexOfFullName.clear();
    return std::exchange(m_families, {});
}

} // namespace Tovi
