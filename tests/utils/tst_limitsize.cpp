/*
 * Checks window size limits at two levels: the TLimitSize component, which stores four limits and
 * applies them to the window that owns it, and LimitSizeQt, which sets them on the widget. Before
 * each test a counting factory goes into PlatformServices, so a component gets limiters that tally
 * their calls and keep the last answer in two shared variables. A subclass of the component
 * records each geometry it asks for. The tests compare these records with the limits and size that
 * the widget and its native window report. Tests that need another factory, or none, change the
 * registration before they create the component.
 */
#include "Tovi.LimitSize.Platform.h"
#include "Tovi.LimitSize.Qt.h"
#include "Tovi.LimitSize.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace Tovi;

namespace {

// Shared by all CountingLimitSize objects, because the component gets its limiter from the factory
// and the tests hold no pointer to it. init() resets both values.
int gLimitCalls = 0;
bool gLastResult = false;

// The Qt limiter, counting the calls it gets and keeping the last answer.
class CountingLimitSize : public ILimitSize
{
public:
    // Forwards to a real limiter, so the window is truly limited. A refused call counts as well.
    bool SetLimit(QWidget *handle, int minWidth, int minHeight, int maxWidth,
                  int maxHeight) override
    {
        ++gLimitCalls;
        gLastResult = m_inner.SetLimit(handle, minWidth, minHeight, maxWidth, maxHeight);
        return gLastResult;
    }

private:
    LimitSizeQt m_inner;
};

// Registered under the ILimitSizeFactory key in init(), so a component under test gets a counting
// limiter without any change to itself.
class CountingFactory : public TLimitSizeFactory
{
public:
    std::shared_ptr<ILimitSize> CreateLimitSize() override
    {
        // A new limiter for each call, since one limiter can hold only one window.
        return std::make_shared<CountingLimitSize>();
    }
};

// Records every SetBounds call, then resizes as usual.
class ObservedLimitSize : public TLimitSize
{
public:
    using TLimitSize::TLimitSize;
    // The requested geometries in call order. An empty list means the component never tried to
    // resize.
    QList<QRect> m_bounds;

protected:
    void SetBounds(QWidget *window, int left, int top, int width, int height) override
    {
        // Noted before the base call, so the entry holds what was asked for even if the window
        // ends up with another size.
        m_bounds.append(QRect(left, top, width, height));
        TLimitSize::SetBounds(window, left, top, width, height);
    }
};

// init() and cleanup() must use the same key, or a factory would outlive its test.
const QString KFactoryIID = QString::fromLatin1(ILimitSizeFactory::IID);

// Returns before the window is exposed. Callers wait for that and only then read the position,
// because a window manager may place the window elsewhere than at 100, 120.
std::unique_ptr<QWidget> shownWindow(const QSize &size)
{
    auto window = std::make_unique<QWidget>();
    window->setGeometry(QRect(QPoint(100, 120), size));
    window->show();
    return window;
}

// windowHandle() is null until the widget has a native window. The invalid QSize(), -1 x -1, then
// makes the comparison fail instead of the test crash.
QSize WindowMinimum(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->minimumSize() : QSize();
}

QSize WindowMaximum(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->maximumSize() : QSize();
}

} // namespace

class TestLimitSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void limitsTheWindow_data();
    void limitsTheWindow();
    void unplacedWindowKeepsItsPlacement();
    void laterMinimumWidensAlthoughRefused();
    void propertySetters_data();
    void propertySetters();
    void withoutFactoryOnlyStores();
    void ownerNotAWindow();
    void limiterDestroyedRestoresWindow();
    void secondLimiterIsRefused();
    void refusesNullAndOtherWindows();
    void windowDestroyedFirst();
    void registeredFactoryMakesQtLimiters();
};

void TestLimitSize::init()
{
    gLimitCalls = 0;
    gLastResult = false;
    // Removing first means the test does not depend on how a second registration under the same
    // key is treated.
    PlatformServices::Current().removePlatformService(KFactoryIID);
    PlatformServices::Current().addPlatformService(KFactoryIID,
                                                   std::make_shared<CountingFactory>());
}

void TestLimitSize::cleanup() { PlatformServices::Current().removePlatformService(KFactoryIID); }

