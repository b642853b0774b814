#pragma once

#include "Tovi.FontList.Default.h"

#include <cstdint>

namespace Tovi {

// What the Windows family enumeration reports for one family and
// character set, in the sizes of its fixed-length fields. A field may fill
// its whole array with no terminating zero.
struct TWinFontRecord
{
    std::uint32_t FontType = 0;
    std::uint8_t PitchAndFamily = 0;
    char16_t FaceName[32] = {};
    char16_t FullName[64] = {};
    char16_t Script[32] = {};
};

constexpr std::uint32_t RASTER_FONTTYPE_VALUE = 1;

// The text of a fixed-length field: up to the first zero, or all of it.
QString WinFixedString(const char16_t *iField, int iCapacity);

// The property the enumeration callback makes of one report, or null when
// the report is skipped (raster fonts; "@" and "$" families).
std::unique_ptr<TFontProperty> FontPropertyFromWinRecord(const TWinFontRecord &iRecord);

// The callback's whole step: adds the report's property to iList and
// returns 1 so that the enumeration goes on.
int AddWinFontRecord(const TWinFontRecord &iRecord, TFontPropertyList &iList);

} // namespace Tovi
