/*
 * Registers a family's font files with Qt on first request and remembers the name to use for it,
 * so later requests are a single hash lookup. HandOverInterfaceFont registers files too, but
 * records nothing in that hash.
 */
#include "uFaceLoader.h"

#include "Tovi.FontList.Faces.h"
#include "Tovi.FontList.QtConfig.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

namespace Glyphmere {

TFaceLoader &TFaceLoader::Instance()
{
    static TFaceLoader loader;
    return loader;
}

QString TFaceLoader::QtFamily(const QString &realName)
{
    if (realName.isEmpty())
        return realName;
    const auto found = FFamilies.constFind(realName);
    if (found != FFamilies.constEnd())
        return *found;

    // A collection holds several faces; it is handed over once.
    QStringList offered;
    QSet<QString> files;
    for (const Tovi::TFaceFile &face : Tovi::TFontFaces::Instance().Faces(realName)) {
        if (files.contains(face.File))
            continue;
        files.insert(face.File);
        const int id = QFontDatabase::addApplicationFont(face.File);
        if (id >= 0)
            offered += QFontDatabase::applicationFontFamilies(id);
    }
    QString family = realName;
    // An exact match wins; otherwise the first name differing only in case is taken, so "foo sans"
    // becomes an offered "Foo Sans". With no match realName stays.
    if (!offered.contains(realName)) {
        for (const QString &name : offered) {
            if (name.compare(realName, Qt::CaseInsensitive) == 0) {
                family = name;
                break;
            }
        }
    }
    // Stored even when no file could be loaded, so a failed family is not tried again.
    FFamilies.insert(realName, family);
    return family;
}

void TFaceLoader::HandOverInterfaceFont()
{
    const QStringList families = QGuiApplication::font().families();
    for (const QString &family : families) {
        for (const QString &file : Tovi::InterfaceFamilyFiles(family))
            QFontDatabase::addApplicationFont(file);
    }
}

} // namespace Glyphmere
