#include "Tovi.Platform.Services.h"

namespace Tovi {

TPlatformServices &TPlatformServices::Current()
{
    static TPlatformServices instance;
    return instance;
}

void TPlatformServices::AddPlatformService(const QString &iid, std::shared_ptr<IInterface> service)
{
    if (!service)
        return;
    // A later registration under a taken ID is ignored, like the first one wins.
    if (FServices.contains(iid))
        return;
    FServices.emplace(iid, std::move(service));
}

void TPlatformServices::RemovePlatformService(const QString &iid) { FServices.remove(iid); }

std::shared_ptr<IInterface> TPlatformServices::GetPlatformService(const QString &iid) const
{
    return FServices.value(iid);
}

} // namespace Tovi
