// One keystroke in the sample edit with 100 and with 1,000 favorites rows,
// painting included, and the ratio of the two.
// Usage: bench_favorites CONF (a font set of at least 1,000 families).
#include "BenchCommon.h"

#include "uFavoriteListItem.h"
#include "uMain.h"

#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "Tovi.LimitSize.Platform.h"
#include "Tovi.Shapes.h"
#include "Tovi.WidgetListBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

double Keystroke(int iRows)
{
    Glyphmere::TfrmMain w;
    w.show();
    if (!QTest::qWaitFor([&] { return !w.rectWaiter->isVisible() && Tovi::RunningLoads() == 0; }, 60000))
        return -1;
    for (int k = 0; k < iRows && k < w.lstbxFontNames->count(); ++k)
        w.lstbxFontNames->item(k)->setCheckState(Qt::Checked);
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s fonts.conf\n", argv[0]);
        return 2;
    }
    Bench::UseOffscreen(argv[1]);
    Tovi::RegisterLimitSizeFactory();
    Tovi::RegisterFontListFactory();
    QApplication app(argc, argv);
    if (!Bench::UseFontConfig(argv[1]))
        return 1;
    Tovi::InitializeFontList();

    const double few = Keystroke(100);
    const double many = Keystroke(1000);
    std::printf("%-22s %10s\n", "favorites rows", "keystroke ms");
    std::printf("%-22d %10.3f\n", 100, few);
    std::printf("%-22d %10.3f\n", 1000, many);
    std::printf("ratio 1000 / 100: %.2f\n", many / few);
    Tovi::StopLoads();
    Tovi::FinalizeFontList();
    return 0;
}
