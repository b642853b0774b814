// A change of weight and one of width with 100 and with 1,000 favorites
// rows, painting included, beside a change of size measured the same way
// in the same process; each font set in a fresh process started the
// program's own way.
// Usage: bench_faces CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "FavoritesPane.h"
#include "Startup.h"
#include "uFaceChoice.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "Tovi.Shapes.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

namespace {

void Tick(Glyphmere::TfrmMain &window, int rows)
{
    for (int k = 0; k < window.lstbxFontNames->count(); ++k)
        window.lstbxFontNames->item(k)->setCheckState(k < rows ? Qt::Checked : Qt::Unchecked);
    QCoreApplication::processEvents();
}

// One change back and forth between two values of a control, painting
// included: the median of 41, in milliseconds.
template<class F>
double ChangeMs(Glyphmere::TfrmMain &window, F &&set)
{
    int n = 0;
    return Bench::MedianMs(41, [&] {
        set(n++ % 2 == 0);
        window.repaint();
    });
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
    Glyphmere::TFaceChoiceControls *face = w.favorites()->faceChoice();
    std::printf("%d", Tovi::FontList->Count());
    for (int rows : {100, 1000}) {
        Tick(w, rows);
        const double size = ChangeMs(w, [&](bool on) { w.spinFontSize->setValue(on ? 21 : 20); });
        const double weight = ChangeMs(w, [&](bool on) {
            face->cmbbxFontWeight->setCurrentIndex(face->cmbbxFontWeight->findData(on ? 700 : 400));
        });
        const double width = ChangeMs(w, [&](bool on) {
            face->cmbbxFontWidth->setCurrentIndex(face->cmbbxFontWidth->findData(on ? 75 : 100));
        });
        std::printf(" %.3f %.3f %.3f", size, weight, width);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::PerFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %5s %9s %10s %9s %13s %12s\n", "families", "rows", "size ms",
                        "weight ms", "width ms", "weight/size", "width/size");
        },
        [](const QByteArray &out, const char *conf) {
            const QList<QByteArray> words = out.trimmed().split(' ');
            if (words.size() < 7) {
                std::fprintf(stderr, "no figures for %s\n", conf);
                return false;
            }
            double weightAt[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                const double size = words[1 + 3 * k].toDouble();
                const double weight = words[2 + 3 * k].toDouble();
                const double width = words[3 + 3 * k].toDouble();
                weightAt[k] = weight;
                std::printf("%-9s %5d %9.3f %10.3f %9.3f %13.2f %12.2f\n", words[0].constData(),
                            k ? 1000 : 100, size, weight, width, weight / size, width / size);
            }
            std::printf("%-9s weight change, 1000 rows / 100 rows: %.2f\n", words[0].constData(),
                        weightAt[1] / weightAt[0]);
            return true;
        });
}