// The column expected is the size right after SetLimit; windowMinimum and windowMaximum are the
// limits reported afterwards. A limit of 0 or less means none, which shows as 0 for a minimum and
// as QWIDGETSIZE_MAX for a maximum.
void TestLimitSize::limitsTheWindow_data()
{
    QTest::addColumn<QSize>("start");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QSize>("windowMinimum");
    QTest::addColumn<QSize>("windowMaximum");

    const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("smaller grows") << QSize(640, 300) << QSize(800, 400) << QSize(0, 0)
                                   << QSize(800, 400) << QSize(800, 400) << none;
    QTest::newRow("larger stays") << QSize(1000, 700) << QSize(800, 400) << QSize(0, 0)
                                  << QSize(1000, 700) << QSize(800, 400) << none;
    // A minimum above the maximum is cut down to it. With minimum 500 and maximum 400 the width
    // goes from 450 to 400, and the window's minimum width becomes 400 too. The height has no
    // limits and stays 300.
    QTest::newRow("maximum wins") << QSize(450, 300) << QSize(500, 0) << QSize(400, 0)
                                  << QSize(400, 300) << QSize(400, 0)
                                  << QSize(400, QWIDGETSIZE_MAX);
    QTest::newRow("maximum shrinks") << QSize(1000, 700) << QSize(0, 0) << QSize(900, 600)
                                     << QSize(900, 600) << QSize(0, 0) << QSize(900, 600);
    // Negative values act like 0: -800 and -1 end as a minimum of 0, -1 and -400 as no maximum, so
    // 640 x 300 stays.
    QTest::newRow("negative is none") << QSize(640, 300) << QSize(-800, -1) << QSize(-1, -400)
                                      << QSize(640, 300) << QSize(0, 0) << none;
}

void TestLimitSize::limitsTheWindow()
{
    QFETCH(QSize, start);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, expected);
    QFETCH(QSize, windowMinimum);
    QFETCH(QSize, windowMaximum);

    auto window = shownWindow(start);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Read after the exposure, when the window has its final place. Limiting may change the size
    // but must keep this corner.
    const QPoint place = window->geometry().topLeft();

    // The window owns the component and deletes it, so the test must not.
    auto *limit = new ObservedLimitSize(window.get());
    QVERIFY(limit->SetLimit(minimum.width(), minimum.height(), maximum.width(), maximum.height()));

    QCOMPARE(gLimitCalls, 1);
    QCOMPARE(window->geometry(), QRect(place, expected));
    // SetBounds runs even when the size stays.
    QCOMPARE(limit->m_bounds, QList<QRect> {QRect(place, expected)});

    // What the window system enforces while the frame is dragged.
    QCOMPARE(window->minimumSize(), windowMinimum);
    QCOMPARE(window->maximumSize(), windowMaximum);
    QCOMPARE(WindowMinimum(*window), windowMinimum);
    QCOMPARE(WindowMaximum(*window), windowMaximum);
    // QWidget::resize() clamps to the limits. In the row "maximum wins", 1 x 1 becomes 400 x 1 and
    // 5000 x 5000 becomes 400 x 5000.
    window->resize(1, 1);
    QCOMPARE(window->size(), QSize(1, 1).expandedTo(windowMinimum));
    window->resize(5000, 5000);
    QCOMPARE(window->size(), QSize(5000, 5000).boundedTo(windowMaximum));
}

void TestLimitSize::unplacedWindowKeepsItsPlacement()
{
    QWidget window;
    window.resize(640, 300);
    // Declared after the window, so it is destroyed first. The other order would let the window
    // delete an object on the stack.
    ObservedLimitSize limit(&window);
    QVERIFY(limit.SetLimit(800, 400, 0, 0));
    QCOMPARE(window.size(), QSize(800, 400));
    QCOMPARE(limit.m_bounds.size(), 1);
    // Qt sets WA_Moved when a widget is given a position. Left set here, it would make a later
    // show() keep that position instead of letting the window system choose one.
    QVERIFY(!window.testAttribute(Qt::WA_Moved));
}

// The limiter answers false for a window it already holds, yet takes the new limits. The component
// must not treat that answer as a reason to skip the resize.
void TestLimitSize::laterMinimumWidensAlthoughRefused()
{
    auto window = shownWindow(QSize(850, 500));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QPoint place = window->geometry().topLeft();
    auto *limit = new ObservedLimitSize(window.get());
    QVERIFY(limit->SetLimit(800, 400, 0, 0));
    QCOMPARE(window->size(), QSize(850, 500));

    // Passes through SetLimit with the stored 400, 0 and 0, hence the second counted call. The
    // width 850 is now too small and becomes 900; the height 500 is above 400 and stays.
    limit->setMinWidth(900);
    QCOMPARE(gLimitCalls, 2);
    QVERIFY(!gLastResult);
    QCOMPARE(limit->MinWidth(), 900);
    QCOMPARE(window->geometry(), QRect(place, QSize(900, 500)));
    QCOMPARE(limit->m_bounds.last(), QRect(place, QSize(900, 500)));
    QCOMPARE(window->minimumWidth(), 900);
    QCOMPARE(WindowMinimum(*window), QSize(900, 400));
}

