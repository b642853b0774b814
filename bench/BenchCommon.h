#pragma once

// Shared by the window benchmarks: loading a synthetic font set as the
// current fontconfig configuration, and timing helpers.

#include <fontconfig/fontconfig.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Bench {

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
inline void UseOffscreen(const char *iConf)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", iConf);
    QuietOffscreenWarnings();
}

inline bool UseFontConfig(const char *iConf)
{
    FcConfig *config = FcConfigCreate();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8 *>(iConf), FcTrue)
        || !FcConfigBuildFonts(config)) {
        std::fprintf(stderr, "cannot load %s\n", iConf);
        FcConfigDestroy(config);
        return false;
    }
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return true;
}

// Runs iProgram with iArgs in a fresh process whose fontconfig and Qt see
// only the font set iConf (Qt fills its font database once per process, so
// each size needs its own), and hands back what it printed.
inline QByteArray ChildOutput(const QString &iProgram, const QStringList &iArgs,
                              const QString &iConf)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), iConf);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(iProgram, iArgs);
    process.waitForFinished(600000);
    return process.readAllStandardOutput();
}

// The median of iRuns timings of iStep, in milliseconds.
template<class F>
double MedianMs(int iRuns, F &&iStep)
{
    std::vector<double> times;
    for (int k = 0; k < iRuns; ++k) {
        QElapsedTimer timer;
        timer.start();
        iStep();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace Bench
