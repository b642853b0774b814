#include "PlatformServices.h"

namespace Tovi {

PlatformServices &PlatformServices::Current()
{
    static PlatformServices instance;
    return instance;
}

void PlatformServices::addPlatformService(const QString &iid, std::shared_ptr<IInterface> service)
{
    if (!service)
        return;
    // A later registration under a taken ID is ignored, like the first one wins.
    if (m_services.contains(iid))
        return;
    m_services.emplace(iid, std::move(service));
}

void PlatformServices::removePlatformService(const QString &iid) { m_services.remove(iid); }

std::shared_ptr<IInterface> PlatformServices::getPlatformService(const QString &iid) const
{
    return m_services.value(iid);
}

} // namespace Tovi
