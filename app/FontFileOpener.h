#pragma once

#include "FileFonts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace Glyphmere {

// Opens font files that are not installed: reads them off the window's
// thread, adds each family to the catalogue as it arrives, and says which
// files gave none and why. Nothing is copied or written.
class FontFileOpener : public QObject
{
    Q_OBJECT

public:
    explicit FontFileOpener(QObject *parent = nullptr);
    ~FontFileOpener() override;

    // Files and folders, read in the order given; returns at once.
    void Open(const QStringList &paths);
    // Whether files are still being read.
    bool isReading() const { return m_reading > 0; }

    // A file that gave no family, and why.
    struct Refused
    {
        QString Path;
        Tovi::FileProblem Problem;
    };

    // Ends every read at its next file and waits at most timeoutMs for its
    // thread: for the end of the program.
    static void stopReads(int timeoutMs = 1000);

Q_SIGNALS:
    // New catalogue entries are in (their RealNames); more may follow.
    void familiesAdded(const QStringList &realNames);
    // One Open has read everything it was given.
    void finished(const QStringList &added, const QList<FontFileOpener::Refused> &refused);

private:
    struct Run;
    void Arrived(const std::shared_ptr<Run> &run, Tovi::FileRead read);
    void Ended(const std::shared_ptr<Run> &run);
    void Flush();

    QTimer *m_flush = nullptr;
    // Read, not yet in the catalogue: added together, sorted once.
    QList<std::pair<std::shared_ptr<Run>, Tovi::FileRead>> m_arrived;
    QStringList m_pending;
    int m_reading = 0;
    std::shared_ptr<FontFileOpener *> m_self;
};

} // namespace Glyphmere
