/*
 * Runs LoadFonts against made-up catalogues of a chosen size and checks what lands in the list
 * box, when, and on which thread. The loading tests call useCatalogue first, start a load, then
 * let the event loop run until the finish callback or runningLoads shows the end, since items
 * arrive in batches of 500 through queued calls. cleanup waits for leftover loads before it drops
 * the list. The quit test starts this same program again with an option that main turns into
 * QuitDuringLoad.
 */
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QtTest>

using namespace Tovi;

namespace {

// A catalogue of N made-up families, "Family 00000" onwards.
class CountFontList : public IFontList
{
public:
    explicit CountFontList(int count)
        : m_count(count)
    {
    }
    void GetFontList(TFontPropertyList &list) override
    {
        for (int k = 0; k < m_count; ++k) {
            // Five padded digits make the order of the names that of the numbers, so item k is
            // family k after sorting. The second flag is the Japanese one: every fifth family, 320
            // of 1600.
            const QString name = QStringLiteral("Family %1").arg(k, 5, 10, QLatin1Char('0'));
            list.Add(std::make_unique<TFontProperty>(name, name, k % 3 == 0, k % 5 == 0,
                                                     defaultMonospaceStr(), defaultJapaneseStr()));
        }
        list.Sort();
    }

private:
    int m_count;
};

class CountFactory : public TFontListFactory
{
public:
    explicit CountFactory(int count)
        : m_count(count)
    {
    }
    std::shared_ptr<IFontList> CreateFontList() override
    {
        return std::make_shared<CountFontList>(m_count);
    }

private:
    int m_count;
};

// The old factory is removed before the new one is added under the same IID, and
// initializeFontList comes last so that FontList is filled from the new one. QuitDuringLoad calls
// this before there is a QApplication.
void useCatalogue(int count)
{
    const QString iid = QString::fromLatin1(IFontListFactory::IID);
    PlatformServices::Current().removePlatformService(iid);
    PlatformServices::Current().addPlatformService(iid, std::make_shared<CountFactory>(count));
    initializeFontList();
}

// Counts the hand-overs that reach the loader's UI-thread object.
class HandOverCounter : public QObject
{
public:
    int Count = 0;
    // Queued calls reach an object as MetaCall events. Returning false lets them go on to it; true
    // would swallow them and the load would get no further.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++Count;
        return false;
    }
};

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void handOvers_data();
    void handOvers();
    void finishRunsAfterUpdateThenSelects();
    void rejectingFilterLeavesListEmpty();
    void emptyCatalogueSelectsNothing();
    void itemTextIsDisplayName();
    void cloneSharesProperty();
    void newestLoadWins();
    void eventsRunBetweenSlices();
    void listBoxDestroyedDuringLoad();
    void applicationQuitsDuringLoad();
};

// Qt Test runs this after each test function and data row. Loads hand out pointers to the
// properties in FontList, so they must have ended before it is finalized.
void TestLoader::cleanup()
{
    QTRY_COMPARE(runningLoads(), 0);
    finalizeFontList();
}

// One hand-over for each batch of up to 500 and one for the final step: 1200 families make 3 + 1.
void TestLoader::handOvers_data()
{
    QTest::addColumn<int>("families");
    QTest::addColumn<int>("handOvers");
    QTest::newRow("empty: only the final step") << 0 << 1;
    QTest::newRow("one") << 1 << 2;
    QTest::newRow("500: one batch") << 500 << 2;
    QTest::newRow("501: two batches") << 501 << 3;
    QTest::newRow("1200") << 1200 << 4;
}

void TestLoader::handOvers()
{
    QFETCH(int, families);
    QFETCH(int, handOvers);
    useCatalogue(families);

    ListBox box;
    HandOverCounter counter;
    // Installed before the load starts, so that the first hand-over is counted.
    LoadFontsContext()->installEventFilter(&counter);
    QList<TFontProperty *> seen;
    bool onUiThread = true;
    bool finished = false;
    LoadFonts(
        &box,
        [&](TFontProperty *p) {
            onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
            seen << p;
            return true;
        },
        [&] { finished = true; });
    // LoadFonts returns before any item exists.
    QCOMPARE(box.count(), 0);
    QTRY_VERIFY(finished);
    // Waiting for the load itself to end as well gives a surplus hand-over the chance to show in
    // the count.
    QTRY_COMPARE(runningLoads(), 0);
    LoadFontsContext()->removeEventFilter(&counter);

    QCOMPARE(counter.Count, handOvers);
    QVERIFY(onUiThread);
    QCOMPARE(seen.size(), families);
    QCOMPARE(box.count(), families);
    for (int k = 0; k < families; ++k) {
        QCOMPARE(seen[k], FontList->Items(k));
        auto *item = asFontItem(box.item(k));
        QVERIFY(item);
        QCOMPARE(item->FontProperty(), FontList->Items(k));
        QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(item->checkState(), Qt::Unchecked);
    }
    // Item 500 is the first of the second batch, where a slip in the batch's start would show.
    if (families == 501)
        QCOMPARE(box.item(500)->text(), QStringLiteral("Family 00500"));
    QCOMPARE(box.currentRow(), families > 0 ? 0 : -1);
}

