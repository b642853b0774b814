#pragma once

// Shared by the window benchmarks: loading a synthetic font set as the
// current fontconfig configuration, and timing helpers.

#include <fontconfig/fontconfig.h>

#include <QElapsedTimer>
#include <QString>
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
        if (type == QtWarningMsg && message.contains(QStringLiteral("This plugin does not support")))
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
