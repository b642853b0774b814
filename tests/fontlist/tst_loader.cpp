#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QtTest>

using namespace Tovi;

namespace {

// A catalogue of N made-up families, "Family 00000" onwards.
class TCountFontList : public IFontList
{
public:
    explicit TCountFontList(int count)
        : FCount(count)
    {
    }
    void GetFontList(TFontPropertyList &list) override
    {
        for (int k = 0; k < FCount; ++k) {
            const QString name = QStringLiteral("Family %1").arg(k, 5, 10, QLatin1Char('0'));
            list.Add(std::make_unique<TFontProperty>(name, name, k % 3 == 0, k % 5 == 0,
                                                     DefaultMonospaceStr(), DefaultJapaneseStr()));
        }
        list.Sort();
    }

private:
    int FCount;
};

class TCountFactory : public TFontListFactory
{
public:
    explicit TCountFactory(int count)
        : FCount(count)
    {
    }
    std::shared_ptr<IFontList> CreateFontList() override
    {
        return std::make_shared<TCountFontList>(FCount);
    }

private:
    int FCount;
};

void UseCatalogue(int count)
{
    const QString iid = QString::fromLatin1(IFontListFactory::IID);
    TPlatformServices::Current().RemovePlatformService(iid);
    TPlatformServices::Current().AddPlatformService(iid, std::make_shared<TCountFactory>(count));
    InitializeFontList();
}

// Counts the hand-overs that reach the loader's UI-thread object.
class THandOverCounter : public QObject
{
public:
    int Count = 0;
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

void TestLoader::cleanup()
{
    QTRY_COMPARE(RunningLoads(), 0);
    FinalizeFontList();
}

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
    UseCatalogue(families);

    TListBox box;
    THandOverCounter counter;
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
    QTRY_COMPARE(RunningLoads(), 0);
    LoadFontsContext()->removeEventFilter(&counter);

    QCOMPARE(counter.Count, handOvers);
    QVERIFY(onUiThread);
    QCOMPARE(seen.size(), families);
    QCOMPARE(box.count(), families);
    for (int k = 0; k < families; ++k) {
        QCOMPARE(seen[k], FontList->Items(k));
        auto *item = AsFontItem(box.item(k));
        QVERIFY(item);
        QCOMPARE(item->FontProperty(), FontList->Items(k));
        QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(item->checkState(), Qt::Unchecked);
    }
    if (families == 501)
        QCOMPARE(box.item(500)->text(), QStringLiteral("Family 00500"));
    QCOMPARE(box.currentRow(), families > 0 ? 0 : -1);
}

void TestLoader::finishRunsAfterUpdateThenSelects()
{
    UseCatalogue(3);
    TListBox box;
    bool finished = false;
    bool updating = true;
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
    QCOMPARE(rowInFinish, -1);
    QCOMPARE(box.currentRow(), 0);
}

void TestLoader::rejectingFilterLeavesListEmpty()
{
    UseCatalogue(1001);
    TListBox box;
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
    UseCatalogue(0);
    TListBox box;
    box.addItem(QStringLiteral("old"));
    bool finished = false;
    LoadFonts(&box, {}, [&] { finished = true; });
    QTRY_VERIFY(finished);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentRow(), -1);

    // No catalogue at all behaves the same.
    FinalizeFontList();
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
    QVERIFY(!AsFontItem(&plain));
    QVERIFY(!AsFontItem(nullptr));
    QCOMPARE(AsFontItem(&item), &item);
}

void TestLoader::cloneSharesProperty()
{
    TFontProperty p(QStringLiteral("Shown"), QStringLiteral("Real"), false, false, {}, {});
    TListBox box;
    auto *item = new TFontPropertyListItem(&p);
    box.addItem(item);
    const auto copy = item->Clone();
    QCOMPARE(copy->FontProperty(), &p);
    QCOMPARE(copy->text(), QStringLiteral("Shown"));
    QVERIFY(!copy->listWidget());
    p.SetJapaneseStr(QStringLiteral("x"));
    QCOMPARE(copy->FontProperty()->JapaneseStr(), QStringLiteral("x"));
}

void TestLoader::newestLoadWins()
{
    UseCatalogue(1600);
    // Repeated, so that the two loads' final steps meet in both orders.
    for (int round = 0; round < 20; ++round) {
        TListBox box;
        int olderFinished = 0;
        int newerFinished = 0;
        LoadFonts(&box, {}, [&] { ++olderFinished; });
        LoadFonts(
            &box, [](TFontProperty *p) { return p->IsJapanese(); }, [&] { ++newerFinished; });
        QTRY_COMPARE(newerFinished, 1);
        QTRY_COMPARE(RunningLoads(), 0);
        QCOMPARE(olderFinished, 0);
        QCOMPARE(box.count(), 320);
        for (int k = 0; k < box.count(); ++k)
            QVERIFY(AsFontItem(box.item(k))->FontProperty()->IsJapanese());
    }
}

void TestLoader::eventsRunBetweenSlices()
{
    UseCatalogue(1200);
    TListBox box;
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
    QCOMPARE(callsWhenQueuedRan, 500);
    QCOMPARE(box.count(), 1200);
}

void TestLoader::listBoxDestroyedDuringLoad()
{
    UseCatalogue(3000);
    bool finished = false;
    int calls = 0;
    auto *box = new TListBox;
    LoadFonts(
        box,
        [&](TFontProperty *) {
            if (++calls == 600)
                delete box; // in the middle of the second batch
            return true;
        },
        [&] { finished = true; });
    QTRY_COMPARE(RunningLoads(), 0);
    QVERIFY(!finished);
    QCOMPARE(calls, 1000);

    // Destroyed before the first step runs.
    box = new TListBox;
    LoadFonts(box, {}, [&] { finished = true; });
    delete box;
    QTRY_COMPARE(RunningLoads(), 0);
    QVERIFY(!finished);
}

void TestLoader::applicationQuitsDuringLoad()
{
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
    QVERIFY2(!err.contains(QStringLiteral("QThread")), qPrintable(err));
    QVERIFY2(err.trimmed().isEmpty(), qPrintable(err));
    QVERIFY2(child.readAllStandardOutput().contains("loading 1"), "the load was not running");
}

namespace {

// The program's shape in little: quit while a long load is still running.
int QuitDuringLoad(int argc, char **argv)
{
    UseCatalogue(10000);
    int result = 0;
    {
        QApplication app(argc, argv);
        TListBox box;
        LoadFonts(&box,
                  [](TFontProperty *) {
                      QThread::usleep(200);
                      return true;
                  },
                  {});
        QTimer::singleShot(300, &app, [] {
            std::printf("loading %d\n", RunningLoads());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        result = QApplication::exec();
        StopLoads();
    }
    FinalizeFontList();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--quit-during-load") == 0)
        return QuitDuringLoad(argc, argv);
    QApplication app(argc, argv);
    TestLoader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loader.moc"
