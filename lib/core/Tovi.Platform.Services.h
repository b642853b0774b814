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
class TPlatformServices
{
public:
    static TPlatformServices &Current();

    void AddPlatformService(const QString &iid, std::shared_ptr<IInterface> service);
    void RemovePlatformService(const QString &iid);
    std::shared_ptr<IInterface> GetPlatformService(const QString &iid) const;

    // Typed lookup: T names its interface ID as T::IID. Null when the service
    // is absent or does not implement T.
    template<class T>
    std::shared_ptr<T> Get() const
    {
        return std::dynamic_pointer_cast<T>(GetPlatformService(QString::fromLatin1(T::IID)));
    }

private:
    QHash<QString, std::shared_ptr<IInterface>> FServices;
};

} // namespace Tovi