// The limits start as 800, 400, 1200, 900. The list expected holds MinWidth, MinHeight, MaxWidth
// and MaxHeight afterwards, and each row differs from the start in one place.
void TestLimitSize::propertySetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("MinWidth") << QByteArray("MinWidth") << 700 << QList<int> {700, 400, 1200, 900};
    QTest::newRow("MinHeight") << QByteArray("MinHeight") << 300
                               << QList<int> {800, 300, 1200, 900};
    QTest::newRow("MaxWidth") << QByteArray("MaxWidth") << 0 << QList<int> {800, 400, 0, 900};
    QTest::newRow("MaxHeight") << QByteArray("MaxHeight") << 950
                               << QList<int> {800, 400, 1200, 950};
}

void TestLimitSize::propertySetters()
{
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(QList<int>, expected);

    auto window = shownWindow(QSize(1000, 700));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *limit = new ObservedLimitSize(window.get());
    limit->SetLimit(800, 400, 1200, 900);
    // The first SetLimit only prepares the test, so its traces are wiped before counting starts.
    gLimitCalls = 0;
    limit->m_bounds.clear();

    // The current value: nothing runs.
    QVERIFY(limit->setProperty(property.constData(), limit->property(property.constData())));
    QCOMPARE(gLimitCalls, 0);
    QVERIFY(limit->m_bounds.isEmpty());

    // A new value: one SetLimit with the other three as they were.
    QVERIFY(limit->setProperty(property.constData(), value));
    QCOMPARE(gLimitCalls, 1);
    // 1000 x 700 fits the limits of each row, so this SetBounds call comes without a change of
    // size.
    QCOMPARE(limit->m_bounds.size(), 1);
    const QList<int> actual {limit->MinWidth(), limit->MinHeight(), limit->MaxWidth(),
                             limit->MaxHeight()};
    QCOMPARE(actual, expected);
}

void TestLimitSize::withoutFactoryOnlyStores()
{
    PlatformServices::Current().removePlatformService(KFactoryIID);
    auto window = shownWindow(QSize(640, 300));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect before = window->geometry();

    auto *limit = new ObservedLimitSize(window.get());
    // False because there is no limiter to take the window. The limits are stored all the same, so
    // the getters below return them.
    QVERIFY(!limit->SetLimit(800, 400, 0, 0));
    // One setter on top of stored limits: it changes the fourth value and must keep the other
    // three.
    limit->SetMaxHeight(1000);

    QCOMPARE(window->geometry(), before);
    QVERIFY(limit->m_bounds.isEmpty());
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    QCOMPARE(limit->MinWidth(), 800);
    QCOMPARE(limit->MinHeight(), 400);
    QCOMPARE(limit->MaxWidth(), 0);
    QCOMPARE(limit->MaxHeight(), 1000);
}

// Only a top-level window can be limited. A plain QObject and a child widget are turned away
// before a limiter is asked, while their numbers are still stored.
void TestLimitSize::ownerNotAWindow()
{
    QObject plain;
    QWidget window;
    auto *child = new QWidget(&window);
    child->resize(100, 50);

    // Both components follow their owners in declaration order, so they are destroyed before them.
    ObservedLimitSize plainOwned(&plain);
    ObservedLimitSize childOwned(child);
    QVERIFY(!plainOwned.SetLimit(800, 400, 0, 0));
    QVERIFY(!childOwned.SetLimit(800, 400, 0, 0));

    QCOMPARE(gLimitCalls, 0);
    QVERIFY(childOwned.m_bounds.isEmpty());
    QCOMPARE(child->size(), QSize(100, 50));
    QCOMPARE(childOwned.MinWidth(), 800);
}

void TestLimitSize::limiterDestroyedRestoresWindow()
{
    auto window = shownWindow(QSize(640, 300));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The window's own limits, set before the limiter attaches. They must come back later, not
    // Qt's defaults.
    window->setMinimumSize(200, 100);
    window->setMaximumSize(3000, 2000);

    auto *limit = new TLimitSize(window.get());
    // The maximum height 0 means none, so it lifts the window's own 2000 for as long as the
    // limiter is attached.
    QVERIFY(limit->SetLimit(800, 400, 1500, 0));
    QCOMPARE(window->maximumSize(), QSize(1500, QWIDGETSIZE_MAX));
    // Deleting the component also takes it off the window's list of children, so the window does
    // not delete it again.
    delete limit;

    QCOMPARE(window->minimumSize(), QSize(200, 100));
    QCOMPARE(window->maximumSize(), QSize(3000, 2000));
    QCOMPARE(WindowMinimum(*window), QSize(200, 100));
    QCOMPARE(WindowMaximum(*window), QSize(3000, 2000));
    // The window is its own again and can be limited anew.
    TLimitSize again(window.get());
    QVERIFY(again.SetLimit(300, 200, 0, 0));
}

