// A change of what the size sets (em, x-height, cap height) and a toggle of
// the metric lines, beside a change of the size itself, with 100 and 1,000
// favorites rows, painting included; each font set in a fresh process
// started the program's own way. The first change of the basis measures the
// faces in view, so it is shown apart from the median of later ones.
// Usage: bench_sizebasis CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "Startup.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "Tovi.Shapes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QtTest>

namespace {

struct TFigures
{
    double Size = 0, FirstBasis = 0, Basis = 0, Lines = 0;
};

TFigures Measure(Glyphmere::TfrmMain &w, int rows)
{
    for (int k = 0; k < w.lstbxFontNames->count(); ++k)
        w.lstbxFontNames->item(k)->setCheckState(k < rows ? Qt::Checked : Qt::Unchecked);
    auto *basis = w.findChild<QComboBox *>(QStringLiteral("cmbbxSizeBasis"));
    auto *lines = w.findChild<QCheckBox *>(QStringLiteral("chbxMetricLines"));
    basis->setCurrentIndex(0);
    lines->setChecked(false);
    QCoreApplication::processEvents();
    w.repaint();
    TFigures figures;
    int n = 0;
    figures.Size = Bench::MedianMs(41, [&] {
        w.spinFontSize->setValue(n++ % 2 ? 20 : 21);
        w.repaint();
    });
    // Faces not drawn before are measured on their first change.
    QElapsedTimer first;
    first.start();
    basis->setCurrentIndex(1);
    w.repaint();
    figures.FirstBasis = first.nsecsElapsed() / 1e6;
    n = 0;
    figures.Basis = Bench::MedianMs(41, [&] {
        basis->setCurrentIndex(n++ % 3);
        w.repaint();
    });
    n = 0;
    figures.Lines = Bench::MedianMs(41, [&] {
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
    w.show();
    if (!QTest::qWaitFor([&] { return !w.rectWaiter->isVisible() && Tovi::RunningLoads() == 0; },
                         120000))
        return 1;
    const TFigures few = Measure(w, 100);
    const TFigures many = Measure(w, 1000);
    std::printf("%d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", Tovi::FontList->Count(), few.Size,
                many.Size, few.FirstBasis, many.FirstBasis, few.Basis, many.Basis, few.Lines,
                many.Lines);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::PerFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-18s %12s %12s %7s %9s\n", "families", "change", "100 rows ms",
                        "1000 rows ms", "ratio", "vs size");
        },
        [](const QByteArray &out, const char *conf) {
            const QList<QByteArray> words = out.trimmed().split(' ');
            if (words.size() < 9) {
                std::fprintf(stderr, "no figures for %s\n", conf);
                return false;
            }
            const double sizeMany = words[2].toDouble();
            const struct
            {
                const char *Name;
                int Few;
            } changes[] = {{"size (baseline)", 1}, {"basis, first", 3}, {"basis", 5}, {"lines", 7}};
            for (const auto &change : changes) {
                const double few = words[change.Few].toDouble();
                const double many = words[change.Few + 1].toDouble();
                std::printf("%-9s %-18s %12.3f %12.3f %7.2f %9.2f\n", words[0].constData(),
                            change.Name, few, many, many / few, many / sizeMany);
            }
            return true;
        });
}
