#include "DisplayCheck.h"

namespace Glyphmere {

// Systems whose window system is always there.
bool displayReachable(int, char *[]) { return true; }

} // namespace Glyphmere
