#pragma once

// The Win32 family enumeration, in plain C++ with no Qt: Windows only.

#include "WinRecord.h"

#include <functional>
#include <vector>

namespace Tovi {

using WinFontRecordSink = std::function<void(const WinFontRecord &)>;

// Hands every report of EnumFontFamiliesExW (every family and character
// set, nothing skipped) to sink, in the system's order. The screen's
// device context is given back on every path; an exception thrown by
// sink ends the enumeration and reaches the caller afterwards.
void enumWinFontRecords(const WinFontRecordSink &sink);

// The system's families by the catalogue's rules, one per full name,
// sorted by face name.
std::vector<WinFontFamily> getWinFontFamilies();

} // namespace Tovi
