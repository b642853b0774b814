/*
 * Reads font files on a worker thread for each Open and brings the results back as queued calls on
 * a context object, whose thread does the rest. Files read are gathered first; then a timer or the
 * end of a run flushes the batch into the shared catalogue, sorts it once and announces the new
 * names. Every run carries its own lists of what was added and refused, so overlapping runs report
 * apart. The list of readers, behind a lock, lets the program's end stop the threads whichever
 * opener started them.
 */
#include "uFontFileOpener.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace Glyphmere {

namespace {

// How long arrivals are gathered before the list is made again: a folder
// of hundreds of files fills the list a few times, not once per file.
constexpr int kFlushMs = 120;

// One read in progress. The flag is shared with the thread's own callback, so it lasts until both
// have let go of it.
struct TReader
{
    QThread *Thread = nullptr;
    std::shared_ptr<std::atomic<bool>> Stop;
};

QMutex gReadersLock;
QList<TReader> gReaders;

} // namespace

struct TFontFileOpener::TRun
{
    QStringList Added;
    QList<TRefused> Refused;
};

TFontFileOpener::TFontFileOpener(QObject *parent)
    : QObject(parent)
    , m_self(std::make_shared<TFontFileOpener *>(this))
{
    m_flush = new QTimer(this);
    m_flush->setSingleShot(true);
    m_flush->setInterval(kFlushMs);
    connect(m_flush, &QTimer::timeout, this, &TFontFileOpener::Flush);
}

TFontFileOpener::~TFontFileOpener()
{
    // Results still on their way find no one.
    *m_self = nullptr;
}

void TFontFileOpener::Open(const QStringList &paths)
{
    // Leaves before the count goes up, so an empty list brings no Finished.
    if (paths.isEmpty())
        return;
    auto run = std::make_shared<TRun>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // The context lives as long as the process; the opener may not.
    QObject *context = Tovi::LoadFontsContext();
    const std::shared_ptr<TFontFileOpener *> self = m_self;
    ++m_reading;
    QThread *thread = QThread::create([paths, run, stop, context, self] {
        Tovi::ReadFontPaths(paths, [&](Tovi::TFileRead read) {
            if (*stop)
                return false;
            QMetaObject::invokeMethod(
                context,
                [self, run, read = std::move(read)]() mutable {
                    if (*self)
                        (*self)->Arrived(run, std::move(read));
                },
                Qt::QueuedConnection);
            return true;
        });
        // Queued to the same object after the files, so it runs once every Arrived of this run is
        // done; a stopped read gets here too.
        QMetaObject::invokeMethod(
            context,
            [self, run] {
                if (*self)
                    (*self)->Ended(run);
            },
            Qt::QueuedConnection);
    });
    {
        QMutexLocker lock(&gReadersLock);
        gReaders.append({thread, stop});
    }
    connect(thread, &QThread::finished, context, [thread] {
        {
            QMutexLocker lock(&gReadersLock);
            gReaders.removeIf([thread](const TReader &reader) { return reader.Thread == thread; });
        }
        thread->deleteLater();
    });
    thread->start(QThread::LowPriority);
}

void TFontFileOpener::Arrived(const std::shared_ptr<TRun> &run, Tovi::TFileRead read)
{
    if (read.Problem != Tovi::TFileProblem::None) {
        run->Refused.append({read.Path, read.Problem});
        return;
    }
    m_arrived.append({run, std::move(read)});
    // A running timer is left alone: files that keep coming can't put the flush off.
    if (!m_flush->isActive())
        m_flush->start();
}

void TFontFileOpener::Ended(const std::shared_ptr<TRun> &run)
{
    --m_reading;
    // What still waits goes in first, or the lists handed to Finished would lack the last files.
    Flush();
    Q_EMIT Finished(run->Added, run->Refused);
}

void TFontFileOpener::Flush()
{
    m_flush->stop();
    const auto arrived = std::exchange(m_arrived, {});
    bool any = false;
    for (const auto &[run, read] : arrived) {
        bool added = false;
        bool taken = false;
        for (const std::shared_ptr<Tovi::TFileFamily> &family : read.Families) {
            if (Tovi::TFileFonts::Instance().NameIsTaken(*family)) {
                taken = true;
                continue;
            }
            if (Tovi::TFontProperty *entry = Tovi::TFileFonts::Instance().Add(family, false)) {
                run->Added << entry->RealName();
                m_pending << entry->RealName();
                added = true;
            }
        }
        // One added family is enough: a file with two families, one taken and one added, keeps its
        // bytes and isn't refused.
        if (added)
            Tovi::TFileFonts::Instance().KeepBytes(read);
        else
            run->Refused.append(
                {read.Path,
                 taken ? Tovi::TFileProblem::NameTaken : Tovi::TFileProblem::AlreadyOpen});
        any = any || added;
    }
    // Sorting the catalogue costs as much for one family as for many.
    if (any && Tovi::FontList)
        Tovi::FontList->SortFamilies();
    if (m_pending.isEmpty())
        return;
    Q_EMIT FamiliesAdded(std::exchange(m_pending, {}));
}

void TFontFileOpener::StopReads(int timeoutMs)
{
    QList<TReader> readers;
    {
        QMutexLocker lock(&gReadersLock);
        readers = gReaders;
    }
    // Every flag goes up before the first wait, so the threads wind down together; the timeout
    // then counts for each in turn.
    for (const TReader &reader : readers)
        *reader.Stop = true;
    for (const TReader &reader : readers)
        reader.Thread->wait(QDeadlineTimer(timeoutMs));
}

} // namespace Glyphmere
