// Opening the detail window's glyph map for the Japanese fixture (about
// 2,400 characters) and for a face with 20,000, one scroll step, and a first
// and a later search by name, beside painting one cell of the grid.
// Usage: bench_glyphmap [CONF...]; the fonts are the tests' glyph map set,
// the last CONF (a synthetic set) times the character query among its families.
#include "BenchCommon.h"

#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "uDetailDialog.h"

#include "Charset.h"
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
double medianOf(int runs, F &&step)
{
    std::vector<double> values;
    for (int k = 0; k < runs; ++k)
        values.push_back(step());
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Glyphmere::TfrmDetailDialog *openWindow(QWidget *owner, const QString &family)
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

struct Figures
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

Figures Measure(QWidget *owner, const QString &family, const QString &search)
{
    Figures figures;
    // A new window each time: the map is read when a window first opens it.
    figures.Open = medianOf(kRuns, [&] {
        auto *dialog = openWindow(owner, family);
        auto *toggle = Part<QPushButton>(dialog, "btnGlyphMap");
        QElapsedTimer timer;
        timer.start();
        toggle->click();
        dialog->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        figures
            .Characters = Part<Glyphmere::GlyphMap>(dialog, "grdGlyphs")->Model()->CharacterCount();
        delete dialog;
        return ms;
    });

    auto *dialog = openWindow(owner, family);
    Part<QPushButton>(dialog, "btnGlyphMap")->click();
    dialog->repaint();
    auto *grid = Part<Glyphmere::GlyphMap>(dialog, "grdGlyphs");
    QScrollBar *bar = grid->verticalScrollBar();
    figures.Scroll = medianOf(kRuns * 4, [&] {
        QElapsedTimer timer;
        timer.start();
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        grid->viewport()->repaint();
        return timer.nsecsElapsed() / 1e6;
    });
    const QRect cell = grid->visualRect(
        grid->indexAt(QPoint(grid->viewport()->width() / 2, grid->viewport()->height() / 2)));
    figures.Cell = medianOf(kRuns * 4, [&] {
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
    figures.LaterSearch = medianOf(kRuns, [&] {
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
    Bench::useOffscreen(GLYPHMERE_GLYPHMAP_CONF);
    Tovi::registerLimitSizeFactory();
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
        const Figures f = Measure(&owner, face.Family, face.Search);
        std::printf("%-18s %7d %10.2f %10.3f %12.2f %12.2f %10.3f %8.0f %8.1f\n", face.Label,
                    f.Characters, f.Open, f.Scroll, f.FirstSearch, f.LaterSearch, f.Cell,
                    f.Open / f.Cell, f.Scroll / f.Cell);
    }

    // The character query among many installed families.
    if (argc > 1 && Bench::useFontConfig(argv[argc - 1])) {
        const double ms = Bench::medianMs(kRuns, [] {
            (void)Tovi::FaceCharacters(QStringLiteral("Synthetic Family 00000"), 400, false);
        });
        std::printf("character query in %s: %.2f ms\n", argv[argc - 1], ms);
    }
    return 0;
}
