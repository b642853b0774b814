// One keystroke in the sample edit with 100 and with 1,000 favorites rows,
// painting included, and the ratio of the two; each font set in a fresh
// process started the program's own way.
// Usage: bench_favorites CONF [CONF...] (font sets of at least 1,000 families).
#include "BenchWindow.h"

#include "Startup.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "Tovi.Shapes.h"

#include <QApplication>
#include <QtTest>

namespace {

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    Glyphmere::TfrmMain w;
    w.show();
    if (!QTest::qWaitFor([&] { return !w.rectWaiter->isVisible() && Tovi::RunningLoads() == 0; },
                         120000))
        return 1;
    const double few = Bench::SampleKeystrokeMs(w, 100);
    const double many = Bench::SampleKeystrokeMs(w, 1000);
    std::printf("%d %.3f %.3f\n", Tovi::FontList->Count(), few, many);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::PerFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %14s %14s %7s\n", "families", "100 rows ms", "1000 rows ms", "ratio");
        },
        [](const QByteArray &out, const char *conf) {
            const QList<QByteArray> words = out.trimmed().split(' ');
            if (words.size() < 3) {
                std::fprintf(stderr, "no figures for %s\n", conf);
                return false;
            }
            const double few = words[1].toDouble(), many = words[2].toDouble();
            std::printf("%-9s %14.3f %14.3f %7.2f\n", words[0].constData(), few, many, many / few);
            return true;
        });
}
