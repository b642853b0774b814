#include "uNamedInstances.h"

#include "Tovi.FontList.QtConfig.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <QtGui/private/qfreetypefontdatabase_p.h>
#include <qpa/qplatformfontdatabase.h>

namespace Glyphmere {

namespace {

// The id Qt gives the next application font: its first free slot.
int NextApplicationFontId()
{
    int id = 0;
    while (!QFontDatabase::applicationFontFamilies(id).isEmpty())
        ++id;
    return id;
}

} // namespace

TNamedInstances &TNamedInstances::Instance()
{
    static TNamedInstances instances;
    return instances;
}

int TNamedInstances::Add(const QByteArray &data)
{
    Watch();
    FPendingData = data;
    FPendingId = FWatching ? NextApplicationFontId() : -1;
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (FPendingId >= 0 && id != FPendingId) {
        // Told under another id than Qt gave: taken out at the next change.
        FPendingRemovals << FPendingId;
    }
    FPendingData.clear();
    FPendingId = -1;
    return id;
}

void TNamedInstances::Remove(int id)
{
    if (id < 0)
        return;
    FPendingRemovals << id;
    QFontDatabase::removeApplicationFont(id);
}

void TNamedInstances::Watch()
{
    if (FWatching || !qGuiApp || !Tovi::InterfaceOnlyConfigInForce())
        return;
    // Direct: the slot runs inside Qt's change, under its lock.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, &TNamedInstances::Changed,
            Qt::DirectConnection);
    FWatching = true;
}

void TNamedInstances::Changed()
{
    for (const int id : std::exchange(FPendingRemovals, {}))
        Tovi::RemoveNamedInstances(id);
    // Qt raises the signal once the data is in under its id.
    if (FPendingId >= 0 && !QFontDatabase::applicationFontFamilies(FPendingId).isEmpty()) {
        Register(FPendingId, FPendingData);
        FPendingId = -1;
    }
}

void TNamedInstances::Register(int id, const QByteArray &data)
{
    const QList<Tovi::TNamedInstance> instances = Tovi::AddNamedInstances(data, id);
    const QString file = QStringLiteral(":qmemoryfonts/%1").arg(id);
    for (const Tovi::TNamedInstance &named : instances) {
        // The writing systems of the face's default, which Qt read itself.
        QSupportedWritingSystems systems;
        for (const QFontDatabase::WritingSystem system :
             QFontDatabase::writingSystems(named.Family))
            systems.setSupported(system);
        const QFont::Style style = named.Italic ? QFont::StyleItalic
            : named.Oblique                     ? QFont::StyleOblique
                                                : QFont::StyleNormal;
        // Qt's to delete, as for the faces it registers itself.
        auto *handle = new FontFile {file, named.Index};
        QPlatformFontDatabase::registerFont(
            named.Family, named.Style, named.Foundry, QFont::Weight(named.Weight), style,
            QFont::Stretch(named.Stretch), true, true, 0, named.FixedPitch, systems, handle);
        ++FRegistered;
    }
}

} // namespace Glyphmere
