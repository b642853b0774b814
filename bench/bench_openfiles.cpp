// Opening font files that are not installed: 200 files at once to the
// painted list, and one 30 MB file to its painted row, each with the
// longest time the window's thread went without turning its event loop,
// beside a name-filter keystroke to the replaced list and the longest
// stall of an idle window measured in the same run.
// Usage: bench_openfiles CONF [CONF...]  (one fonts.conf per catalogue
// font set; without one, the file-opening fixtures' own).
#include "BenchCommon.h"
#include "BenchWindow.h"
#include "LoadingOverlay.h"

#include "FileOpening.h"
#include "FontFileOpener.h"
#include "Startup.h"
#include "uMain.h"

#include "FaceData.h"
#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "WidgetListBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// The longest gap between two turns of the event loop while it runs.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_clock.start();
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    double longestMs() const { return m_longest / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

void waitLoaded(Glyphmere::TfrmMain &window)
{
    while (Bench::Loading(window))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void waitOpened(Glyphmere::TfrmMain &window)
{
    QSignalSpy finished(window.fileOpening()->Opener(), &Glyphmere::FontFileOpener::finished);
    while (finished.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    waitLoaded(window);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int Child(int argc, char *argv[])
{
    const QString fixtures = QStringLiteral(GLYPHMERE_OPENFILE_FIXTURES);
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    const int families = Tovi::FontList->Count();

    // 200 files of families of their own, written where the benchmark may
    // write; the program only reads them.
    QTemporaryDir dir;
    const QByteArray source = ReadAll(fixtures + QStringLiteral("/files/FileOnly.ttf"));
    QStringList paths;
    for (int k = 0; k < 200; ++k) {
        const QString path = dir.filePath(QStringLiteral("Bench%1.ttf").arg(k, 3, 10, QChar(u'0')));
        QFile file(path);
        const QByteArray bytes = Tovi::withFamilyNames(
            source, {{0, QStringLiteral("Bench File %1").arg(k, 3, 10, QChar(u'0'))}});
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        paths << path;
    }

    Glyphmere::TfrmMain w;
    w.show();
    waitLoaded(w);
    w.findChild<QLineEdit *>(QStringLiteral("edtSample"))
        ->setText(QStringLiteral("Hamburgefonstiv"));

    // Baselines: a keystroke's reload, and an idle window's longest stall.
    const double key = Bench::medianMs(9, [&, round = 0]() mutable {
        Bench::Part<QLineEdit>(w, "edtFontFilter")
            ->setText(round++ % 2 ? QStringLiteral("s") : QStringLiteral("sans"));
        waitLoaded(w);
    });
    Bench::Part<QLineEdit>(w, "edtFontFilter")->clear();
    waitLoaded(w);
    double idleStall = 0;
    {
        StallMeter meter;
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        idleStall = meter.longestMs();
    }

    const auto report = [&](const char *step, double ms, double baseline) {
        std::printf("%-9d %-40s %10.1f %12.1f %7.1f\n", families, step, ms, baseline,
                    baseline > 0 ? ms / baseline : 0.0);
    };
    report("name filter keystroke (baseline)", key, key);

    double manyMs = 0;
    double manyStall = 0;
    {
        StallMeter meter;
        QElapsedTimer clock;
        clock.start();
        w.openFontFiles(paths);
        waitOpened(w);
        Bench::NameList(w)->viewport()->repaint();
        manyMs = clock.nsecsElapsed() / 1e6;
        manyStall = meter.longestMs();
    }
    if (Bench::rowOf(w, QStringLiteral("Bench File 199")) < 0)
        return 1;
    report("200 files opened, list painted", manyMs, key);
    report("  longest stall meanwhile", manyStall, idleStall);

    double bigMs = 0;
    double bigStall = 0;
    {
        const QString big = fixtures + QStringLiteral("/big/BigFile.ttf");
        StallMeter meter;
        QElapsedTimer clock;
        clock.start();
        w.openFontFiles({big});
        waitOpened(w);
        const int k = Bench::rowOf(w, QStringLiteral("Big File Sans"));
        if (k < 0)
            return 1;
        Bench::Tick(w, k, true);
        QCoreApplication::processEvents();
        w.favorites()->favoritesList()->repaint();
        bigMs = clock.nsecsElapsed() / 1e6;
        bigStall = meter.longestMs();
    }
    report("30 MB file opened, its row painted", bigMs, key);
    report("  longest stall meanwhile", bigStall, idleStall);
    return 0;
}

int main(int argc, char *argv[])
{
    QByteArray fixtureConf = GLYPHMERE_OPENFILE_FIXTURES "/fonts.conf";
    char *withFixture[] = {argv[0], fixtureConf.data(), nullptr};
    if (argc < 2) {
        argc = 2;
        argv = withFixture;
    }
    return Bench::perFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-40s %10s %12s %7s\n", "families", "step", "ms", "baseline ms",
                        "ratio");
        },
        [](const QByteArray &out, const char *) {
            std::fputs(out.constData(), stdout);
            return !out.isEmpty();
        });
}
