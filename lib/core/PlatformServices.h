#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace Tovi {

// Root of every service interface. Services are shared: whoever asks for
// one holds a reference for as long as it needs it.
class IInterface
{
public:
    virtual ~IInterface() = default;
};

// Registry of platform services keyed by interface ID. A service registered
// during start-up is found by any later lookup.
class PlatformServices
{
public:
    static PlatformServices &Current();

    void addPlatformService(const QString &iid, std::shared_ptr<IInterface> service);
    void removePlatformService(const QString &iid);
    std::shared_ptr<IInterface> getPlatformService(const QString &iid) const;

    // Typed lookup: T names its interface ID as T::IID. Null when the service
    // is absent or does not implement T.
    template<class T>
    std::shared_ptr<T> Get() const
    {
        return std::dynamic_pointer_cast<T>(getPlatformService(QString::fromLatin1(T::IID)));
    }

private:
    QHash<QString, std::shared_ptr<IInterface>> m_services;
};

} // namespace Tovi
