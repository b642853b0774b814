#include "Tovi.FontList.QtConfig.h"

namespace Tovi {

// Without fontconfig the toolkit keeps the one font database it has.
bool UseInterfaceOnlyConfig(const QStringList &) { return false; }

void PrepareInterfaceOnlyConfig() { }

bool InterfaceOnlyConfigInForce() { return false; }

_FcConfig *CatalogueConfig() { return nullptr; }

QStringList InterfaceFamilyFiles(const QString &) { return {}; }

QList<TNamedFace> ToolkitFacesNamed(const QString &) { return {}; }

QList<TNamedInstance> AddNamedInstances(const QByteArray &, int) { return {}; }

void RemoveNamedInstances(int) { }

} // namespace Tovi
