// Times the catalogue build against the raw fontconfig listing it starts
// from, on synthetic font sets of several sizes, and prints both and their
// ratio. Usage: bench_catalogue CONF [CONF...] (one fonts.conf per set).
#include "Tovi.FontList.Fontconfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template<class F>
double MedianMs(int runs, F &&step)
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf...\n", argv[0]);
        return 2;
    }
    std::printf("%-10s %12s %14s %8s\n", "families", "raw list ms", "catalogue ms", "ratio");
    for (int a = 1; a < argc; ++a) {
        FcConfig *config = FcConfigCreate();
        if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8 *>(argv[a]), FcTrue)
            || !FcConfigBuildFonts(config)) {
            std::fprintf(stderr, "cannot load %s\n", argv[a]);
            return 1;
        }
        FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current configuration keeps its own reference

        int families = 0;
        const int runs = 7;
        const double raw = MedianMs(runs, [] { Tovi::ListFontconfigPatterns(); });
        const double whole = MedianMs(runs, [&] {
            Tovi::TFontPropertyList list;
            Tovi::TFontconfigFontList(QStringLiteral("en")).GetFontList(list);
            families = list.Count();
        });
        std::printf("%-10d %12.2f %14.2f %8.2f\n", families, raw, whole, whole / raw);
    }
    return 0;
}
