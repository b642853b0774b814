#include "NamedInstances.h"

#include "QtConfig.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <QtGui/private/qfreetypefontdatabase_p.h>
#include <qpa/qplatformfontdatabase.h>

namespace Glyphmere {

namespace {

// The id Qt gives the next application font: its first free slot.
int nextApplicationFontId()
{
    int id = 0;
    while (!QFontDatabase::applicationFontFamilies(id).isEmpty())
        ++id;
    return id;
}

} // namespace

NamedInstances &NamedInstances::Instance()
{
    static NamedInstances instances;
    return instances;
}

int NamedInstances::Add(const QByteArray &data)
{
    watch();
    m_pendingData = data;
    m_pendingId = m_watching ? nextApplicationFontId() : -1;
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (m_pendingId >= 0 && id != m_pendingId) {
        // Told under another id than Qt gave: taken out at the next change.
        m_pendingRemovals << m_pendingId;
    }
    m_pendingData.clear();
    m_pendingId = -1;
    return id;
}

void NamedInstances::Remove(int id)
{
    if (id < 0)
        return;
    m_pendingRemovals << id;
    QFontDatabase::removeApplicationFont(id);
}

void NamedInstances::watch()
{
    if (m_watching || !qGuiApp || !Tovi::interfaceOnlyConfigInForce())
        return;
    // Direct: the slot runs inside Qt's change, under its lock.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, &NamedInstances::changed,
            Qt::DirectConnection);
    m_watching = true;
}

void NamedInstances::changed()
{
    for (const int id : std::exchange(m_pendingRemovals, {}))
        Tovi::removeNamedInstances(id);
    // Qt raises the signal once the data is in under its id.
    if (m_pendingId >= 0 && !QFontDatabase::applicationFontFamilies(m_pendingId).isEmpty()) {
        Register(m_pendingId, m_pendingData);
        m_pendingId = -1;
    }
}

void NamedInstances::Register(int id, const QByteArray &data)
{
    const QList<Tovi::NamedInstance> instances = Tovi::addNamedInstances(data, id);
    const QString file = QStringLiteral(":qmemoryfonts/%1").arg(id);
    for (const Tovi::NamedInstance &named : instances) {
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
        ++m_registered;
    }
}

} // namespace Glyphmere
