// The comparison picture of 200 ticked rows: how long the window's thread
// stalls while one copy and while a burst of forty copies are drawn and
// encoded, and the most anonymous memory meanwhile. Run on a collection
// whose 200 faces share one file, beside 200 families of their own files.
// Usage: bench_comparison CONF [CONF...] (font sets of at least 200
// families; tests/fixtures/make_fonts.py collection OUTDIR 200 makes one).
#include "BenchCommon.h"
#include "BenchWindow.h"
#include "LoadingOverlay.h"

#include "ComparisonImage.h"
#include "Startup.h"
#include "uMain.h"

#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace {

// An upper limit: a font set with fewer families has all its rows ticked, and the figures then
// print the smaller number.
constexpr int kTicked = 200;

// What one watched wait gathered; both maxima start at 0 and only grow while the event loop turns.
struct Watch
{
    double longestMs = 0;
    double PeakAnonMb = 0;
    bool TimedOut = false;
};

// Turns of the event loop until done() holds: the longest gap between two,
// and the most anonymous memory seen at any.
template<class Done>
Watch watch(Done &&done, int timeoutMs = 120000)
{
    Watch watch;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    // With interval 0 the timer fires whenever the event loop comes round, so work that blocks
    // this thread shows up as a gap between two timeouts.
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // Nanoseconds to milliseconds: ticks at 4,000,000 and 19,000,000 ns make a gap of 15 ms.
        // The first gap counts from the clock's start.
        watch.longestMs = std::max(watch.longestMs, (now - last) / 1e6);
        watch.PeakAnonMb = std::max(watch.PeakAnonMb, Bench::anonymousKb() / 1024.0);
        last = now;
    });
    tick.start();
    if (!QTest::qWaitFor(done, timeoutMs))
        watch.TimedOut = true;
    return watch;
}

// Runs one font set and prints its figures as a single line; a load that times out returns 1
// before anything is printed.
int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    w.resize(1200, 800);
    w.show();
    const auto loaded = [&] { return !Bench::Loading(w); };
    if (!QTest::qWaitFor(loaded, 120000))
        return 1;
    for (int k = 0; k < kTicked && k < Bench::RowCount(w); ++k)
        Bench::Tick(w, k, true);
    // Ticking can start loads of its own, which would otherwise run into the idle figures.
    if (!QTest::qWaitFor(loaded, 120000))
        return 1;
    QCoreApplication::processEvents();
    Glyphmere::ComparisonCopier *copier = w.comparisonCopier();
    const double idleMb = Bench::anonymousKb() / 1024.0;
    // The condition never holds, so this watches a full second of idling: the gap the wait itself
    // causes, to read the stalls against.
    const double idleMs = watch([] { return false; }, 1000).longestMs;
    int copies = 0;
    QObject::connect(copier, &Glyphmere::ComparisonCopier::OnCopied, [&] { ++copies; });

    QElapsedTimer clock;
    clock.start();
    // What Copy() does before it returns happens outside watch(), so it is timed apart. The stall
    // printed is the larger of the two: a call of 30 ms and a longest gap of 12 give 30.
    copier->Copy();
    const double askMs = clock.nsecsElapsed() / 1e6;
    const Watch one = watch([&] { return copies == 1 && !copier->isEncoding(); });
    const double oneMs = clock.nsecsElapsed() / 1e6;

    // The copier's count runs on from the first copy, so the burst's share is the difference.
    const int started = copier->picturesStarted();
    clock.restart();
    for (int k = 0; k < 40; ++k)
        copier->Copy();
    const double burstAskMs = clock.nsecsElapsed() / 1e6;
    // Waits for the encoding to end, not for forty copies: how many pictures were drawn and
    // delivered is itself a result.
    const Watch burst = watch([&] { return !copier->isEncoding(); });
    // Thirteen figures parted by single spaces, in the order of the table's columns; main() splits
    // them by position. copies - 1 leaves out the first, single copy.
    std::printf("%d %d %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %d %d %.1f\n",
                Tovi::FontList->Count(), std::min(kTicked, Bench::RowCount(w)), idleMs, askMs,
                std::max(askMs, one.longestMs), oneMs, idleMb, one.PeakAnonMb, burstAskMs,
                burst.longestMs, copier->picturesStarted() - started, copies - 1, burst.PeakAnonMb);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("one copy: the call, the longest stall, until on the clipboard;"
                        " anonymous memory idle and at most meanwhile\n"
                        "forty copies at once: the calls, the longest stall after them,"
                        " pictures drawn and copied, memory at most\n");
            std::printf("%-8s %6s %8s | %8s %8s %8s %8s %8s | %8s %8s %5s %5s %8s\n", "families",
                        "ticked", "idle ms", "call ms", "stall ms", "done ms", "idle MB", "peak MB",
                        "calls ms", "stall ms", "drawn", "given", "peak MB");
        },
        [](const QByteArray &out, const char *conf) {
            const QList<QByteArray> v = out.trimmed().split(' ');
            // A child that stopped early leaves empty output, which splits into one empty field,
            // so the set is reported as having no figures.
            if (v.size() < 13) {
                std::fprintf(stderr, "no figures for %s\n", conf);
                return false;
            }
            // The row ends with the name of the folder that holds the conf: sets/many/fonts.conf
            // prints as "many".
            std::printf(
                "%-8s %6s %8s | %8s %8s %8s %8s %8s | %8s %8s %5s %5s %8s  %s\n", v[0].constData(),
                v[1].constData(), v[2].constData(), v[3].constData(), v[4].constData(),
                v[5].constData(), v[6].constData(), v[7].constData(), v[8].constData(),
                v[9].constData(), v[10].constData(), v[11].constData(), v[12].constData(),
                QFileInfo(QString::fromLocal8Bit(conf)).dir().dirName().toLocal8Bit().constData());
            return true;
        });
}
