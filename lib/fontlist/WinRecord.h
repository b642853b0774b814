#pragma once

// The Windows enumeration's rules, in plain C++ (no Qt, no Win32), so that
// they build and run the same everywhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tovi {

// What the Windows family enumeration reports for one family and
// character set, in the sizes of its fixed-length fields. A field may fill
// its whole array with no terminating zero.
struct WinFontRecord
{
    std::uint32_t FontType = 0;
    std::uint8_t CharSet = 0;
    std::uint8_t PitchAndFamily = 0;
    char16_t FaceName[32] = {};
    char16_t FullName[64] = {};
    char16_t Script[32] = {};
};

constexpr std::uint32_t RASTER_FONTTYPE_VALUE = 1;
constexpr std::uint8_t SHIFTJIS_CHARSET_VALUE = 128;
constexpr std::uint8_t FIXED_PITCH_BIT = 0x01;

// One family as the catalogue takes it from the enumeration.
struct WinFontFamily
{
    std::u16string FaceName;
    std::u16string FullName;
    bool IsMonoSpace = false;
    bool IsJapanese = false;
};

// The text of a fixed-length field: up to the first zero, or all of it.
std::u16string winFixedString(const char16_t *field, std::size_t capacity);

// The family one report stands for, or nothing when the report is skipped
// (raster fonts; "@" and "$" families).
std::optional<WinFontFamily> winFontFamilyFromRecord(const WinFontRecord &record);

// The families of a whole enumeration, one per full name. A family comes
// once per character set it supports: its names and pitch are those of its
// first report, and it is Japanese when any report says so, since script
// names follow the interface language and only the Japanese character set's
// own report may tell.
class WinFontFamilies
{
public:
    void Add(const WinFontRecord &record);
    // Orders by face name the way the catalogue does.
    void Sort();

    const std::vector<WinFontFamily> &Families() const { return m_families; }
    std::vector<WinFontFamily> takeFamilies();

private:
    std::vector<WinFontFamily> m_families;
    std::unordered_map<std::u16string, std::size_t> m_indexOfFullName;
};

} // namespace Tovi
