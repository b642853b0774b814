// Start-up and interaction on large font sets, each in a fresh process so
// Qt's font database holds exactly that set:
// - start to the first complete, painted name list, against the minimal
//   QListWidget program (minimal_list) run alternately beside it, once
//   with its own 300x600 window and once with a window of our window's
//   size, with the processes' peak and anonymous memory and how much of
//   their own executable is resident;
// - one selection change to the repainted top row, one tick to its painted
//   row, and a sample keystroke with 100 and with 1,000 ticked rows.
// Usage: bench_start CONF [CONF...] (one fonts.conf per font set).
#include "BenchWindow.h"
#include "LoadingOverlay.h"

#include "Startup.h"
#include "uFavoriteListItem.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "Tovi.Shapes.h"
#include "Tovi.WidgetListBox.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <cstring>
#include <functional>

#include <unistd.h>

namespace {

bool Loaded(const Glyphmere::TfrmMain &window)
{
    return !Bench::Loading(window) && Bench::RowCount(window) == Tovi::FontList->Count();
}

void WaitLoaded(const Glyphmere::TfrmMain &window)
{
    while (!Loaded(window))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Says "painted" on the first paint of the complete name list, and ends.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(Glyphmere::TfrmMain *window)
        : FWindow(window)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !FDone) {
            if (Loaded(*FWindow)) {
                FDone = true;
                Bench::SayPaintedAndExit(FWindow->size());
            } else if (!FWaiting) {
                FWaiting = true;
                QTimer::singleShot(5, this, &TPaintWatch::WaitLoaded);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The list can be complete and painted while a face load still runs;
    // nothing paints it again when that ends (seen under valgrind), so
    // then it is painted once more.
    void WaitLoaded()
    {
        FWaiting = false;
        if (FDone)
            return;
        if (Loaded(*FWindow)) {
            Bench::NameList(*FWindow)->viewport()->update();
        } else {
            FWaiting = true;
            QTimer::singleShot(5, this, &TPaintWatch::WaitLoaded);
        }
    }

    Glyphmere::TfrmMain *FWindow;
    bool FDone = false;
    bool FWaiting = false;
};

// With BENCH_PERF_CTL="CTL,ACK", the descriptors of `perf record -D -1
// --control fd:CTL,ACK`, perf records only the step BENCH_PROFILE names,
// in the normal run: repeating a step hundreds of times hands Qt ever
// more families, and each new family's engine set-up (a fontconfig match
// over all of them) grows out of proportion.
class TPerfControl
{
public:
    explicit TPerfControl(const QByteArray &profile)
        : FProfile(profile)
    {
        const QList<QByteArray> fds = qgetenv("BENCH_PERF_CTL").split(',');
        if (fds.size() == 2 && !profile.isEmpty()) {
            FCtl = fds[0].toInt();
            FAck = fds[1].toInt();
        }
    }
    bool Active() const { return FCtl > 0 && FAck > 0; }
    void Record(const char *step, bool on) const
    {
        if (!Active() || FProfile != step)
            return;
        const char *command = on ? "enable\n" : "disable\n";
        char ack[8];
        if (write(FCtl, command, strlen(command)) > 0)
            (void)!read(FAck, ack, sizeof ack);
    }

private:
    QByteArray FProfile;
    int FCtl = -1;
    int FAck = -1;
};

int ChildStart(int argc, char *argv[])
{
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    TPaintWatch watch(&w);
    Bench::NameList(w)->viewport()->installEventFilter(&watch);
    w.show();
    return QApplication::exec();
}

int ChildInteract(int argc, char *argv[])
{
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    w.show();
    WaitLoaded(w);
    const int families = Bench::RowCount(w);
    QCoreApplication::processEvents();

    // Each step draws a family not drawn before. BENCH_PROFILE=select or
    // tick repeats only that step, for a profiler (or, with BENCH_PERF_CTL,
    // has perf record only that step of the normal run).
    const QByteArray profile = qgetenv("BENCH_PROFILE");
    const TPerfControl perf(profile);
    const bool repeat = !profile.isEmpty() && !perf.Active();
    const int steps = repeat ? 300 : 15;
    int step = 0;
    const auto selectStep = [&] {
        Bench::NameList(w)->SetItemIndex((++step * 37) % families);
        w.Current()->repaint();
    };
    const auto tickStep = [&] {
        Bench::Tick(w, (500 + ++step * 13) % families, true);
        w.favorites()
            ->favoritesList()
            ->Item(w.favorites()->favoritesList()->Count() - 1)
            ->repaint();
    };
    if (repeat) {
        Bench::MedianMs(steps,
                        profile == "tick" ? std::function<void()>(tickStep)
                                          : std::function<void()>(selectStep));
        _exit(0);
    }
    perf.Record("select", true);
    const double select = Bench::MedianMs(steps, selectStep);
    perf.Record("select", false);
    step = 0;
    perf.Record("tick", true);
    const double tick = Bench::MedianMs(steps, tickStep);
    perf.Record("tick", false);
    const double few = Bench::SampleKeystrokeMs(w, 100);
    const double many = Bench::SampleKeystrokeMs(w, 1000);
    std::printf("%d %.3f %.3f %.3f %.3f\n", families, select, tick, few, many);
    std::fflush(stdout);
    _exit(0);
}

struct TRun
{
    double Ms = -1;
    double PeakMb = 0;
    double AnonymousMb = 0;
    QByteArray Window;
    double ExecutableKb = 0;
};

// Runs a program until it says "painted"; the time runs from the start of
// the process.
TRun RunToPaint(const QString &program, const QStringList &args, const QString &conf)
{
    QProcess process;
    process.setProcessEnvironment(Bench::FontSetEnvironment(conf));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    TRun run;
    QByteArray out;
    while (process.waitForReadyRead(600000)) {
        out += process.readAllStandardOutput();
        if (out.contains('\n')) {
            run.Ms = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    process.waitForFinished(600000);
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.size() >= 5 && words[0] == "painted") {
        run.PeakMb = words[1].toDouble() / 1024;
        run.AnonymousMb = words[2].toDouble() / 1024;
        run.Window = words[3];
        run.ExecutableKb = words[4].toDouble();
    } else {
        run.Ms = -1;
    }
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

std::vector<double> Values(const std::vector<TRun> &runs, double TRun::*field)
{
    std::vector<double> values;
    for (const TRun &run : runs)
        values.push_back(run.*field);
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && qstrcmp(argv[1], "--child-start") == 0)
        return ChildStart(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--child-interact") == 0)
        return ChildInteract(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf...\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString minimal = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("minimal_list"));
    const int runs = qEnvironmentVariableIsSet("BENCH_RUNS")
        ? std::max(1, qEnvironmentVariableIntValue("BENCH_RUNS"))
        : 5;

    // The last two columns: the minimal program with a window of our size,
    // which the backing store's memory follows.
    std::printf("%-9s %-30s %11s %11s %7s %11s %7s\n", "families", "start to painted list",
                "glyphmere", "minimal", "ratio", "same size", "ratio");
    std::vector<QString> confs;
    for (int a = 1; a < argc; ++a)
        confs.push_back(QString::fromLocal8Bit(argv[a]));
    for (const QString &conf : confs) {
        std::vector<TRun> ours, theirs, sized;
        for (int r = 0; r < runs; ++r) {
            ours.push_back(RunToPaint(self, {QStringLiteral("--child-start")}, conf));
            theirs.push_back(RunToPaint(minimal, {}, conf));
            sized.push_back(RunToPaint(minimal, {QString::fromLatin1(ours.back().Window)}, conf));
        }
        QProcess count;
        count.setProcessEnvironment(Bench::FontSetEnvironment(conf));
        count.start(self, {QStringLiteral("--child-interact")});
        count.waitForFinished(600000);
        const QList<QByteArray> words = count.readAllStandardOutput().trimmed().split(' ');
        const QByteArray families = words.value(0, "?");
        std::printf("%-9s %-30s %11s %11s %7s %11s\n", families.constData(), "window px",
                    ours.front().Window.constData(), theirs.front().Window.constData(), "",
                    sized.front().Window.constData());
        const auto row = [&](const char *what, double TRun::*field) {
            const double a = Median(Values(ours, field));
            const double b = Median(Values(theirs, field));
            const double c = Median(Values(sized, field));
            std::printf("%-9s %-30s %11.1f %11.1f %7.2f %11.1f %7.2f\n", families.constData(), what,
                        a, b, a / b, c, a / c);
        };
        row("start ms", &TRun::Ms);
        row("peak memory at paint, MB", &TRun::PeakMb);
        row("anonymous memory at paint, MB", &TRun::AnonymousMb);
        row("own executable's pages, kB", &TRun::ExecutableKb);
        if (words.size() >= 5) {
            std::printf("%-9s %-30s %11s\n", families.constData(), "selection change to top row ms",
                        words[1].constData());
            std::printf("%-9s %-30s %11s\n", families.constData(), "tick to painted row ms",
                        words[2].constData());
            const double few = words[3].toDouble(), many = words[4].toDouble();
            std::printf("%-9s %-30s %11.3f %11.3f %7.2f\n", families.constData(),
                        "keystroke, 1000 vs 100 rows ms", many, few, many / few);
        }
        std::fflush(stdout);
    }
    return 0;
}
