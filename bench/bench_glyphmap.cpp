// Opening the detail window's glyph map for the Japanese fixture (about
// 2,400 characters) and for a face with 20,000, one scroll step, and a first
// and a later search by name, beside painting one cell of the grid.
// Usage: bench_glyphmap [CONF...]; the fonts are the tests' glyph map set,
// the last CONF (a synthetic set) times the character query among its families.
#include "BenchCommon.h"

#include "uDetailDialog.h"
#include "uGlyphMap.h"
#include "uGlyphMapModel.h"

#include "Tovi.FontList.Charset.h"
#include "Tovi.LimitSize.Platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

constexpr int kRuns = 21;

// The median of what step returns: steps that time only part of their work.
template<class F>
double MedianOf(int runs, F &&step)
{
    std::vector<double> values;
    for (int k = 0; k < runs; ++k)
        values.push_back(step());
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Glyphmere::TfrmDetailDialog *OpenWindow(QWidget *owner, const QString &family)
{
    Tovi::TTextSettings settings;
    settings.Family = family;
    settings.Size = 36;
    Glyphmere::TfrmDetailDialog::New(owner, QStringLiteral("Sample"), nullptr, settings,
                                     0xFFFFFFFF);
    auto *dialog = owner->findChildren<Glyphmere::TfrmDetailDialog *>().last();
    QCoreApplication::processEvents();
    return dialog;
}

struct TFigures
{
    int Characters = 0;
    double Open = 0;
    double Scroll = 0;
    double FirstSearch = 0;
    double LaterSearch = 0;
    double Cell = 0;
};

// A control of the window, found as a user's tools find it.
template<class T>
T *Part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

TFigures Measure(QWidget *owner, const QString &family, const QString &search)
{
    TFigures figures;
    // A new window each time: the map is read when a window first opens it.
    figures.Open = MedianOf(kRuns, [&] {
        auto *dialog = OpenWindow(owner, family);
        auto *toggle = Part<QPushButton>(dialog, "btnGlyphMap");
        QElapsedTimer timer;
        timer.start();
        toggle->click();
        dialog->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        figures.Characters =
            Part<Glyphmere::TGlyphMap>(dialog, "grdGlyphs")->Model()->CharacterCount();
        delete dialog;
        return ms;
    });

    auto *dialog = OpenWindow(owner, family);
    Part<QPushButton>(dialog, "btnGlyphMap")->click();
    dialog->repaint();
    auto *grid = Part<Glyphmere::TGlyphMap>(dialog, "grdGlyphs");
    QScrollBar *bar = grid->verticalScrollBar();
    figures.Scroll = MedianOf(kRuns * 4, [&] {
        QElapsedTimer timer;
        timer.start();
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        grid->viewport()->repaint();
        return timer.nsecsElapsed() / 1e6;
    });
    const QRect cell = grid->visualRect(
        grid->indexAt(QPoint(grid->viewport()->width() / 2, grid->viewport()->height() / 2)));
    figures.Cell = MedianOf(kRuns * 4, [&] {
        QElapsedTimer timer;
        timer.start();
        grid->viewport()->repaint(cell);
        return timer.nsecsElapsed() / 1e6;
    });

    auto *edit = Part<QLineEdit>(dialog, "edtGlyphSearch");
    QElapsedTimer timer;
    timer.start();
    edit->setText(search);
    grid->viewport()->repaint();
    figures.FirstSearch = timer.nsecsElapsed() / 1e6;
    int n = 0;
    figures.LaterSearch = MedianOf(kRuns, [&] {
        QElapsedTimer later;
        later.start();
        edit->setText(n++ % 2 ? search : search + QStringLiteral(" x"));
        grid->viewport()->repaint();
        return later.nsecsElapsed() / 1e6;
    });
    delete dialog;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::UseOffscreen(GLYPHMERE_GLYPHMAP_CONF);
    Tovi::RegisterLimitSizeFactory();
    QApplication app(argc, argv);
    QWidget owner;
    owner.resize(1000, 700);

    std::printf("%-18s %7s %10s %10s %12s %12s %10s %8s %8s\n", "face", "chars", "open ms",
                "scroll ms", "1st find ms", "find ms", "cell ms", "open/c", "scroll/c");
    const struct
    {
        const char *Label;
        QString Family;
        QString Search;
    } faces[] = {
        {"Japanese fixture", QStringLiteral("Glyphtest Gothic"), QStringLiteral("hiragana a")},
        {"20,000 characters", QStringLiteral("Glyphmap Big"), QStringLiteral("ideograph 7000")}};
    for (const auto &face : faces) {
        const TFigures f = Measure(&owner, face.Family, face.Search);
        std::printf("%-18s %7d %10.2f %10.3f %12.2f %12.2f %10.3f %8.0f %8.1f\n", face.Label,
                    f.Characters, f.Open, f.Scroll, f.FirstSearch, f.LaterSearch, f.Cell,
                    f.Open / f.Cell, f.Scroll / f.Cell);
    }

    // The character query among many installed families.
    if (argc > 1 && Bench::UseFontConfig(argv[argc - 1])) {
        const double ms = Bench::MedianMs(kRuns, [] {
            (void)Tovi::FaceCharacters(QStringLiteral("Synthetic Family 00000"), 400, false);
        });
        std::printf("character query in %s: %.2f ms\n", argv[argc - 1], ms);
    }
    return 0;
}
