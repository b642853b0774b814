#pragma once

#include <optional>

namespace Glyphmere {

// Whether the window system Qt is going to pick, from the environment and
// the -platform and -display options as Qt reads them, can be reached.
// Qt itself aborts when none can. Platforms that need no display server
// (offscreen, ...) count as reachable; Qt checks them itself.
// One file per system (uDisplayProbe.*.cpp).
bool displayReachable(int argc, char *argv[]);

// When no display can be reached: prints one line saying so, in the user's
// language, and returns the exit status; nothing otherwise. Runs before the
// application object and the catalogue exist.
std::optional<int> handleNoDisplay(int argc, char *argv[]);

} // namespace Glyphmere
