/*
 * Reads font files on a worker thread for each non-empty Open and brings the results into the
 * catalogue in batches. Each file's result is queued to a context object, reaches Arrived there,
 * and waits in m_arrived until the timer or the end of a run calls Flush. Ended is queued after
 * the last file of its run, so finished carries complete lists.
 */
#include "FontFileOpener.h"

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

struct Reader
{
    QThread *Thread = nullptr;
    std::shared_ptr<std::atomic<bool>> Stop;
};

QMutex gReadersLock;
QList<Reader> gReaders;

} // namespace

// What one Open has gathered. Its queued calls and the entries in m_arrived share it, so
// overlapping runs keep their results apart.
struct FontFileOpener::Run
{
    QStringList Added;
    QList<Refused> refused;
};

FontFileOpener::FontFileOpener(QObject *parent)
    : QObject(parent)
    , m_self(std::make_shared<FontFileOpener *>(this))
{
    m_flush = new QTimer(this);
    m_flush->setSingleShot(true);
    m_flush->setInterval(kFlushMs);
    connect(m_flush, &QTimer::timeout, this, &FontFileOpener::Flush);
}

FontFileOpener::~FontFileOpener()
{
    // Results still on their way find no one.
    *m_self = nullptr;
}

void FontFileOpener::Open(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    auto run = std::make_shared<Run>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // The context lives as long as the process; the opener may not.
    QObject *context = Tovi::LoadFontsContext();
    // The queued calls hold this shared cell and look in it before each use, because the
    // destructor clears it.
    const std::shared_ptr<FontFileOpener *> self = m_self;
    ++m_reading;
    QThread *thread = QThread::create([paths, run, stop, context, self] {
        Tovi::readFontPaths(paths, [&](Tovi::FileRead read) {
            // A file read after the stop flag was set is dropped, and false ends the read; Ended
            // is still queued.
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
        QMetaObject::invokeMethod(
            context,
            [self, run] {
                if (*self)
                    (*self)->Ended(run);
            },
            Qt::QueuedConnection);
    });
    {
        // Listed before the thread starts, so the finished handler can't run before its entry
        // exists.
        QMutexLocker lock(&gReadersLock);
        gReaders.append({thread, stop});
    }
    connect(thread, &QThread::finished, context, [thread] {
        {
            QMutexLocker lock(&gReadersLock);
            gReaders.removeIf([thread](const Reader &reader) { return reader.Thread == thread; });
        }
        thread->deleteLater();
    });
    thread->start(QThread::LowPriority);
}

void FontFileOpener::Arrived(const std::shared_ptr<Run> &run, Tovi::FileRead read)
{
    if (read.Problem != Tovi::FileProblem::None) {
        run->refused.append({read.Path, read.Problem});
        return;
    }
    m_arrived.append({run, std::move(read)});
    // Later arrivals don't restart a running timer, so a steady stream is flushed about every 120
    // ms instead of waiting for a pause.
    if (!m_flush->isActive())
        m_flush->start();
}

void FontFileOpener::Ended(const std::shared_ptr<Run> &run)
{
    --m_reading;
    // Files of this run may still wait in m_arrived; only Flush puts them into Added or refused.
    Flush();
    Q_EMIT finished(run->Added, run->refused);
}

void FontFileOpener::Flush()
{
    m_flush->stop();
    const auto arrived = std::exchange(m_arrived, {});
    bool any = false;
    for (const auto &[run, read] : arrived) {
        bool added = false;
        bool taken = false;
        for (const std::shared_ptr<Tovi::FileFamily> &family : read.Families) {
            if (Tovi::FileFonts::Instance().nameIsTaken(*family)) {
                taken = true;
                continue;
            }
            if (Tovi::TFontProperty *entry = Tovi::FileFonts::Instance().Add(family, false)) {
                run->Added << entry->RealName();
                m_pending << entry->RealName();
                added = true;
            }
        }
        // One new family is enough: a file with one name taken and one family added is not
        // refused. If none got in, NameTaken outranks AlreadyOpen.
        if (added)
            Tovi::FileFonts::Instance().keepBytes(read);
        else
            run->refused.append(
                {read.Path, taken ? Tovi::FileProblem::NameTaken : Tovi::FileProblem::AlreadyOpen});
        any = any || added;
    }
    // Sorting the catalogue costs as much for one family as for many.
    if (any && Tovi::FontList)
        Tovi::FontList->sortFamilies();
    if (m_pending.isEmpty())
        return;
    Q_EMIT familiesAdded(std::exchange(m_pending, {}));
}

void FontFileOpener::stopReads(int timeoutMs)
{
    QList<Reader> readers;
    {
        QMutexLocker lock(&gReadersLock);
        readers = gReaders;
    }
    // All flags are set before the first wait, so the readers wind down together. The timeout
    // counts per thread: three slow readers can take 3000 ms at the default.
    for (const Reader &reader : readers)
        *reader.Stop = true;
    for (const Reader &reader : readers)
        reader.Thread->wait(QDeadlineTimer(timeoutMs));
}

} // namespace Glyphmere
