#pragma once

#include "Tovi.FontList.Default.h"
#include "Tovi.FontList.WinRecord.h"

#include <vector>

namespace Tovi {

// The property the catalogue keeps for one enumerated family, with the
// default labels.
std::unique_ptr<TFontProperty> FontPropertyFromWinFamily(const TWinFontFamily &family);

// Adds one property per family to list (through Add, so a listed RealName
// keeps its entry).
void AddWinFontFamilies(const std::vector<TWinFontFamily> &families, TFontPropertyList &list);

} // namespace Tovi