void TestLoader::finishRunsAfterUpdateThenSelects()
{
    useCatalogue(3);
    ListBox box;
    bool finished = false;
    bool updating = true;
    // The start values are ones the callback must change: -2 is no row that a list box reports.
    int rowInFinish = -2;
    int countInFinish = -1;
    LoadFonts(&box, {}, [&] {
        finished = true;
        updating = box.IsUpdating();
        rowInFinish = box.currentRow();
        countInFinish = box.count();
    });
    QTRY_VERIFY(finished);
    QVERIFY(!updating);
    QCOMPARE(countInFinish, 3);
    // Row 0 is selected after the callback, which therefore still sees no selection.
    QCOMPARE(rowInFinish, -1);
    QCOMPARE(box.currentRow(), 0);
}

void TestLoader::rejectingFilterLeavesListEmpty()
{
    // 1001 makes batches of 500, 500 and 1. The filter must see each family once even though it
    // takes none, and the item put in beforehand must go.
    useCatalogue(1001);
    ListBox box;
    box.addItem(QStringLiteral("stale"));
    int calls = 0;
    bool finished = false;
    QSignalSpy selection(&box, &QListWidget::currentRowChanged);
    LoadFonts(
        &box,
        [&](TFontProperty *) {
            ++calls;
            return false;
        },
        [&] { finished = true; });
    QTRY_VERIFY(finished);
    QCOMPARE(calls, 1001);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentRow(), -1);
}

void TestLoader::emptyCatalogueSelectsNothing()
{
    useCatalogue(0);
    ListBox box;
    box.addItem(QStringLiteral("old"));
    bool finished = false;
    LoadFonts(&box, {}, [&] { finished = true; });
    QTRY_VERIFY(finished);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentRow(), -1);

    // No catalogue at all behaves the same.
    finalizeFontList();
    finished = false;
    LoadFonts(&box, {}, [&] { finished = true; });
    QTRY_VERIFY(finished);
    QCOMPARE(box.count(), 0);
}

void TestLoader::itemTextIsDisplayName()
{
    TFontProperty p(QStringLiteral("Shown"), QStringLiteral("Real"), false, false, {}, {});
    TFontPropertyListItem item(&p);
    QCOMPARE(item.text(), QStringLiteral("Shown"));
    QCOMPARE(item.FontProperty(), &p);
    QCOMPARE(item.data(FontPropertyRole).value<TFontProperty *>(), &p);
    QCOMPARE(item.type(), int(TFontPropertyListItem::ItemType));
    QListWidgetItem plain(QStringLiteral("plain"));
    // asFontItem answers null for a plain item and for null, so a caller can test its result
    // instead of checking the item first.
    QVERIFY(!asFontItem(&plain));
    QVERIFY(!asFontItem(nullptr));
    QCOMPARE(asFontItem(&item), &item);
}

void TestLoader::cloneSharesProperty()
{
    // Declared before box, so that it outlives the items that point to it.
    TFontProperty p(QStringLiteral("Shown"), QStringLiteral("Real"), false, false, {}, {});
    ListBox box;
    auto *item = new TFontPropertyListItem(&p);
    box.addItem(item);
    // The copy belongs to no list box and points to the same property, so the change made through
    // p below shows in it.
    const auto copy = item->Clone();
    QCOMPARE(copy->FontProperty(), &p);
    QCOMPARE(copy->text(), QStringLiteral("Shown"));
    QVERIFY(!copy->listWidget());
    p.setJapaneseStr(QStringLiteral("x"));
    QCOMPARE(copy->FontProperty()->JapaneseStr(), QStringLiteral("x"));
}

