// For a platform without a font enumeration of its own yet: no factory is
// registered, so the catalogue stays empty and the program still runs.
#include "Tovi.FontList.Platform.h"

namespace Tovi {

void RegisterFontListFactory()
{
}

} // namespace Tovi
