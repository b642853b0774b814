#pragma once

// Shared by the benchmarks: loading a synthetic font set as the current
// fontconfig configuration, a child process per font set, timing helpers.

#include "FcOwned.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Bench {

// The resident kB of each mapped file of this process ("[anon]" for the
// anonymous mappings together), from /proc/self/smaps.
inline QHash<QByteArray, long> residentByMapping()
{
    QHash<QByteArray, long> rss;
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return rss;
    QByteArray name;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (!words.isEmpty() && words[0].contains('-') && !words[0].endsWith(':'))
            name = words.size() >= 6 ? words[5] : QByteArray("[anon]");
        else if (words.size() >= 2 && words[0] == "Rss:")
            rss[name] += words[1].toLong();
    }
    return rss;
}

// BENCH_MEMORY=1: where the memory is at this moment (resident set, mapped
// files by size, heap), on stderr for a look by hand.
inline void printMemoryReport()
{
    if (qEnvironmentVariableIsSet("BENCH_MEMORY")) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("Rss") || line.startsWith("VmHWM"))
                    std::fprintf(stderr, "%s\n", line.constData());
        const QHash<QByteArray, long> rss = residentByMapping();
        for (auto it = rss.cbegin(); it != rss.cend(); ++it)
            if (it.value() >= 100)
                std::fprintf(stderr, "map %6ld kB %s\n", it.value(), it.key().constData());
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(stderr, "heap in use %zu kB, free in arena %zu kB, mmapped %zu kB\n",
                     heap.uordblks / 1024, heap.fordblks / 1024, heap.hblkhd / 1024);
    }
}

// The offscreen platform warns about window hints it cannot pass on;
// that is noise in a benchmark's figures.
inline void QuietOffscreenWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtWarningMsg
            && message.contains(QStringLiteral("This plugin does not support")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// A window benchmark's environment: the offscreen platform, and the font
// set's configuration for Qt's own font database too.
inline void useOffscreen(const char *conf)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", conf);
    QuietOffscreenWarnings();
}

inline bool useFontConfig(const char *conf)
{
    // Current, the configuration keeps a reference of its own.
    const Tovi::FcConfigPtr config(FcConfigCreate());
    if (!FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8 *>(conf), FcTrue)
        || !FcConfigBuildFonts(config.get())) {
        std::fprintf(stderr, "cannot load %s\n", conf);
        return false;
    }
    FcConfigSetCurrent(config.get());
    return true;
}

// The environment of a child that measures one font set: its fontconfig
// and Qt see only that set, on the offscreen platform.
inline QProcessEnvironment fontSetEnvironment(const QString &conf)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs program with args in a fresh process whose fontconfig and Qt see
// only the font set conf (Qt fills its font database once per process, so
// each size needs its own), and hands back what it printed.
inline QByteArray childOutput(const QString &program, const QStringList &args, const QString &conf)
{
    QProcess process;
    process.setProcessEnvironment(fontSetEnvironment(conf));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    process.waitForFinished(600000);
    return process.readAllStandardOutput();
}

// The main of a benchmark that measures each font set (one fonts.conf per
// argument) in a child process of its own: "--child" runs child; otherwise
// printHeader prints the table's head and show each child's output, and a
// false from show ends the run with 1.
template<class Child, class Header, class Show>
int perFontSetMain(int argc, char *argv[], Child &&child, Header &&printHeader, Show &&show)
{
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf...\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    printHeader();
    for (int a = 1; a < argc; ++a) {
        const QByteArray out = childOutput(QCoreApplication::applicationFilePath(),
                                           {QStringLiteral("--child")},
                                           QString::fromLocal8Bit(argv[a]));
        if (!show(out, argv[a]))
            return 1;
        std::fflush(stdout);
    }
    return 0;
}

// PerFontSetMain for a child that prints its family count and then at least
// `count` figures on one line: show gets the count as printed and the figures;
// a child that printed fewer ends the run with 1.
template<class Child, class Header, class Show>
int perFontSetFigures(int argc, char *argv[], Child &&child, Header &&printHeader, qsizetype count,
                      Show &&show)
{
    return perFontSetMain(argc, argv, child, printHeader,
                          [&](const QByteArray &out, const char *conf) {
                              const QList<QByteArray> words = out.trimmed().split(' ');
                              if (words.size() < count + 1) {
                                  std::fprintf(stderr, "no figures for %s\n", conf);
                                  return false;
                              }
                              QList<double> figures;
                              for (qsizetype k = 1; k < words.size(); ++k)
                                  figures.append(words[k].toDouble());
                              show(words[0].constData(), figures);
                              return true;
                          });
}

// The peak resident set of this process so far, in kB.
inline long peakKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The process's anonymous (private, not file-backed) resident memory now,
// in kB; read without allocating, so reading it does not move it.
inline long anonymousKb()
{
    char text[4096];
    const int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0)
        return -1;
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return -1;
    text[got] = '\0';
    const char *field = std::strstr(text, "RssAnon:");
    return field ? std::strtol(field + 8, nullptr, 10) : -1;
}

// The resident pages of this process's own executable file, in kB: the code
// and tables of ours that have been read in so far.
inline long executableKb()
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return self.isEmpty() ? -1 : residentByMapping().value(self.toLocal8Bit(), -1);
}

// Says "painted" with the peak memory, the anonymous memory at this moment,
// the window's size and the executable's resident pages once the paint just
// seen has been handed to the screen, and ends the process there.
inline void sayPaintedAndExit(QSize window)
{
    QTimer::singleShot(0, [window] {
        // Both before the report, which reads /proc and allocates.
        const long peak = peakKb();
        const long anonymous = anonymousKb();
        const long executable = executableKb();
        printMemoryReport();
        std::printf("painted %ld %ld %dx%d %ld\n", peak, anonymous, window.width(), window.height(),
                    executable);
        std::fflush(stdout);
        _exit(0);
    });
}

// The median of runs timings of step, in milliseconds.
template<class F>
double medianMs(int runs, F &&step)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace Bench
