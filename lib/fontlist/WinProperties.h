#pragma once

#include "Tovi.FontList.Default.h"
#include "WinRecord.h"

#include <vector>

namespace Tovi {

// The property the catalogue keeps for one enumerated family, with the
// default labels.
std::unique_ptr<TFontProperty> fontPropertyFromWinFamily(const WinFontFamily &family);

// Adds one property per family to list (through Add, so a listed RealName
// keeps its entry).
void addWinFontFamilies(const std::vector<WinFontFamily> &families, TFontPropertyList &list);

} // namespace Tovi
