// OpenType features with 1,000 favorites rows: a feature toggle beside a
// size change (the same repaint of the rows in view without shaping), and
// a sample keystroke with features on beside the same keystroke with them
// off, with the ratios; each font set in a fresh process started the
// program's own way. Also the comparison picture's board, which shapes
// the rows it draws on the window's thread when features are on, beside
// the same board with them off.
// Usage: bench_features CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "ComparisonImage.h"
#include "FavoritesPane.h"
#include "FeaturesPanel.h"
#include "Startup.h"
#include "uMain.h"

#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QSpinBox>
#include <QtTest>

namespace {

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    if (!Bench::showLoaded(w))
        return 1;
    auto *panel = w.findChild<Glyphmere::FeaturesPanel *>(QStringLiteral("rectFeatures"));
    auto *size = w.findChild<QSpinBox *>(QStringLiteral("spinFontSize"));
    if (!panel || !size)
        return 1;
    const double keyOffBefore = Bench::sampleKeystrokeMs(w, 1000);

    int n = 0;
    const double sizeMs = Bench::medianMs(21, [&] {
        size->setValue(n++ % 2 ? 20 : 21);
        w.repaint();
    });
    Glyphmere::FeatureSettings on;
    on.setFeature(Glyphmere::tagFromString(u"smcp"), true);
    on.setFeature(Glyphmere::tagFromString(u"tnum"), true);
    Glyphmere::FeatureSettings onum = on;
    onum.setFeature(Glyphmere::tagFromString(u"onum"), true);
    n = 0;
    const double toggleMs = Bench::medianMs(21, [&] {
        panel->setSettings(n++ % 2 ? on : onum);
        w.repaint();
    });
    const double keyOn = Bench::sampleKeystrokeMs(w, 1000);
    Glyphmere::ComparisonCopier *copier = w.comparisonCopier();
    const auto board = [copier] { return copier->Board().rowsDrawn(); };
    const double boardOn = Bench::medianMs(5, board);
    // Off again, so warming up favours neither side.
    panel->setSettings(Glyphmere::FeatureSettings());
    const double keyOffAfter = Bench::sampleKeystrokeMs(w, 1000);
    const double boardOff = Bench::medianMs(5, board);
    const double keyOff = (keyOffBefore + keyOffAfter) / 2;
    std::printf("%d %.3f %.3f %.3f %.3f %.3f %.3f\n", Tovi::FontList->Count(), sizeMs, toggleMs,
                keyOff, keyOn, boardOff, boardOn);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetFigures(
        argc, argv, Child,
        [] {
            std::printf("%-9s %9s %10s %7s %11s %10s %7s %13s %12s %7s\n", "families", "size ms",
                        "toggle ms", "ratio", "key off ms", "key on ms", "ratio", "board off ms",
                        "board on ms", "ratio");
        },
        6,
        [](const char *families, const QList<double> &figures) {
            const double size = figures[0], toggle = figures[1], off = figures[2], on = figures[3];
            const double boardOff = figures[4], boardOn = figures[5];
            std::printf("%-9s %9.3f %10.3f %7.2f %11.3f %10.3f %7.2f %13.3f %12.3f %7.2f\n",
                        families, size, toggle, toggle / size, off, on, on / off, boardOff, boardOn,
                        boardOn / boardOff);
        });
}