void TestLoader::newestLoadWins()
{
    useCatalogue(1600);
    // Repeated, so that the two loads' final steps meet in both orders.
    for (int round = 0; round < 20; ++round) {
        ListBox box;
        int olderFinished = 0;
        int newerFinished = 0;
        // Both loads start before the event loop runs again. The second replaces the first, whose
        // finish callback must not be called and whose unfiltered items must not remain: 1600 / 5
        // = 320 are left.
        LoadFonts(&box, {}, [&] { ++olderFinished; });
        LoadFonts(
            &box, [](TFontProperty *p) { return p->IsJapanese(); }, [&] { ++newerFinished; });
        QTRY_COMPARE(newerFinished, 1);
        QTRY_COMPARE(runningLoads(), 0);
        QCOMPARE(olderFinished, 0);
        QCOMPARE(box.count(), 320);
        for (int k = 0; k < box.count(); ++k)
            QVERIFY(asFontItem(box.item(k))->FontProperty()->IsJapanese());
    }
}

void TestLoader::eventsRunBetweenSlices()
{
    useCatalogue(1200);
    ListBox box;
    int calls = 0;
    int callsWhenQueuedRan = -1;
    bool finished = false;
    LoadFonts(
        &box,
        [&](TFontProperty *) {
            // Queued by the first slice: it runs before the second.
            if (++calls == 1)
                QTimer::singleShot(0, &box, [&] { callsWhenQueuedRan = calls; });
            return true;
        },
        [&] { finished = true; });
    QTRY_VERIFY(finished);
    // The timer fires once control is back in the event loop, after one slice: 500 calls, not 1
    // and not 1200.
    QCOMPARE(callsWhenQueuedRan, 500);
    QCOMPARE(box.count(), 1200);
}

void TestLoader::listBoxDestroyedDuringLoad()
{
    useCatalogue(3000);
    bool finished = false;
    int calls = 0;
    auto *box = new ListBox;
    LoadFonts(
        box,
        [&](TFontProperty *) {
            // Call 600 is the 100th of the second batch. The filter is still asked about the rest
            // of that batch, hence 1000 calls in all, but the third batch is not begun and finish
            // is not called.
            if (++calls == 600)
                delete box; // in the middle of the second batch
            return true;
        },
        [&] { finished = true; });
    // finished stays false here, so the end has to be read from runningLoads.
    QTRY_COMPARE(runningLoads(), 0);
    QVERIFY(!finished);
    QCOMPARE(calls, 1000);

    // Destroyed before the first step runs.
    box = new ListBox;
    LoadFonts(box, {}, [&] { finished = true; });
    delete box;
    QTRY_COMPARE(runningLoads(), 0);
    QVERIFY(!finished);
}

void TestLoader::applicationQuitsDuringLoad()
{
    // Quitting ends the application, so it needs a process of its own. Separate channels let
    // stderr be checked for being empty and stdout for the line that shows a load was running.
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quit-during-load")});
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForFinished(30000), "the program did not end");
    qInfo("quit during a load took %lld ms", static_cast<long long>(timer.elapsed()));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Qt's warning about a thread destroyed while still running begins with this word.
    QVERIFY2(!err.contains(QStringLiteral("QThread")), qPrintable(err));
    QVERIFY2(err.trimmed().isEmpty(), qPrintable(err));
    // Without this the test would also pass if the load had ended before the quit.
    QVERIFY2(child.readAllStandardOutput().contains("loading 1"), "the load was not running");
}

namespace {

// The program's shape in little: quit while a long load is still running.
int QuitDuringLoad(int argc, char **argv)
{
    useCatalogue(10000);
    int result = 0;
    {
        QApplication app(argc, argv);
        ListBox box;
        // 200 microseconds for each of 10000 families makes at least 2 seconds, so the quit asked
        // for after 300 ms falls inside the load. The timer gets its turn between batches, each of
        // which takes at least 100 ms.
        LoadFonts(&box,
                  [](TFontProperty *) {
                      QThread::usleep(200);
                      return true;
                  },
                  {});
        QTimer::singleShot(300, &app, [] {
            std::printf("loading %d\n", runningLoads());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        result = QApplication::exec();
        // Loads are stopped while app and box still exist; the list is finalized after both are
        // gone, when no load can be using it.
        stopLoads();
    }
    finalizeFontList();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // Checked before app is made, because QuitDuringLoad makes its own QApplication and a process
    // can have just one at a time.
    if (argc > 1 && qstrcmp(argv[1], "--quit-during-load") == 0)
        return QuitDuringLoad(argc, argv);
    QApplication app(argc, argv);
    TestLoader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loader.moc"
