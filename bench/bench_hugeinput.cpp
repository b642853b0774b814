// A megabyte of text: opening the detail window with it (64 KB to 1 MB,
// with and without break opportunities, beside Qt's bare editor and a
// short sample), and pasting it into the sample and the filter with many
// ticked rows: how long each paste, undo and redo blocks the window, and
// the longest single event-loop stall after each.
// Then ten megabytes pasted five times over the sample, the filter and the
// detail window's editor: each paste's block and the longest stall after
// it, and the anonymous memory before, after each paste and once the
// field is emptied; and in the detail window a burst of width changes and
// the glyph map's opening with the text in.
// Usage: bench_hugeinput CONF (a font set of at least 200 families);
// BENCH_PART=detail, paste or ten runs one part only; BENCH_KIND=digits
// (or words, one letter, kana) opens the window with 1 MB of that kind only.
#include "BenchCommon.h"
#include "BenchWindow.h"
#include "LoadingOverlay.h"

#include "GlyphPanel.h"
#include "SampleFont.h"
#include "Startup.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uMain.h"

#include "GlyphCoverage.h"
#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "WidgetListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The heading in Pastes prints this number as it stands, so the font set needs at least this many
// families for the table to be true.
constexpr int kTicked = 200;

bool waitLoaded(Glyphmere::TfrmMain &window)
{
    return QTest::qWaitFor([&] { return !Bench::Loading(window); }, 60000);
}

// The longest gap between turns of the event loop while it runs for ms.
double longestStallMs(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QTest::qWait(ms);
    return longest / 1e6;
}

// How long one user action blocks, then the longest stall after it.
struct Stall
{
    // Only what runs before the action returns; work it leaves to timers or posted events shows up
    // in AfterMs.
    double ActionMs;
    double AfterMs;
};

template<class F>
Stall measureStall(F &&action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    const double actionMs = clock.nsecsElapsed() / 1e6;
    return {actionMs, longestStallMs(1500)};
}

Glyphmere::TfrmDetailDialog *openDetail(QWidget *owner, const QString &text,
                                        Tovi::TFontProperty *property,
                                        const Tovi::TTextSettings &settings)
{
    Glyphmere::TfrmDetailDialog::New(owner, text, property, settings, 0xFF204060);
    const auto windows = owner->findChildren<Glyphmere::TfrmDetailDialog *>(
        Qt::FindDirectChildrenOnly);
    auto *dialog = windows.isEmpty() ? nullptr : windows.last();
    QCoreApplication::processEvents();
    if (dialog)
        dialog->grab();
    return dialog;
}

