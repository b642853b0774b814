#include "Startup.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "Tovi.LimitSize.Platform.h"
#include "Tovi.Platform.Clipboard.h"

namespace Glyphmere {

Startup::Catalogue::Catalogue()
{
    Tovi::RegisterLimitSizeFactory();
    Tovi::RegisterFontListFactory();
    Tovi::InitializeFontList();
}

Startup::Catalogue::~Catalogue()
{
    Tovi::FinalizeFontList();
}

Startup::Startup(int &argc, char **argv)
    : m_application(std::make_unique<QApplication>(argc, argv))
{
    // The clipboard needs the application object.
    Tovi::RegisterClipboardService();
}

Startup::~Startup()
{
    // A load still running ends here rather than outliving the windows.
    Tovi::StopLoads();
    m_application.reset();
}

} // namespace Glyphmere
