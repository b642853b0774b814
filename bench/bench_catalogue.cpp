// Times the catalogue build against the raw fontconfig listing it starts
// from, on synthetic font sets of several sizes, and prints both and their
// ratio. Usage: bench_catalogue CONF [CONF...] (one fonts.conf per set).
#include "BenchCommon.h"

#include "Faces.h"
#include "Tovi.FontList.Fontconfig.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf...\n", argv[0]);
        return 2;
    }
    // "with freeing": until the listing the catalogue let go of is freed too
    // (that runs beside the program's start).
    std::printf("%-10s %12s %14s %8s %14s %8s\n", "families", "raw list ms", "catalogue ms",
                "ratio", "with freeing", "ratio");
    for (int a = 1; a < argc; ++a) {
        if (!Bench::useFontConfig(argv[a]))
            return 1;

        // Alternating, so both find the heap in the same state. The
        // program builds its catalogue once and keeps it to the end:
        // destroying the last one is left out of the timing.
        int families = 0;
        const int runs = 9;
        std::vector<double> raws, wholes, freed;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer timer;
            Tovi::waitForFreedListings();
            timer.start();
            Tovi::listFontconfigPatterns();
            raws.push_back(timer.nsecsElapsed() / 1e6);

            auto list = std::make_unique<Tovi::TFontPropertyList>();
            Tovi::FontFaces::Instance().Clear();
            timer.start();
            Tovi::FontconfigFontList(QStringLiteral("en")).GetFontList(*list);
            wholes.push_back(timer.nsecsElapsed() / 1e6);
            Tovi::waitForFreedListings();
            freed.push_back(timer.nsecsElapsed() / 1e6);
            families = list->Count();
        }
        std::sort(raws.begin(), raws.end());
        std::sort(wholes.begin(), wholes.end());
        std::sort(freed.begin(), freed.end());
        const double raw = raws[runs / 2];
        const double whole = wholes[runs / 2];
        const double all = freed[runs / 2];
        std::printf("%-10d %12.2f %14.2f %8.2f %14.2f %8.2f\n", families, raw, whole, whole / raw,
                    all, all / raw);
    }
    return 0;
}
