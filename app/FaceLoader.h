#pragma once

#include "FamilyResolver.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QFileSystemWatcher;
class QFont;
class QTimer;

namespace Tovi {
struct FaceFile;
} // namespace Tovi

namespace Glyphmere {

// Hands a catalogue family's faces to Qt the first time the family is
// drawn, once, and answers with the family name Qt gives them. Used only
// while Qt's font database holds just the interface's faces.
//
// Qt gets each file's bytes as read into memory, never the file itself:
// FreeType maps a file it opens, and a file rewritten or cut short under
// the map crashes the program. A file is read once for all the families
// it holds (a collection's faces). Loaded files are watched; once a
// changed file is whole again, its new version replaces the old, which
// stays drawn until then.
class FaceLoader : public QObject, public Tovi::FamilyResolver
{
    Q_OBJECT

public:
    static FaceLoader &Instance();
    // What samples resolve their families with: the loader while Qt's
    // database holds just the interface's faces, else none (Qt knows every
    // family by the catalogue's name).
    static Tovi::FamilyResolver *sampleResolver();

    // Qt's name for the family; the catalogue's name when its faces could
    // not be handed over. A family Qt could not tell apart by its own name
    // (a case twin of another, a name Qt's matching folds into another
    // one) is handed over under a name of our own, so that it is drawn
    // from its own files.
    QString QtFamily(const QString &realName);

    // The file and face index Qt draws font from, among the faces of the
    // family handed over (its path as the catalogue lists it); nothing
    // when Qt draws it from a face of another family. Qt picks among a
    // family's faces by its own rules: this asks the face drawn, by its
    // tables.
    std::optional<Tovi::FaceFile> drawnFace(const QString &realName, const QFont &font) const;

    // The desktop's interface font, known once the application object
    // exists, when the reduced database lacks it.
    void handOverInterfaceFont();

    // How many families have been handed over.
    int loadedCount() const { return int(m_families.size()); }
    // How many files Qt holds for them.
    int FileCount() const { return int(m_files.size()); }
    // How many times files were handed to Qt, replacements included.
    int handOverCount() const { return m_handOvers; }
    // How many times a changed file's new version replaced the old one.
    int replacedCount() const { return m_replaced; }
    // How many times changed files were looked at again once they rested,
    // and whether none waits for that now: what a test waits on to know a
    // change was seen and dropped.
    int settleCount() const { return m_settles; }
    bool isSettled() const;

    // How long a changed file must rest before it is read again: writers
    // copy a file in pieces.
    static constexpr int kSettleMs = 250;

Q_SIGNALS:
    // Faces of these Qt families were replaced by their files' new version.
    void facesReplaced(const QStringList &families);

private:
    struct File
    {
        int Id = -1;
        // Of the bytes as read: a change that leaves them as they were is none.
        size_t Hash = 0;
        qint64 Size = -1;
        QDateTime Modified;
        QStringList Families;
        // Each face's digest, by index, of the version handed over.
        QList<QByteArray> Digests;
        // Faces handed over under our own family name, by index.
        QHash<int, QString> Renames;
    };

    FaceLoader() = default;

    QString qtFamily(const QString &family) override { return QtFamily(family); }

    File *Open(const QString &path, const QList<int> &faces, const QString &ownName);
    bool handOver(File &file, const QByteArray &bytes);
    QStringList Offered(const QSet<QString> &files) const;
    bool nameIsItsOwn(const QString &realName, const QSet<QString> &files) const;
    QString OwnName(const QString &realName);
    void Rename(const QStringList &families);
    void watch(const QString &path);
    void changed(const QString &path, bool contents);
    void Settle();
    bool reread(const QString &path, bool contents);
    void Redraw(const QStringList &families);

    QHash<QString, QString> m_families;
    QHash<QString, File> m_files;
    // The files each family handed over was read from.
    QHash<QString, QSet<QString>> m_filesOf;
    // Our own names of families handed over under one.
    QHash<QString, QString> m_ownNames;
    QPointer<QFileSystemWatcher> m_watcher;
    QPointer<QTimer> m_settle;
    // Changed files to read again, and whether their contents changed (else
    // only their folder did).
    QHash<QString, bool> m_changed;
    int m_ownNameCount = 0;
    int m_replaced = 0;
    int m_handOvers = 0;
    int m_settles = 0;
};

} // namespace Glyphmere