void closeDetail(Glyphmere::TfrmDetailDialog *dialog)
{
    if (!dialog)
        return;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Qt's editor alone, wrapping anywhere (by words it takes minutes on a
// long unbroken run), for comparison.
double bareEditorMs(const QString &text, const QFont &font)
{
    return Bench::medianMs(3, [&] {
        QPlainTextEdit editor;
        editor.setFont(font);
        editor.resize(632, 400);
        editor.setWordWrapMode(QTextOption::WrapAnywhere);
        editor.setPlainText(text);
        editor.show();
        QCoreApplication::processEvents();
        editor.grab();
    });
}

void detailOpenTimes(Glyphmere::TfrmMain &window, Glyphmere::TFavoriteListItem *row)
{
    Tovi::TFontProperty *property = row->FontProperty();
    const Tovi::TTextSettings settings = row->TextSettings();
    std::printf("\n%-34s %12s %12s %8s\n", "detail window opens with", "window ms", "Qt editor ms",
                "kept");
    const double shortMs = Bench::medianMs(5, [&] {
        closeDetail(openDetail(&window, QStringLiteral("The quick brown fox"), property, settings));
    });
    std::printf("%-34s %12.1f %12s %8s\n", "a short sample (baseline)", shortMs, "", "");
    struct Kind
    {
        const char *Name;
        QString Unit;
    };
    const Kind kinds[] = {{"words", QStringLiteral("glyph ")},
                          {"one letter", QStringLiteral("x")},
                          {"digits", QStringLiteral("0123456789")},
                          {"kana", QString(QChar(0x3042))}};
    const QByteArray only = qgetenv("BENCH_KIND");
    for (const qsizetype size : {qsizetype(64) << 10, qsizetype(256) << 10, qsizetype(1) << 20}) {
        for (const Kind &kind : kinds) {
            if (!only.isEmpty() && (only != kind.Name || size != qsizetype(1) << 20))
                continue;
            const QString text = kind.Unit.repeated(size / kind.Unit.size() + 1).left(size);
            bool kept = true;
            const double ms = Bench::medianMs(3, [&] {
                auto *dialog = openDetail(&window, text, property, settings);
                kept = kept && dialog
                    && dialog->findChild<QPlainTextEdit *>(QStringLiteral("memoDetail"))
                            ->toPlainText()
                        == text;
                closeDetail(dialog);
            });
            const double bare = bareEditorMs(text, Glyphmere::SampleFont(settings));
            std::printf(
                "%-34s %12.1f %12.1f %8s\n",
                qPrintable(
                    QStringLiteral("%1 KB, %2").arg(size >> 10).arg(QLatin1String(kind.Name))),
                ms, bare, kept ? "yes" : "NO");
        }
    }
}

void printStall(const char *what, const Stall &stall)
{
    std::printf("%-34s %12.1f %12.1f\n", what, stall.ActionMs, stall.AfterMs);
}

void pastes(Glyphmere::TfrmMain &window)
{
    const QString huge = QStringLiteral("Lorem ipsum ").repeated((1 << 20) / 12 + 1).left(1 << 20);
    std::printf("\n%d ticked rows, 1 MB pasted%*s %12s %12s\n", kTicked, 6, "", "action ms",
                "stall ms");
    printStall("idle window (baseline)", measureStall([] {}));
    auto *sample = window.findChild<QLineEdit *>(QStringLiteral("edtSample"));
    for (QLineEdit *edit : {sample, Bench::Part<QLineEdit>(window, "edtFontFilter")}) {
        const char *name = edit == sample ? "sample" : "filter";
        const QString before = edit->text();
        edit->setFocus();
        edit->end(false);
        QApplication::clipboard()->setText(huge);
        const auto print = [&](const char *action, const Stall &stall) {
            printStall(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name),
                                                               QLatin1String(action))),
                       stall);
        };
        print("paste",
              measureStall([&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); }));
        const bool pasted = edit->text() == before + huge;
        print("one more key", measureStall([&] { QTest::keyClick(edit, Qt::Key_X); }));
        print("undo the key",
              measureStall([&] { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }));
        print("undo the paste",
              measureStall([&] { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }));
        const bool undone = edit->text() == before;
        print("redo the paste", measureStall([&] {
                  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
              }));
        const bool redone = edit->text() == before + huge;
        print("scroll the favorites", measureStall([&] {
                  QScrollBar *bar = window.favorites()->favoritesList()->findChild<QScrollBar *>();
                  if (bar)
                      bar->setValue(bar->maximum() / 2);
              }));
        print("undo the paste again",
              measureStall([&] { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }));
        std::printf("  %s: pasted whole %s, undone exactly %s, redone %s\n", name,
                    pasted ? "yes" : "NO", undone ? "yes" : "NO", redone ? "yes" : "NO");
        waitLoaded(window);
    }
}

double AnonMb() { return Bench::anonymousKb() / 1024.0; }

void printTen(const char *what, const Stall &stall, double anonMb)
{
    std::printf("%-34s %12.1f %12.1f %10.1f\n", what, stall.ActionMs, stall.AfterMs, anonMb);
}

