#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct _FcConfig; // NOLINT(bugprone-reserved-identifier): fontconfig's own name

namespace Tovi {

// Two font configurations: the catalogue lists the user's whole one; the
// toolkit gets, before the application object exists, one with the same
// rules but only the faces the interface needs: the default families and
// fallbacks covering every character of texts. Families drawn later are
// handed over face by face (see FontFaces). False, and nothing changed,
// where this cannot hold; the single configuration then stays in force.
bool useInterfaceOnlyConfig(const QStringList &texts);

// Starts working out, beside the catalogue's listing, the part of the
// reduced configuration that does not depend on the catalogue. Optional:
// UseInterfaceOnlyConfig does it itself when this was not called.
void prepareInterfaceOnlyConfig();

// Whether the toolkit has the reduced configuration.
bool interfaceOnlyConfigInForce();

// The user's whole configuration while the reduced one is in force, else
// null (the current configuration is the whole one).
_FcConfig *catalogueConfig();

// Files of the whole configuration's best match for a family, all faces
// of the family matched; empty when the toolkit already has that family.
QStringList interfaceFamilyFiles(const QString &family);

// The faces of the toolkit's configuration (with those handed to it since)
// named like family, as fontconfig compares names: each one's file and
// family names.
struct NamedFace
{
    QString File;
    QStringList Families;
};
QList<NamedFace> toolkitFacesNamed(const QString &family);

// A named instance of a variable face, as the toolkit is to list it.
struct NamedInstance
{
    QString Family;
    QString Style;
    QString Foundry;
    // On the OpenType scale (100 Thin ... 900 Black), as Qt's weights are.
    int Weight = 400;
    // fontconfig's width, which is Qt's stretch.
    int Stretch = 100;
    bool Italic = false;
    bool Oblique = false;
    bool FixedPitch = false;
    // The face's index, with the instance's number above its low 16 bits.
    int Index = 0;
};

// Qt registers only the default of each variable face it is handed as
// bytes, so a Thin or a Black of such a face would be drawn Regular. This
// adds each named instance of the faces in data, which Qt holds as
// application font id, to the reduced configuration, where Qt finds them
// whenever it lists its fonts again, each read from those bytes; and
// answers them, for Qt to be told of them now. RemoveNamedInstances takes
// them out once Qt lets go of the bytes. Both change fontconfig's sets:
// only while the toolkit's font database is locked. Nothing where the
// single configuration is in force.
QList<NamedInstance> addNamedInstances(const QByteArray &data, int applicationFontId);
void removeNamedInstances(int applicationFontId);

} // namespace Tovi
