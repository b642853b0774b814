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

#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "WidgetListBox.h"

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

void waitLoaded(const Glyphmere::TfrmMain &window)
{
    while (!Loaded(window))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Says "painted" on the first paint of the complete name list, and ends.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(Glyphmere::TfrmMain *window)
        : m_window(window)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            if (Loaded(*m_window)) {
                m_done = true;
                Bench::sayPaintedAndExit(m_window->size());
            } else if (!m_waiting) {
                m_waiting = true;
                QTimer::singleShot(5, this, &PaintWatch::waitLoaded);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The list can be complete and painted while a face load still runs;
    // nothing paints it again when that ends (seen under valgrind), so
    // then it is painted once more.
    void waitLoaded()
    {
        m_waiting = false;
        if (m_done)
            return;
        if (Loaded(*m_window)) {
            Bench::NameList(*m_window)->viewport()->update();
        } else {
            m_waiting = true;
            QTimer::singleShot(5, this, &PaintWatch::waitLoaded);
        }
    }

    Glyphmere::TfrmMain *m_window;
    bool m_done = false;
    bool m_waiting = false;
};

// With BENCH_PERF_CTL="CTL,ACK", the descriptors of `perf record -D -1
// --control fd:CTL,ACK`, perf records only the step BENCH_PROFILE names,
// in the normal run: repeating a step hundreds of times hands Qt ever
// more families, and each new family's engine set-up (a fontconfig match
// over all of them) grows out of proportion.
class PerfControl
{
public:
    explicit PerfControl(const QByteArray &profile)
        : m_profile(profile)
    {
        const QList<QByteArray> fds = qgetenv("BENCH_PERF_CTL").split(',');
        if (fds.size() == 2 && !profile.isEmpty()) {
            m_ctl = fds[0].toInt();
            m_ack = fds[1].toInt();
        }
    }
    bool Active() const { return m_ctl > 0 && m_ack > 0; }
    void Record(const char *step, bool on) const
    {
        if (!Active() || m_profile != step)
            return;
        const char *command = on ? "enable\n" : "disable\n";
        char ack[8];
        if (write(m_ctl, command, strlen(command)) > 0)
            (void)!read(m_ack, ack, sizeof ack);
    }

private:
    QByteArray m_profile;
    int m_ctl = -1;
    int m_ack = -1;
};

int childStart(int argc, char *argv[])
{
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    PaintWatch watch(&w);
    Bench::NameList(w)->viewport()->installEventFilter(&watch);
    w.show();
    return QApplication::exec();
}

int childInteract(int argc, char *argv[])
{
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    w.show();
    waitLoaded(w);
    const int families = Bench::RowCount(w);
    QCoreApplication::processEvents();

    // Each step draws a family not drawn before. BENCH_PROFILE=select or
    // tick repeats only that step, for a profiler (or, with BENCH_PERF_CTL,
    // has perf record only that step of the normal run).
    const QByteArray profile = qgetenv("BENCH_PROFILE");
    const PerfControl perf(profile);
    const bool repeat = !profile.isEmpty() && !perf.Active();
    const int steps = repeat ? 300 : 15;
    int step = 0;
    const auto selectStep = [&] {
        Bench::NameList(w)->setItemIndex((++step * 37) % families);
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
        Bench::medianMs(steps,
                        profile == "tick" ? std::function<void()>(tickStep)
                                          : std::function<void()>(selectStep));
        _exit(0);
    }
    perf.Record("select", true);
    const double select = Bench::medianMs(steps, selectStep);
    perf.Record("select", false);
    step = 0;
    perf.Record("tick", true);
    const double tick = Bench::medianMs(steps, tickStep);
    perf.Record("tick", false);
    const double few = Bench::sampleKeystrokeMs(w, 100);
    const double many = Bench::sampleKeystrokeMs(w, 1000);
    std::printf("%d %.3f %.3f %.3f %.3f\n", families, select, tick, few, many);
    std::fflush(stdout);
    _exit(0);
}

struct Run
{
    double Ms = -1;
    double PeakMb = 0;
    double AnonymousMb = 0;
    QByteArray Window;
    double executableKb = 0;
};

// Runs a program until it says "painted"; the time runs from the start of
// the process.
Run runToPaint(const QString &program, const QStringList &args, const QString &conf)
{
    QProcess process;
    process.setProcessEnvironment(Bench::fontSetEnvironment(conf));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    Run run;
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
        run.executableKb = words[4].toDouble();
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

std::vector<double> Values(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*field);
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && qstrcmp(argv[1], "--child-start") == 0)
        return childStart(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--child-interact") == 0)
        return childInteract(argc, argv);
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
        std::vector<Run> ours, theirs, sized;
        for (int r = 0; r < runs; ++r) {
            ours.push_back(runToPaint(self, {QStringLiteral("--child-start")}, conf));
            theirs.push_back(runToPaint(minimal, {}, conf));
            sized.push_back(runToPaint(minimal, {QString::fromLatin1(ours.back().Window)}, conf));
        }
        QProcess count;
        count.setProcessEnvironment(Bench::fontSetEnvironment(conf));
        count.start(self, {QStringLiteral("--child-interact")});
        count.waitForFinished(600000);
        const QList<QByteArray> words = count.readAllStandardOutput().trimmed().split(' ');
        const QByteArray families = words.value(0, "?");
        std::printf("%-9s %-30s %11s %11s %7s %11s\n", families.constData(), "window px",
                    ours.front().Window.constData(), theirs.front().Window.constData(), "",
                    sized.front().Window.constData());
        const auto row = [&](const char *what, double Run::*field) {
            const double a = Median(Values(ours, field));
            const double b = Median(Values(theirs, field));
            const double c = Median(Values(sized, field));
            std::printf("%-9s %-30s %11.1f %11.1f %7.2f %11.1f %7.2f\n", families.constData(), what,
                        a, b, a / b, c, a / c);
        };
        row("start ms", &Run::Ms);
        row("peak memory at paint, MB", &Run::PeakMb);
        row("anonymous memory at paint, MB", &Run::AnonymousMb);
        row("own executable's pages, kB", &Run::executableKb);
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
