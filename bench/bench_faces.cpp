// A change of weight and one of width with 100 and with 1,000 favorites
// rows, painting included, beside a change of size measured the same way
// in the same process; each font set in a fresh process started the
// program's own way.
// Usage: bench_faces CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "Startup.h"
#include "uMain.h"

#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

namespace {

// One change back and forth between two values of a control, painting
// included: the median of 41, in milliseconds.
template<class F>
double changeMs(Glyphmere::TfrmMain &window, F &&set)
{
    int n = 0;
    return Bench::medianMs(41, [&] {
        set(n++ % 2 == 0);
        window.repaint();
    });
}

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    if (!Bench::showLoaded(w))
        return 1;
    auto *weightBox = w.findChild<QComboBox *>(QStringLiteral("cmbbxFontWeight"));
    auto *widthBox = w.findChild<QComboBox *>(QStringLiteral("cmbbxFontWidth"));
    std::printf("%d", Tovi::FontList->Count());
    for (int rows : {100, 1000}) {
        Bench::tickFirst(w, rows);
        QCoreApplication::processEvents();
        auto *spin = w.findChild<QSpinBox *>(QStringLiteral("spinFontSize"));
        const double size = changeMs(w, [&](bool on) { spin->setValue(on ? 21 : 20); });
        const double weight = changeMs(
            w, [&](bool on) { weightBox->setCurrentIndex(weightBox->findData(on ? 700 : 400)); });
        const double width = changeMs(
            w, [&](bool on) { widthBox->setCurrentIndex(widthBox->findData(on ? 75 : 100)); });
        std::printf(" %.3f %.3f %.3f", size, weight, width);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetFigures(
        argc, argv, Child,
        [] {
            std::printf("%-9s %5s %9s %10s %9s %13s %12s\n", "families", "rows", "size ms",
                        "weight ms", "width ms", "weight/size", "width/size");
        },
        6,
        [](const char *families, const QList<double> &figures) {
            for (int k = 0; k < 2; ++k) {
                const double size = figures[3 * k], weight = figures[1 + 3 * k],
                             width = figures[2 + 3 * k];
                std::printf("%-9s %5d %9.3f %10.3f %9.3f %13.2f %12.2f\n", families, k ? 1000 : 100,
                            size, weight, width, weight / size, width / size);
            }
            std::printf("%-9s weight change, 1000 rows / 100 rows: %.2f\n", families,
                        figures[4] / figures[1]);
        });
}
