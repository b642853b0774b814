// One keystroke in the sample edit with 100 and with 1,000 favorites rows,
// painting included, and the ratio of the two; each font set in a fresh
// process started the program's own way.
// Usage: bench_favorites CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchCommon.h"

#include "Startup.h"
#include "uFavoriteListItem.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "Tovi.Shapes.h"
#include "Tovi.WidgetListBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

double Keystroke(Glyphmere::TfrmMain &w, int rows)
{
    for (int k = 0; k < w.lstbxFontNames->count(); ++k)
        w.lstbxFontNames->item(k)->setCheckState(k < rows ? Qt::Checked : Qt::Unchecked);
    w.edtSample->setFocus();
    QCoreApplication::processEvents();
    int n = 0;
    return Bench::MedianMs(41, [&] {
        // Type and take back, so the text stays short.
        if (n++ % 2)
            QTest::keyClick(w.edtSample, Qt::Key_Backspace);
        else
            QTest::keyClick(w.edtSample, Qt::Key_A);
        w.repaint();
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
    const double few = Keystroke(w, 100);
    const double many = Keystroke(w, 1000);
    std::printf("%d %.3f %.3f\n", Tovi::FontList->Count(), few, many);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0)
        return Child(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf...\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    std::printf("%-9s %14s %14s %7s\n", "families", "100 rows ms", "1000 rows ms", "ratio");
    for (int a = 1; a < argc; ++a) {
        const QList<QByteArray> words = Bench::ChildOutput(QCoreApplication::applicationFilePath(),
                                                           {QStringLiteral("--child")},
                                                           QString::fromLocal8Bit(argv[a]))
                                            .trimmed()
                                            .split(' ');
        if (words.size() < 3) {
            std::fprintf(stderr, "no figures for %s\n", argv[a]);
            return 1;
        }
        const double few = words[1].toDouble(), many = words[2].toDouble();
        std::printf("%-9s %14.3f %14.3f %7.2f\n", words[0].constData(), few, many, many / few);
        std::fflush(stdout);
    }
    return 0;
}