// Ten megabytes pasted over everything in the field, five times; the field
// emptied after. The longest stall is the longest of the pastes' blocks and
// of the stalls after them.
double tenPastes(QWidget *field, const char *name)
{
    field->setFocus();
    const auto print = [name](const QString &what, const Stall &stall) {
        printTen(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), what)), stall,
                 AnonMb());
    };
    print(QStringLiteral("before (baseline)"), measureStall([] {}));
    double longest = 0;
    for (int k = 1; k <= 5; ++k) {
        const Stall stall = measureStall([field] {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        });
        longest = std::max({longest, stall.ActionMs, stall.AfterMs});
        print(QStringLiteral("paste %1").arg(k), stall);
    }
    print(QStringLiteral("emptied"), measureStall([field] {
              QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
              QTest::keyClick(field, Qt::Key_Delete);
          }));
#ifdef __GLIBC__
    // What the allocator keeps of what was freed, apart from what is held.
    malloc_trim(0);
    print(QStringLiteral("emptied, freed pages returned"), {0, 0});
#endif
    return longest;
}

void tenMegabytes(Glyphmere::TfrmMain &window, Glyphmere::TFavoriteListItem *row)
{
    const QString huge =
        QStringLiteral("Lorem ipsum ").repeated((10 << 20) / 12 + 1).left(10 << 20);
    QApplication::clipboard()->setText(huge);
    std::printf("\n%d ticked rows, 10 MB pasted%*s %12s %12s %10s\n", kTicked, 5, "", "paste ms",
                "stall ms", "anon MB");
    double sample = tenPastes(window.findChild<QLineEdit *>(QStringLiteral("edtSample")), "sample");
    waitLoaded(window);
    double filter = tenPastes(Bench::Part<QLineEdit>(window, "edtFontFilter"), "filter");
    waitLoaded(window);

    Glyphmere::TfrmDetailDialog *dialog = openDetail(&window, QStringLiteral("The quick brown fox"),
                                                     row->FontProperty(), row->TextSettings());
    if (!dialog)
        return;
    dialog->resize(800, 600);
    QCoreApplication::processEvents();
    auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("memoDetail"));
    double detail = tenPastes(memo, "detail editor");
    // The text back in, then the window dragged narrower and wider.
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    longestStallMs(300);
    // A step a frame, as a window being dragged; the stall covers them all.
    int step = 0;
    QTimer drive;
    drive.setInterval(16);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        if (++step > 40)
            return drive.stop();
        dialog->resize(800 - 10 * (step <= 20 ? step : 40 - step), 600);
    });
    drive.start();
    const Stall burst {0, longestStallMs(2000)};
    printTen("detail editor: 40 width steps", burst, AnonMb());
    auto *mapButton = dialog->findChild<QPushButton *>(QStringLiteral("btnGlyphMap"));
    const Stall map = measureStall([mapButton] { mapButton->click(); });
    printTen("detail editor: open the glyph map", map, AnonMb());
    detail = std::max({detail, burst.AfterMs, map.ActionMs, map.AfterMs});
    closeDetail(dialog);
    std::printf("  longest stall: sample %.1f ms, filter %.1f ms, detail editor %.1f ms;"
                " peak %.1f MB\n",
                sample, filter, detail, Bench::peakKb() / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Bench::useOffscreen(argv[1]);
    Glyphmere::Startup startup(argc, argv);
    int result = 0;
    {
        Glyphmere::TfrmMain w;
        w.resize(1200, 800);
        w.show();
        if (!waitLoaded(w))
            return 1;
        for (int k = 0; k < kTicked && k < Bench::RowCount(w); ++k)
            Bench::Tick(w, k, true);
        auto *row = qobject_cast<Glyphmere::TFavoriteListItem *>(
            w.favorites()->favoritesList()->Item(1));
        if (!row)
            return 1;
        std::printf("%d families\n", Tovi::FontList->Count());
        const QByteArray part = qgetenv("BENCH_PART");
        if (part.isEmpty() || part == "detail")
            detailOpenTimes(w, row);
        if (part.isEmpty() || part == "paste")
            pastes(w);
        if (part.isEmpty() || part == "ten")
            tenMegabytes(w, row);
    }
    return result;
}
