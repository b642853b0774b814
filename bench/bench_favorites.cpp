// One keystroke in the sample edit, and one in the name filter, with 100
// and with 1,000 favorites rows, painting included, and the ratio of the
// two; each font set in a fresh process started the program's own way.
// Usage: bench_favorites CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "Startup.h"
#include "uMain.h"

#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QtTest>

namespace {

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    if (!Bench::showLoaded(w))
        return 1;
    const double few = Bench::sampleKeystrokeMs(w, 100);
    const double many = Bench::sampleKeystrokeMs(w, 1000);
    const double filterFew = Bench::filterKeystrokeMs(w, 100);
    const double filterMany = Bench::filterKeystrokeMs(w, 1000);
    std::printf("%d %.3f %.3f %.3f %.3f\n", Tovi::FontList->Count(), few, many, filterFew,
                filterMany);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetFigures(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-8s %14s %14s %7s\n", "families", "key in", "100 rows ms",
                        "1000 rows ms", "ratio");
        },
        4,
        [](const char *families, const QList<double> &figures) {
            const double few = figures[0], many = figures[1];
            std::printf("%-9s %-8s %14.3f %14.3f %7.2f\n", families, "sample", few, many,
                        many / few);
            const double filterFew = figures[2], filterMany = figures[3];
            std::printf("%-9s %-8s %14.3f %14.3f %7.2f\n", families, "filter", filterFew,
                        filterMany, filterMany / filterFew);
        });
}
