#include "uDisplayCheck.h"

namespace Glyphmere {

// Systems whose window system is always there.
bool DisplayReachable(int, char *[]) { return true; }

} // namespace Glyphmere