// Uses LimitSizeQt directly, without the component. The first limiter that succeeds holds the
// window until it is destroyed.
void TestLimitSize::secondLimiterIsRefused()
{
    auto window = shownWindow(QSize(640, 300));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->setMinimumSize(200, 100);

    auto first = std::make_unique<LimitSizeQt>();
    auto second = std::make_unique<LimitSizeQt>();
    QVERIFY(first->SetLimit(window.get(), 800, 400, 0, 0));
    QCOMPARE(first->Window(), window.get());

    // None of these four numbers may reach the window, and the second limiter must stay
    // unattached.
    QVERIFY(!second->SetLimit(window.get(), 1000, 600, 900, 500));
    QCOMPARE(second->Window(), nullptr);
    QCOMPARE(window->minimumSize(), QSize(800, 400));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // A refused limiter has nothing to restore. If it reset the window here, the limits of the
    // first one would be lost.
    second.reset();
    QCOMPARE(window->minimumSize(), QSize(800, 400));

    // The attached limiter is refused too, yet its new limits apply.
    QVERIFY(!first->SetLimit(window.get(), 900, 400, 0, 0));
    QCOMPARE(window->minimumSize(), QSize(900, 400));

    // 200 x 100 dates from before the first call. The repeated call with 900 x 400 must not have
    // replaced these remembered values with 800 x 400.
    first.reset();
    QCOMPARE(window->minimumSize(), QSize(200, 100));
}

void TestLimitSize::refusesNullAndOtherWindows()
{
    QWidget window;
    QWidget other;
    auto *child = new QWidget(&window);
    LimitSizeQt limiter;

    // A refusal leaves the limiter unattached, so the same object can still take a proper window
    // below.
    QVERIFY(!limiter.SetLimit(nullptr, 800, 400, 0, 0));
    QVERIFY(!limiter.SetLimit(child, 800, 400, 0, 0));
    QCOMPARE(child->minimumSize(), QSize(0, 0));

    QVERIFY(limiter.SetLimit(&window, 800, 400, 0, 0));
    // One limiter serves one window.
    QVERIFY(!limiter.SetLimit(&other, 300, 200, 0, 0));
    QCOMPARE(other.minimumSize(), QSize(0, 0));
    QCOMPARE(limiter.Window(), &window);
}

void TestLimitSize::windowDestroyedFirst()
{
    // Created outside the block so that it outlives the window it limits.
    auto limiter = std::make_unique<LimitSizeQt>();
    {
        auto window = std::make_unique<QWidget>();
        QVERIFY(limiter->SetLimit(window.get(), 800, 400, 0, 0));
        // A component owned by the window goes with it.
        auto *limit = new TLimitSize(window.get());
        // The window is already held by limiter, so the component is refused and 800 x 400 stays
        // in force.
        QVERIFY(limit->SetLimit(300, 200, 0, 0) == false);
        QCOMPARE(window->minimumSize(), QSize(800, 400));
    }
    // The pointer must turn null by itself, since limiter is destroyed only later and would
    // otherwise work on a dead window.
    QCOMPARE(limiter->Window(), nullptr);

    // Whatever address the next window gets, it is free to be limited.
    QWidget next;
    LimitSizeQt nextLimiter;
    QVERIFY(nextLimiter.SetLimit(&next, 300, 200, 0, 0));
    // The end of the old limiter must not reset next, even when next sits at the address of the
    // dead window.
    limiter.reset();
    QCOMPARE(next.minimumSize(), QSize(300, 200));
}

void TestLimitSize::registeredFactoryMakesQtLimiters()
{
    // Takes out the counting factory from init(), so the one found below comes from
    // registerLimitSizeFactory().
    PlatformServices::Current().removePlatformService(KFactoryIID);
    registerLimitSizeFactory();

    const auto factory = PlatformServices::Current().Get<ILimitSizeFactory>();
    QVERIFY(factory);
    const auto one = factory->CreateLimitSize();
    const auto two = factory->CreateLimitSize();
    // Callers must not share a limiter: a shared one would refuse the second window.
    QVERIFY(one && two && one != two);
    QVERIFY(std::dynamic_pointer_cast<LimitSizeQt>(one));

    QWidget window;
    window.resize(640, 300);
    TLimitSize limit(&window);
    QVERIFY(limit.SetLimit(800, 400, 0, 0));
    QCOMPARE(window.size(), QSize(800, 400));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLimitSize)
#include "tst_limitsize.moc"
