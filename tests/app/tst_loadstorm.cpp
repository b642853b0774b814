// Load storms over the benchmarks' synthetic catalogue: a thousand filter
// changes as fast as the event loop takes them, mixed with check-box
// toggles and a few ticks, must end where a single load with the last
// settings ends, and leave nothing behind.
#include "AppTest.h"
#include "Part.h"
#include "Threads.h"

#include "PlatformLocale.h"
#include "WidgetListBox.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>

using namespace Glyphmere;

namespace {

constexpr int kFilterChanges = 1000;

// The process's threads: one directory each.
int AllThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// Threads of our own: Qt's pool keeps idle threads for half a minute.
int ownThreads() { return AllThreads() - threadsNamed("Thread (pooled)"); }

int loaderThreads() { return threadsNamed("LoadFonts"); }

// The name list one load with the window's current settings gives.
QStringList filteredAtOnce(const TfrmMain &window)
{
    const QString filter = Tovi::userUpperCase(
        AppTest::Part<QLineEdit>(window, "edtFontFilter")->text());
    const bool mono = AppTest::Part<QCheckBox>(window, "chbxFontMonoSpace")->isChecked();
    const bool japanese = AppTest::Part<QCheckBox>(window, "chbxFontJapanese")->isChecked();
    QStringList names;
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        Tovi::TFontProperty *property = Tovi::FontList->Items(k);
        if (!Tovi::userUpperCase(property->DisplayName()).contains(filter))
            continue;
        if ((mono && !property->IsMonoSpace()) || (japanese && !property->IsJapanese()))
            continue;
        names << property->RealName();
    }
    return names;
}

} // namespace

class TestLoadStorm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storm();

private:
    // One storm: each step is one user action in its own turn of the event
    // loop, never waiting for a load. Returns the number of steps.
    int runStorm(TfrmMain &window, quint32 seed);
    // Everything listed and nothing ticked but the top row, as at the start.
    void Restore(TfrmMain &window);

    int m_loadsSeen = 0;
};

void TestLoadStorm::initTestCase()
{
    const int families = qEnvironmentVariableIntValue("GLYPHMERE_STORM_FAMILIES");
    QVERIFY(families > 0);
    QCOMPARE(Tovi::FontList->Count(), families);
}

int TestLoadStorm::runStorm(TfrmMain &window, quint32 seed)
{
    QRandomGenerator random(seed);
    QLineEdit *filter = AppTest::Part<QLineEdit>(window, "edtFontFilter");
    int filterChanges = 0;
    int steps = 0;
    bool finished = false;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        ++steps;
        if (steps % 100 == 0)
            m_loadsSeen = std::max(m_loadsSeen, Tovi::runningLoads());
        if (filterChanges == kFilterChanges) {
            // The last settings list something.
            if (AppTest::Part<QCheckBox>(window, "chbxFontJapanese")->isChecked()) {
                QTest::mouseClick(AppTest::Part<QCheckBox>(window, "chbxFontJapanese"),
                                  Qt::LeftButton);
                return;
            }
            finished = true;
            loop.quit();
            return;
        }
        if (steps % 11 == 0) {
            QTest::mouseClick(random.bounded(3) == 0
                                  ? AppTest::Part<QCheckBox>(window, "chbxFontJapanese")
                                  : AppTest::Part<QCheckBox>(window, "chbxFontMonoSpace"),
                              Qt::LeftButton);
        } else if (steps % 157 == 0 && AppTest::RowCount(window) > 0) {
            AppTest::clickCheck(window, random.bounded(AppTest::RowCount(window)));
        } else {
            // Digits mostly, so most filters match some families.
            const qsizetype length = filter->text().size();
            if (length > 0 && (length >= 3 || random.bounded(3) == 0)) {
                QTest::keyClick(filter, Qt::Key_Backspace);
            } else {
                static const char keys[] = "0123456789 y";
                QTest::keyClick(filter, keys[random.bounded(int(sizeof keys - 1))]);
            }
            ++filterChanges;
        }
    });
    QTimer::singleShot(10 * 60 * 1000, &loop, &QEventLoop::quit);
    timer.start();
    loop.exec();
    timer.stop();
    if (!finished)
        qWarning("the storm did not finish");
    return finished ? steps : -1;
}

void TestLoadStorm::Restore(TfrmMain &window)
{
    if (AppTest::Part<QCheckBox>(window, "chbxFontJapanese")->isChecked())
        AppTest::Part<QCheckBox>(window, "chbxFontJapanese")->click();
    if (AppTest::Part<QCheckBox>(window, "chbxFontMonoSpace")->isChecked())
        AppTest::Part<QCheckBox>(window, "chbxFontMonoSpace")->click();
    // Clearing by setText also drops the edit's undo history, which keeps
    // every keystroke by design; the figures are the window's alone.
    AppTest::Part<QLineEdit>(window, "edtFontFilter")->setText(QString());
    QVERIFY(AppTest::waitLoaded(window, 60000));
    QCOMPARE(AppTest::RowCount(window), Tovi::FontList->Count());
    for (int k = 0; k < AppTest::RowCount(window); ++k)
        AppTest::Tick(window, k, false);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(window, "lstbxFavorites")->Count(), 1);
}

void TestLoadStorm::storm()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w, 60000));
    QCOMPARE(AppTest::RowCount(w), Tovi::FontList->Count());

    // A first storm brings every cache the window fills on its way (fonts,
    // glyphs, the allocator's arenas) to its working size.
    QVERIFY(runStorm(w, 1) > 0);
    // The checks below see loads while they run, and loads make no thread.
    QVERIFY(m_loadsSeen > 0);
    QCOMPARE(loaderThreads(), 0);
    Restore(w);
    QTRY_COMPARE_WITH_TIMEOUT(Tovi::runningLoads(), 0, 10000);
    const int threads = ownThreads();

    // Memory over these storms is bench_loadstorm's.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const int steps = runStorm(w, 2);
        QVERIFY(steps > 0);
        const qint64 stormMs = clock.elapsed();
        QVERIFY(AppTest::waitLoaded(w, 60000));
        const qint64 settledMs = clock.elapsed();

        // The last settings win, whatever the loads before them did.
        const QStringList expected = filteredAtOnce(w);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(AppTest::Listed(w), expected);
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("rectWaiter"))->isVisible());
        QVERIFY(AppTest::Part<QLabel>(w, "lblFontNameTitle")
                    ->text()
                    .contains(QString::number(expected.size())));
        // Ticked families, and only they, show their tick.
        for (int k = 0; k < AppTest::RowCount(w); ++k) {
            QCOMPARE(AppTest::isTicked(w, k),
                     w.favorites()->FindFavoriteItem(AppTest::fontAt(w, k)) != nullptr);
        }
        // No load outlives the storm.
        QTRY_COMPARE_WITH_TIMEOUT(Tovi::runningLoads(), 0, 10000);
        QCOMPARE(loaderThreads(), 0);
        // No more than before: the catalogue's one-off readers, still at work
        // on a loaded machine when the storms began, may have ended since.
        QVERIFY2(ownThreads() <= threads, qPrintable(QString::number(ownThreads())));

        Restore(w);
        qInfo("storm %d: %d steps in %lld ms, settled after %lld ms, %lld families listed at the "
              "end",
              round + 1, steps, stormMs, settledMs, qint64(expected.size()));
    }
}

GLYPHMERE_APP_TEST_MAIN(TestLoadStorm)
#include "tst_loadstorm.moc"
