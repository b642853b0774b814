#include "Tovi.Platform.Services.h"

namespace Tovi {

TPlatformServices &TPlatformServices::Current()
{
    static TPlatformServices instance;
    return instance;
}

void TPlatformServices::AddPlatformService(const QString &iIID, std::shared_ptr<IInterface> iService)
{
    if (!iService)
        return;
    // A later registration under a taken ID is ignored, like the first one wins.
    if (FServices.contains(iIID))
        return;
    FServices.insert(iIID, std::move(iService));
}

void TPlatformServices::RemovePlatformService(const QString &iIID)
{
    FServices.remove(iIID);
}

bool TPlatformServices::SupportsPlatformService(const QString &iIID) const
{
    return FServices.contains(iIID);
}

std::shared_ptr<IInterface> TPlatformServices::GetPlatformService(const QString &iIID) const
{
    return FServices.value(iIID);
}

} // namespace Tovi
