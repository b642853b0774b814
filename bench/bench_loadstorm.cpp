// Memory over load storms: a thousand filter keystrokes as fast as the event
// loop takes them, mixed with check-box toggles, three times over; the
// resident set and heap after each storm beside the window's own, measured
// settled after its first load and a warm-up storm in the same run.
// Usage: bench_loadstorm CONF [CONF...] (one fonts.conf per font set).
#include "BenchCommon.h"

#include "Startup.h"
#include "uMain.h"

#include "Tovi.FontList.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QWidget>
#include <QtTest>

namespace {

constexpr int kKeystrokes = 1000;
constexpr int kRounds = 3;

struct Memory
{
    qint64 residentKb = 0;
    qint64 heapKb = 0;
};

// After handing free heap back to the system, so only what is kept counts.
Memory Measure()
{
    malloc_trim(0);
    return {qint64(Bench::anonymousKb()), qint64(mallinfo2().uordblks / 1024)};
}

template<class T>
T *Control(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

void waitLoaded(QWidget &window)
{
    QWidget *waiter = Control<QWidget>(window, "rectWaiter");
    while ((waiter && waiter->isVisible()) || Tovi::runningLoads() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Each step one user action in its own turn of the event loop, never
// waiting for a load; then everything listed again.
void Storm(QWidget &window, quint32 seed)
{
    QRandomGenerator random(seed);
    auto *filter = Control<QLineEdit>(window, "edtFontFilter");
    auto *mono = Control<QCheckBox>(window, "chbxFontMonoSpace");
    auto *japanese = Control<QCheckBox>(window, "chbxFontJapanese");
    int keystrokes = 0;
    int steps = 0;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (keystrokes == kKeystrokes) {
            loop.quit();
            return;
        }
        if (++steps % 11 == 0) {
            QTest::mouseClick(random.bounded(3) == 0 ? japanese : mono, Qt::LeftButton);
            return;
        }
        const qsizetype length = filter->text().size();
        if (length > 0 && (length >= 3 || random.bounded(3) == 0)) {
            QTest::keyClick(filter, Qt::Key_Backspace);
        } else {
            static const char keys[] = "0123456789 y";
            QTest::keyClick(filter, keys[random.bounded(int(sizeof keys - 1))]);
        }
        ++keystrokes;
    });
    timer.start();
    loop.exec();
    timer.stop();
    if (japanese->isChecked())
        japanese->click();
    if (mono->isChecked())
        mono->click();
    // setText also drops the edit's undo history, which keeps every keystroke
    // by design; the figures are the window's alone.
    filter->setText(QString());
    waitLoaded(window);
}

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    const int families = Tovi::FontList->Count();
    const Memory empty = Measure();

    Glyphmere::TfrmMain w;
    w.show();
    waitLoaded(w);
    const Memory loaded = Measure();
    // Brings every cache the window fills on its way to its working size.
    Storm(w, 1);
    const Memory before = Measure();
    const auto row = [&](const char *step, const Memory &m, const Memory &from) {
        std::printf("%-9d %-30s %10.1f %10.1f %12lld %10lld\n", families, step,
                    m.residentKb / 1024.0, m.heapKb / 1024.0, m.residentKb - from.residentKb,
                    m.heapKb - from.heapKb);
    };
    row("window loaded (baseline)", loaded, empty);
    row("after a warm-up storm", before, loaded);
    Memory previous = before;
    for (int round = 1; round <= kRounds; ++round) {
        Storm(w, 2);
        const Memory after = Measure();
        const QByteArray step = "after storm " + QByteArray::number(round);
        row(step.constData(), after, previous);
        previous = after;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-30s %10s %10s %12s %10s\n", "families", "step", "anon MiB",
                        "heap MiB", "anon +KiB", "heap +KiB");
            std::printf("(+KiB: beside the row above; the baseline's beside the bare start)\n");
        },
        [](const QByteArray &out, const char *) {
            std::fputs(out.constData(), stdout);
            return true;
        });
}
