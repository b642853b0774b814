#pragma once

#include "Tovi.FontList.FileFonts.h"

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
class TFontFileOpener : public QObject
{
    Q_OBJECT

public:
    explicit TFontFileOpener(QObject *parent = nullptr);
    ~TFontFileOpener() override;

    // Files and folders, read in the order given; returns at once.
    void Open(const QStringList &paths);
    // Whether files are still being read.
    bool IsReading() const { return m_reading > 0; }

    // A file that gave no family, and why.
    struct TRefused
    {
        QString Path;
        Tovi::TFileProblem Problem;
    };

    // Ends every read at its next file and waits at most timeoutMs for its
    // thread: for the end of the program.
    static void StopReads(int timeoutMs = 1000);

Q_SIGNALS:
    // New catalogue entries are in (their RealNames); more may follow.
    void FamiliesAdded(const QStringList &realNames);
    // One Open has read everything it was given.
    void Finished(const QStringList &added, const QList<TFontFileOpener::TRefused> &refused);

private:
    struct TRun;
    void Arrived(const std::shared_ptr<TRun> &run, Tovi::TFileRead read);
    void Ended(const std::shared_ptr<TRun> &run);
    void Flush();

    QTimer *m_flush = nullptr;
    // Read, not yet in the catalogue: added together, sorted once.
    QList<std::pair<std::shared_ptr<TRun>, Tovi::TFileRead>> m_arrived;
    QStringList m_pending;
    int m_reading = 0;
    std::shared_ptr<TFontFileOpener *> m_self;
};

} // namespace Glyphmere
