#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

namespace Glyphmere {

// Hands Qt font data with the named instances of its variable faces: Qt
// itself registers only each face's default, and would draw a Thin or a
// Black of such a face Regular. Qt's font database and fontconfig's sets
// change only while Qt holds its font lock, in Qt's own fontDatabaseChanged
// signal, which it raises under that lock: a picture drawn on another
// thread never sees them half changed.
class NamedInstances : public QObject
{
    Q_OBJECT

public:
    static NamedInstances &Instance();

    // Qt's id for the data as an application font, or -1.
    int Add(const QByteArray &data);
    // Qt lets go of an application font Add gave, and of its instances.
    void Remove(int id);

    // How many named instances Qt has been told of.
    int registeredCount() const { return m_registered; }

private:
    NamedInstances() = default;
    void watch();
    void changed();
    void Register(int id, const QByteArray &data);

    bool m_watching = false;
    // The add under way: its data and the id Qt is to give it.
    QByteArray m_pendingData;
    int m_pendingId = -1;
    QList<int> m_pendingRemovals;
    int m_registered = 0;
};

} // namespace Glyphmere
