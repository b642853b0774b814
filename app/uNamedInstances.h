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
class TNamedInstances : public QObject
{
    Q_OBJECT

public:
    static TNamedInstances &Instance();

    // Qt's id for the data as an application font, or -1.
    int Add(const QByteArray &data);
    // Qt lets go of an application font Add gave, and of its instances.
    void Remove(int id);

    // How many named instances Qt has been told of.
    int RegisteredCount() const { return FRegistered; }

private:
    TNamedInstances() = default;
    void Watch();
    void Changed();
    void Register(int id, const QByteArray &data);

    bool FWatching = false;
    // The add under way: its data and the id Qt is to give it.
    QByteArray FPendingData;
    int FPendingId = -1;
    QList<int> FPendingRemovals;
    int FRegistered = 0;
};

} // namespace Glyphmere
