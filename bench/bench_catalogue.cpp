// Times the catalogue build against the raw fontconfig listing it starts
// from, on synthetic font sets of several sizes, and prints both and their
// ratio. Usage: bench_catalogue CONF [CONF...] (one fonts.conf per set).
#include "BenchCommon.h"

#include "Tovi.FontList.Fontconfig.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf...\n", argv[0]);
        return 2;
    }
    std::printf("%-10s %12s %14s %8s\n", "families", "raw list ms", "catalogue ms", "ratio");
    for (int a = 1; a < argc; ++a) {
        if (!Bench::UseFontConfig(argv[a]))
            return 1;

        int families = 0;
        const int runs = 7;
        const double raw = Bench::MedianMs(runs, [] { Tovi::ListFontconfigPatterns(); });
        const double whole = Bench::MedianMs(runs, [&] {
            Tovi::TFontPropertyList list;
            Tovi::TFontconfigFontList(QStringLiteral("en")).GetFontList(list);
            families = list.Count();
        });
        std::printf("%-10d %12.2f %14.2f %8.2f\n", families, raw, whole, whole / raw);
    }
    return 0;
}
