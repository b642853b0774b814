// Windows larger than their screen are fitted to it, never below their
// minimum, and always placed fully on the screen.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "GlyphPanel.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "FitScreen.h"
#include "WidgetListBox.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace Glyphmere;

namespace {

// The available geometry leaves out panels and docks, and its corner need not be 0,0.
QRect Area(const QWidget &window) { return window.screen()->availableGeometry(); }

QMargins Frame(const QWidget &window)
{
    if (const QWindow *handle = window.windowHandle(); handle && handle->isVisible())
        return handle->frameMargins();
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The run says whether a window manager frames the windows; then the
// frame must be known before the fit is judged.
bool Framed() { return qEnvironmentVariableIsSet("GLYPHMERE_EXPECT_FRAME"); }

// Upper bounds only: a window manager on a loaded machine may take its time.
constexpr int kSlowWm = 20000;

bool waitFramed(const QWidget &window)
{
    return !Framed() || QTest::qWaitFor([&] { return !Frame(window).isNull(); }, kSlowWm);
}

// What the inside of a window of preferred and minimum must come to on
// area, with its frame.
QSize Expected(const QSize &preferred, const QSize &minimum, const QRect &area,
               const QMargins &frame)
{
    return preferred.grownBy(frame)
        .boundedTo(area.size())
        .expandedTo(minimum.grownBy(frame))
        .shrunkBy(frame);
}

// Fully on the area, or, when its minimum is larger, from the area's corner.
bool Placed(const QRect &frame, const QRect &area)
{
    // Each axis is judged alone, so a frame may be too wide and still have to fit in height.
    // right() and bottom() are one less than left plus width and top plus height, on both
    // rectangles, so they compare evenly.
    const bool x = frame.width() <= area.width()
        ? frame.left() >= area.left() && frame.right() <= area.right()
        : frame.left() == area.left();
    const bool y = frame.height() <= area.height()
        ? frame.top() >= area.top() && frame.bottom() <= area.bottom()
        : frame.top() == area.top();
    return x && y;
}

QString Describe(const QRect &frame, const QRect &area)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("frame %1 on area %2").arg(text(frame), text(area));
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fitFrameToArea_data();
    void fitFrameToArea();
    void mainWindow();
    void detailWindow();
    void detailWindowWithGlyphMap();
    void aboutWindow();

private:
    void openDetail(TfrmMain &w, TfrmDetailDialog *&detail);
};

void TestScreenFit::initTestCase()
{
    // The run names the screen it means to test on, so that a larger
    // screen cannot let it pass unseen.
    const QByteArray expected = qgetenv("GLYPHMERE_EXPECT_AREA");
    // Without the variable the check is left out, and the tests run on whatever screen there is.
    // Its form is width, "x", height of the available area, such as 800x500.
    if (!expected.isEmpty()) {
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()),
                 QString::fromLatin1(expected));
    }
}

void TestScreenFit::fitFrameToArea_data()
{
    QTest::addColumn<QRect>("frame");
    // Rows without a minimum pass QSize(), which is -1 by -1 and so never enlarges anything.
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");

    const QRect area(0, 0, 800, 500);
    QTest::newRow("fits: unchanged")
        << QRect(100, 50, 600, 400) << QSize() << area << QRect(100, 50, 600, 400);
    // The frame's centre is at 400,250, the centre of the area, so cutting it to 800x500 puts its
    // corner at 0,0.
    QTest::newRow("centred and too large: fills the area")
        << QRect(-112, -70, 1024, 640) << QSize(800, 400) << area << QRect(0, 0, 800, 500);
    // Only the width changes: the centre x is -100 + 500 = 400, so 800 wide starts at 0, while y
    // and height stay.
    QTest::newRow("too wide only: keeps its height")
        << QRect(-100, 20, 1000, 300) << QSize() << area << QRect(0, 20, 800, 300);
    // The width fits and keeps x at 300. In height, 500 around the centre at 350 would run from
    // 100 to 600, so the frame must also move up to 0.
    QTest::newRow("shrinks about its centre")
        << QRect(300, 0, 800, 700) << QSize() << QRect(0, 0, 1600, 500) << QRect(300, 0, 800, 500);
    // 700 + 300 passes the right edge by 200, and 450 + 200 the bottom by 150, so the corner moves
    // to 500,300 with the size kept.
    QTest::newRow("fits but hangs off: moved on")
        << QRect(700, 450, 300, 200) << QSize() << area << QRect(500, 300, 300, 200);
    QTest::newRow("above and left: moved on")
        << QRect(-50, -30, 300, 200) << QSize() << area << QRect(0, 0, 300, 200);
    // Cutting to the area would go below 900x600, so the frame stays larger than the area and
    // starts at its corner, which keeps the title bar in reach.
    QTest::newRow("minimum wins, top-left on the area")
        << QRect(-200, -100, 1024, 640) << QSize(900, 600) << area << QRect(0, 0, 900, 600);
    // An area that does not start at 0,0 catches arithmetic that takes its width and height but
    // forgets its corner.
    QTest::newRow("area with a panel above and beside")
        << QRect(0, 0, 1024, 640) << QSize(800, 400) << QRect(48, 32, 952, 568)
        << QRect(48, 32, 952, 568);
    QTest::newRow("second screen to the right")
        << QRect(1700, 100, 1024, 640) << QSize() << QRect(1600, 0, 800, 500)
        << QRect(1600, 0, 800, 500);
    // An empty area means there is nothing to fit to; treating it as a real one would shrink the
    // frame away.
    QTest::newRow("no area: unchanged")
        << QRect(-5, -5, 10, 10) << QSize() << QRect() << QRect(-5, -5, 10, 10);
}

