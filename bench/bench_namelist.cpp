// The name list on large catalogues: start to the first complete list, and
// one filter keystroke to the replaced list, each beside a synchronous
// fill of the same list measured in the same run; the heap one keystroke
// allocates, beside what the same filter costs into a list of catalogue
// positions; each font set in a fresh process started the program's own way.
// Usage: bench_namelist CONF [CONF...] (one fonts.conf per font set).
#include "BenchCommon.h"
#include "BenchWindow.h"
#include "LoadingOverlay.h"

#include "Startup.h"
#include "uMain.h"

#include "PlatformLocale.h"
#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#if defined(__GLIBC__)
// Every allocation passes here and is counted for the thread that makes it
// (the coverage reader works beside the UI thread): the bytes asked for,
// whoever frees them.
namespace {
thread_local quint64 tAllocated = 0;
} // namespace
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *malloc(size_t size)
{
    tAllocated += size;
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size)
{
    tAllocated += count * size;
    return __libc_calloc(count, size);
}
void *realloc(void *pointer, size_t size)
{
    tAllocated += size;
    return __libc_realloc(pointer, size);
}
}
#endif

namespace {

// The bytes this thread has allocated so far; 0 where they are not counted.
quint64 Allocated()
{
#if defined(__GLIBC__)
    return tAllocated;
#else
    return 0;
#endif
}

// The mean of the bytes each of runs steps allocates, in kB.
template<typename F>
double meanAllocatedKb(int runs, F &&step)
{
    const quint64 before = Allocated();
    for (int k = 0; k < runs; ++k)
        step();
    return double(Allocated() - before) / runs / 1024;
}

// Runs the event loop, without sleeping between events, until the newest
// load has shown its list.
void waitLoaded(Glyphmere::TfrmMain &window)
{
    while (Bench::Loading(window))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Everything the loader does, in one go on the UI thread.
void syncFill(Tovi::ListBox *list, const QString &filter)
{
    list->BeginUpdate();
    list->clear();
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        Tovi::TFontProperty *p = Tovi::FontList->Items(k);
        if (filter.isEmpty() || Tovi::userUpperCase(p->DisplayName()).contains(filter))
            list->addItem(new Tovi::TFontPropertyListItem(p));
    }
    list->EndUpdate();
    list->setItemIndex(0);
    list->InvalidateContentSize();
}

// One font set, in this process: the figures as table lines.
int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    const int families = Tovi::FontList->Count();

    std::vector<double> bare;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer timer;
        timer.start();
        auto w = std::make_unique<Glyphmere::TfrmMain>();
        w->show();
        bare.push_back(timer.nsecsElapsed() / 1e6);
        w.reset();
        while (Tovi::runningLoads() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::sort(bare.begin(), bare.end());
    const double window = bare[bare.size() / 2];
    const double start = Bench::medianMs(5, [] {
        Glyphmere::TfrmMain w;
        w.show();
        waitLoaded(w);
    });
    const double startBase = Bench::medianMs(5, [] {
        Tovi::ListBox list;
        list.show();
        syncFill(&list, {});
        QCoreApplication::processEvents();
    });
    std::printf("%-9d %-26s %10.2f %12.2f %7.2f\n", families, "start to full list", start,
                startBase, start / startBase);
    std::printf("%-9d %-26s %10.2f\n", families, "  of which the bare window", window);

    Glyphmere::TfrmMain w;
    w.show();
    waitLoaded(w);
    int round = 0;
    // Alternate between a filter that keeps every synthetic family and
    // one that keeps a tenth, so each keystroke really changes the list.
    const double key = Bench::medianMs(9, [&] {
        Bench::Part<QLineEdit>(w, "edtFontFilter")
            ->setText(round++ % 2 ? QStringLiteral("synthetic family 000") : QStringLiteral("s"));
        waitLoaded(w);
    });
    round = 0;
    const double keyBase = Bench::medianMs(9, [&] {
        syncFill(Bench::NameList(w),
                 round++ % 2 ? QStringLiteral("SYNTHETIC FAMILY 000") : QStringLiteral("S"));
        QCoreApplication::processEvents();
    });
    std::printf("%-9d %-26s %10.2f %12.2f %7.2f\n", families, "keystroke to new list", key, keyBase,
                key / keyBase);

    // The same pair of filters as above, each keystroke's allocations.
    round = 0;
    const double keyKb = meanAllocatedKb(8, [&] {
        Bench::Part<QLineEdit>(w, "edtFontFilter")
            ->setText(round++ % 2 ? QStringLiteral("synthetic family 000") : QStringLiteral("s"));
        waitLoaded(w);
    });
    round = 0;
    std::vector<int> positions;
    const double keyBaseKb = meanAllocatedKb(8, [&] {
        const QString filter = round++ % 2 ? QStringLiteral("SYNTHETIC FAMILY 000")
                                           : QStringLiteral("S");
        std::vector<int> found;
        for (int k = 0; k < Tovi::FontList->Count(); ++k) {
            if (Tovi::userUpperCase(Tovi::FontList->Items(k)->DisplayName()).contains(filter))
                found.push_back(k);
        }
        positions.swap(found);
    });
    std::printf("%-9d %-26s %10.1f %12.1f %7.2f\n", families, "keystroke allocates, kB", keyKb,
                keyBaseKb, keyBaseKb > 0 ? keyKb / keyBaseKb : 0.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-26s %10s %12s %7s\n", "families", "step", "window ms",
                        "baseline ms", "ratio");
        },
        [](const QByteArray &out, const char *) {
            std::fputs(out.constData(), stdout);
            return true;
        });
}
