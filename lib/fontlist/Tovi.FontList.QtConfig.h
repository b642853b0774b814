#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct _FcConfig;

namespace Tovi {

// Two font configurations: the catalogue lists the user's whole one; the
// toolkit gets, before the application object exists, one with the same
// rules but only the faces the interface needs: the default families and
// fallbacks covering every character of texts. Families drawn later are
// handed over face by face (see TFontFaces). False, and nothing changed,
// where this cannot hold; the single configuration then stays in force.
bool UseInterfaceOnlyConfig(const QStringList &texts);

// Starts working out, beside the catalogue's listing, the part of the
// reduced configuration that does not depend on the catalogue. Optional:
// UseInterfaceOnlyConfig does it itself when this was not called.
void PrepareInterfaceOnlyConfig();

// Whether the toolkit has the reduced configuration.
bool InterfaceOnlyConfigInForce();

// The user's whole configuration while the reduced one is in force, else
// null (the current configuration is the whole one).
_FcConfig *CatalogueConfig();

// Files of the whole configuration's best match for a family, all faces
// of the family matched; empty when the toolkit already has that family.
QStringList InterfaceFamilyFiles(const QString &family);

// The faces of the toolkit's configuration (with those handed to it since)
// named like family, as fontconfig compares names: each one's file and
// family names.
struct TNamedFace
{
    QString File;
    QStringList Families;
};
QList<TNamedFace> ToolkitFacesNamed(const QString &family);

} // namespace Tovi
