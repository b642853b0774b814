// A change of what the size sets (em, x-height, cap height) and a toggle of
// the metric lines, beside a change of the size itself, with 100 and 1,000
// favorites rows, painting included; each font set in a fresh process
// started the program's own way. The first change of the basis measures the
// faces in view, so it is shown apart from the median of later ones.
// Usage: bench_sizebasis CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "Startup.h"
#include "uMain.h"

#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QtTest>

namespace {

struct Figures
{
    double Size = 0, FirstBasis = 0, Basis = 0, Lines = 0;
};

Figures Measure(Glyphmere::TfrmMain &w, int rows)
{
    Bench::tickFirst(w, rows);
    auto *basis = w.findChild<QComboBox *>(QStringLiteral("cmbbxSizeBasis"));
    auto *lines = w.findChild<QCheckBox *>(QStringLiteral("chbxMetricLines"));
    basis->setCurrentIndex(0);
    lines->setChecked(false);
    QCoreApplication::processEvents();
    w.repaint();
    Figures figures;
    int n = 0;
    auto *size = w.findChild<QSpinBox *>(QStringLiteral("spinFontSize"));
    figures.Size = Bench::medianMs(41, [&] {
        size->setValue(n++ % 2 ? 20 : 21);
        w.repaint();
    });
    // Faces not drawn before are measured on their first change.
    QElapsedTimer first;
    first.start();
    basis->setCurrentIndex(1);
    w.repaint();
    figures.FirstBasis = first.nsecsElapsed() / 1e6;
    n = 0;
    figures.Basis = Bench::medianMs(41, [&] {
        basis->setCurrentIndex(n++ % 3);
        w.repaint();
    });
    n = 0;
    figures.Lines = Bench::medianMs(41, [&] {
        lines->setChecked(n++ % 2 == 0);
        w.repaint();
    });
    return figures;
}

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    if (!Bench::showLoaded(w))
        return 1;
    const Figures few = Measure(w, 100);
    const Figures many = Measure(w, 1000);
    std::printf("%d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", Tovi::FontList->Count(), few.Size,
                many.Size, few.FirstBasis, many.FirstBasis, few.Basis, many.Basis, few.Lines,
                many.Lines);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetFigures(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-18s %12s %12s %7s %9s\n", "families", "change", "100 rows ms",
                        "1000 rows ms", "ratio", "vs size");
        },
        8,
        [](const char *families, const QList<double> &figures) {
            const double sizeMany = figures[1];
            const struct
            {
                const char *Name;
                int Few;
            } changes[] = {{"size (baseline)", 0}, {"basis, first", 2}, {"basis", 4}, {"lines", 6}};
            for (const auto &change : changes) {
                const double few = figures[change.Few], many = figures[change.Few + 1];
                std::printf("%-9s %-18s %12.3f %12.3f %7.2f %9.2f\n", families, change.Name, few,
                            many, many / few, many / sizeMany);
            }
        });
}
