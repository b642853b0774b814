#include "QtConfig.h"

namespace Tovi {

// Without fontconfig the toolkit keeps the one font database it has.
bool useInterfaceOnlyConfig(const QStringList &) { return false; }

void prepareInterfaceOnlyConfig() { }

bool interfaceOnlyConfigInForce() { return false; }

_FcConfig *catalogueConfig() { return nullptr; }

QStringList interfaceFamilyFiles(const QString &) { return {}; }

QList<NamedFace> toolkitFacesNamed(const QString &) { return {}; }

QList<NamedInstance> addNamedInstances(const QByteArray &, int) { return {}; }

void removeNamedInstances(int) { }

} // namespace Tovi
