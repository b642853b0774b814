// The coverage filters on large catalogues: one change of each filter to
// the replaced list, beside a name-filter keystroke to the replaced list
// measured in the same run; and what reading the families' coverage and
// pitch after start costs, in time and memory. Each font set in a fresh
// process started the program's own way.
// Usage: bench_filters CONF [CONF...] (one fonts.conf per font set).
#include "BenchCommon.h"
#include "BenchWindow.h"
#include "LoadingOverlay.h"

#include "Startup.h"
#include "uMain.h"

#include "CoverageIndex.h"
#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

void waitLoaded(Glyphmere::TfrmMain &window)
{
    while (Bench::Loading(window))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Each change alternates between two values, so the list really changes.
template<class Change>
double changeMs(Glyphmere::TfrmMain &w, Change &&change)
{
    int round = 0;
    return Bench::medianMs(9, [&] {
        change(round++ % 2 == 0);
        waitLoaded(w);
    });
}

int Child(int argc, char *argv[])
{
    Bench::QuietOffscreenWarnings();
    Glyphmere::Startup startup(argc, argv);
    const int families = Tovi::FontList->Count();

    Glyphmere::TfrmMain w;
    w.show();
    waitLoaded(w);
    const long anonymousBefore = Bench::anonymousKb();
    QElapsedTimer read;
    read.start();
    Tovi::CoverageIndex &index = Tovi::CoverageIndex::instance();
    while (!index.coverage())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double coverageMs = read.nsecsElapsed() / 1e6;
    while (!index.pitchChecked())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double pitchMs = read.nsecsElapsed() / 1e6;
    const long anonymousAfter = Bench::anonymousKb();
    std::printf("%-9d %-34s %10.1f %12s\n", families, "coverage read after start", coverageMs, "");
    std::printf("%-9d %-34s %10.1f %12s\n", families, "  and every family's pitch", pitchMs, "");
    std::printf("%-9d %-34s %10.1f %12s   (MiB more anonymous memory)\n", families,
                "  memory the coverage keeps", (anonymousAfter - anonymousBefore) / 1024.0, "");

    Glyphmere::NameListPane *names = w.nameList();
    const double key = changeMs(w, [&](bool first) {
        Bench::Part<QLineEdit>(w, "edtFontFilter")
            ->setText(first ? QStringLiteral("s") : QStringLiteral("synthetic family 000"));
    });
    Bench::Part<QLineEdit>(w, "edtFontFilter")->clear();
    waitLoaded(w);
    const auto report = [&](const char *step, double ms) {
        std::printf("%-9d %-34s %10.2f %12.2f %7.2f\n", families, step, ms, key, ms / key);
    };
    report("name filter keystroke (baseline)", key);

    report("Monospace box",
           changeMs(w, [&](bool) { Bench::Part<QCheckBox>(w, "chbxFontMonoSpace")->click(); }));
    if (Bench::Part<QCheckBox>(w, "chbxFontMonoSpace")->isChecked())
        Bench::Part<QCheckBox>(w, "chbxFontMonoSpace")->click();
    waitLoaded(w);

    Bench::Part<QCheckBox>(w, "chbxFontCoversSample")->click();
    waitLoaded(w);
    // Covered by every family, then by none.
    auto *sample = w.findChild<QLineEdit *>(QStringLiteral("edtSample"));
    report("sample edit, Covers the sample", changeMs(w, [&](bool first) {
               sample->setText(first ? QStringLiteral("Sphinx of black quartz")
                                     : QStringLiteral(u"Sphinx of black quartz ☃"));
           }));
    report("Covers the sample box",
           changeMs(w, [&](bool) { Bench::Part<QCheckBox>(w, "chbxFontCoversSample")->click(); }));
    if (Bench::Part<QCheckBox>(w, "chbxFontCoversSample")->isChecked())
        Bench::Part<QCheckBox>(w, "chbxFontCoversSample")->click();
    waitLoaded(w);

    // Fijian is all of ASCII's letters; Japanese none of the families has.
    report("language", changeMs(w, [&](bool first) {
               Bench::Part<QComboBox>(w, "cmbbxFontLanguage")
                   ->setEditText(first ? QStringLiteral("fj") : QStringLiteral("ja"));
           }));
    Bench::Part<QComboBox>(w, "cmbbxFontLanguage")->setEditText(QString());
    waitLoaded(w);
    report("has these characters", changeMs(w, [&](bool first) {
               names->filterByCharacters(first ? QStringLiteral("a") : QStringLiteral(u"☃"));
           }));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::perFontSetMain(
        argc, argv, Child,
        [] {
            std::printf("%-9s %-34s %10s %12s %7s\n", "families", "step", "ms", "keystroke ms",
                        "ratio");
        },
        [](const QByteArray &out, const char *) {
            std::fputs(out.constData(), stdout);
            return true;
        });
}