void TestScreenFit::fitFrameToArea()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, minimum);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(Tovi::FitFrameToArea(frame, minimum, area), fitted);
}

void TestScreenFit::mainWindow()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kSlowWm));
    QVERIFY(waitFramed(w));
    const QRect area = Area(w);
    QTRY_COMPARE(w.size(), Expected(QSize(1024, 640), QSize(800, 400), area, Frame(w)));
    QTRY_VERIFY2(Placed(w.frameGeometry(), area), qPrintable(Describe(w.frameGeometry(), area)));
    QVERIFY(AppTest::waitLoaded(w));
}

// Shows the main window and opens its current row's detail window, framed.
void TestScreenFit::openDetail(TfrmMain &w, TfrmDetailDialog *&detail)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kSlowWm));
    QVERIFY(AppTest::waitLoaded(w));
    AppTest::clickPart(w.Current(), "buttondetail");
    const auto windows = AppTest::detailWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(windows.last(), kSlowWm));
    QVERIFY(waitFramed(*windows.last()));
    detail = windows.last();
}

void TestScreenFit::detailWindow()
{
    TfrmMain w;
    TfrmDetailDialog *detail = nullptr;
    openDetail(w, detail);
    if (!detail)
        return;
    const QRect area = Area(*detail);
    QTRY_COMPARE(detail->size(), Expected(QSize(640, 480), QSize(480, 240), area, Frame(*detail)));
    QTRY_VERIFY2(Placed(detail->frameGeometry(), area),
                 qPrintable(Describe(detail->frameGeometry(), area)));
    detail->close();
}

void TestScreenFit::detailWindowWithGlyphMap()
{
    TfrmMain w;
    TfrmDetailDialog *detail = nullptr;
    openDetail(w, detail);
    if (!detail)
        return;
    QTest::mouseClick(AppTest::Part<QPushButton>(*detail, "btnGlyphMap"), Qt::LeftButton);
    GlyphPanel *panel = AppTest::Part<Glyphmere::GlyphPanel>(*detail, "pnlGlyphs");
    QVERIFY(panel->isVisible());
    const QRect area = Area(*detail);
    const int room = area.width() - (detail->frameGeometry().width() - detail->width());
    // The map gives up columns before the window leaves the screen; only
    // at its fewest may the window's minimum be wider than the screen.
    const int columns = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model()->Columns();
    QVERIFY(columns >= GlyphMapModel::kMinColumns);
    if (columns > GlyphMapModel::kMinColumns)
        QTRY_VERIFY2(detail->width() <= room,
                     qPrintable(QStringLiteral("%1 wide in %2").arg(detail->width()).arg(room)));
    if (columns < GlyphMapModel::kColumns)
        QVERIFY2(480 + panel->panelWidthFor(columns + 1) > room, "a column more would have fitted");
    QTRY_VERIFY2(Placed(detail->frameGeometry(), area),
                 qPrintable(Describe(detail->frameGeometry(), area)));
    // Every column of the map, the page buttons and the bar's right end are on the screen.
    if (detail->frameGeometry().width() <= area.width()) {
        for (QWidget *part :
             {static_cast<QWidget *>(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")),
              static_cast<QWidget *>(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage")),
              static_cast<QWidget *>(AppTest::Part<QPushButton>(*detail, "btnGlyphMap")),
              static_cast<QWidget *>(AppTest::Part<QLabel>(*detail, "lblMissing"))}) {
            if (!part->isVisible())
                continue;
            const QRect shown(part->mapToGlobal(QPoint(0, 0)), part->size());
            QVERIFY2(area.contains(shown),
                     qPrintable(part->objectName() + QLatin1Char(' ') + Describe(shown, area)));
        }
    }
    detail->close();
}

void TestScreenFit::aboutWindow()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kSlowWm));
    QVERIFY(AppTest::waitLoaded(w));
    QRect frame, area;
    QSize size;
    bool exposed = false, framed = false;
    const bool seen = AppTest::whileModal<TfrmVersion>(
        &w, [&] { QTest::mouseClick(AppTest::Part<QPushButton>(w, "btnVersion"), Qt::LeftButton); },
        [&](TfrmVersion *about) {
            exposed = QTest::qWaitForWindowExposed(about, kSlowWm);
            framed = exposed && waitFramed(*about);
            // Fitted once the frame is known, which may come a little later.
            (void)QTest::qWaitFor([&] { return Placed(about->frameGeometry(), Area(*about)); },
                                  kSlowWm);
            size = about->size();
            frame = about->frameGeometry();
            area = Area(*about);
            about->findChild<QPushButton *>(QStringLiteral("btnVersionClose"))->click();
        });
    QVERIFY(seen);
    QVERIFY(exposed);
    QVERIFY(framed);
    // Its size is fixed: it cannot shrink, but it is placed on the screen.
    QCOMPARE(size, QSize(432, 201));
    QVERIFY2(Placed(frame, area), qPrintable(Describe(frame, area)));
}

GLYPHMERE_APP_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
