// Mouse events go through the window, so captures and implicit grabs route
// them as they would for a user.
#define QTEST_QPA_MOUSE_HANDLING

#include "Tovi.Utils.Browser.h"
#include "Tovi.Utils.WebLabel.h"
#include "UrlSink.h"

#include <QDesktopServices>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace Tovi;

namespace {

constexpr QRgb KNormal = 0xFF112233;
constexpr QRgb KOver = 0xFF0000FF;
constexpr QRgb KPressed = 0xFFFF0000;
const QString KAddress = QStringLiteral("glyphtest://example.org/home");

QRgb TextColor(const QLabel *label) { return label->palette().color(QPalette::WindowText).rgba(); }

// How many pixels of exactly color the label shows.
int Pixels(QLabel *label, QRgb color)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    }
    return count;
}

} // namespace

class TestWebLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void creationKeepsTheLook();
    void hoverShowsOverColourAndCaptures();
    void releaseOutsideOpensNothing_data();
    void releaseOutsideOpensNothing();
    void comingBackAndReleasingOpens_data();
    void comingBackAndReleasingOpens();
    void releaseOnEdges_data();
    void releaseOnEdges();
    void colourEqualToNormalIsPlain_data();
    void colourEqualToNormalIsPlain();
    void firstPointerEventReplacesStyles();
    void leavingTheWindowReleasesHover();
    void labelOutsideAWindowTakesNoCapture();
    void destroyedLinkLetsGo();
    void focusLooksApartFromHover();
    void noBrowserIsReported_data();
    void noBrowserIsReported();

private:
    void Make(QRgb normal = KNormal, QRgb over = KOver, QRgb pressed = KPressed);
    // Outside the label, still inside the window.
    QPoint Outside() const { return QPoint(-20, FLabel->height() / 2); }
    QPoint Inside() const { return QPoint(10, 5); }

    TUrlSink FSink;
    std::unique_ptr<QWidget> FWindow;
    QLabel *FLabel = nullptr;
    std::unique_ptr<TWebLabel> FLink;
};

void TestWebLabel::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("glyphtest"), &FSink, "Open");
}

void TestWebLabel::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("glyphtest"));
}

void TestWebLabel::init()
{
    FSink.FOpened.clear();
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(300, 200);
    FLabel = new QLabel(QStringLiteral("Glyphmere"), FWindow.get());
    FLabel->setObjectName(QStringLiteral("textTitle"));
    FLabel->setGeometry(50, 40, 120, 30);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    // Park the pointer away from the label.
    QTest::mouseMove(FWindow.get(), QPoint(5, 5));
}

void TestWebLabel::cleanup()
{
    FLink.reset();
    FWindow.reset();
    FLabel = nullptr;
}

void TestWebLabel::Make(QRgb normal, QRgb over, QRgb pressed)
{
    FLink = std::make_unique<TWebLabel>(FLabel, normal, over, pressed, KAddress);
}

void TestWebLabel::creationKeepsTheLook()
{
    FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = FLabel->font();
    bold.setBold(true);
    FLabel->setFont(bold);
    const QRgb before = TextColor(FLabel);

    Make();
    QCOMPARE(FLabel->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!FLabel->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(TextColor(FLabel), before);
    QVERIFY(FLabel->font().bold());
    QVERIFY(!FLabel->font().underline());
}

void TestWebLabel::hoverShowsOverColourAndCaptures()
{
    Make();
    QTest::mouseMove(FLabel, Inside());
    QCOMPARE(TextColor(FLabel), KOver);
    QVERIFY(FLabel->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), FLabel);

    QTest::mouseMove(FLabel, Outside());
    QCOMPARE(TextColor(FLabel), KNormal);
    QVERIFY(!FLabel->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(FSink.FOpened.isEmpty());
}

void TestWebLabel::releaseOutsideOpensNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestWebLabel::releaseOutsideOpensNothing()
{
    QFETCH(Qt::MouseButton, button);
    Make();
    QTest::mouseMove(FLabel, Inside());
    QTest::mousePress(FLabel, button, {}, Inside());
    QCOMPARE(TextColor(FLabel), KPressed);
    QVERIFY(FLabel->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), FLabel);

    QTest::mouseMove(FLabel, Outside());
    QCOMPARE(TextColor(FLabel), KNormal);
    QVERIFY(!FLabel->font().underline());
    // A pressed link keeps the capture.
    QCOMPARE(QWidget::mouseGrabber(), FLabel);

    QTest::mouseRelease(FLabel, button, {}, Outside());
    QVERIFY(FSink.FOpened.isEmpty());
    QCOMPARE(TextColor(FLabel), KNormal);
    QVERIFY(!FLabel->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestWebLabel::comingBackAndReleasingOpens_data() { releaseOutsideOpensNothing_data(); }

void TestWebLabel::comingBackAndReleasingOpens()
{
    QFETCH(Qt::MouseButton, button);
    Make();
    QTest::mousePress(FLabel, button, {}, Inside());
    QTest::mouseMove(FLabel, Outside());
    QTest::mouseMove(FLabel, Inside());
    QCOMPARE(TextColor(FLabel), KPressed);
    QVERIFY(FLabel->font().underline());

    QTest::mouseRelease(FLabel, button, {}, Inside());
    QCOMPARE(FSink.FOpened, QList<QUrl> {QUrl(KAddress)});
    // At rest until the next move over the text.
    QCOMPARE(TextColor(FLabel), KNormal);
    QVERIFY(!FLabel->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestWebLabel::releaseOnEdges_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    // The label is 120 x 30.
    QTest::newRow("left edge") << QPoint(0, 15) << true;
    QTest::newRow("top edge") << QPoint(60, 0) << true;
    QTest::newRow("top left corner") << QPoint(0, 0) << true;
    QTest::newRow("last column") << QPoint(119, 15) << true;
    QTest::newRow("right edge") << QPoint(120, 15) << false;
    QTest::newRow("bottom edge") << QPoint(60, 30) << false;
}

void TestWebLabel::releaseOnEdges()
{
    QFETCH(QPoint, release);
    QFETCH(bool, opens);
    Make();
    QCOMPARE(FLabel->size(), QSize(120, 30));
    QTest::mousePress(FLabel, Qt::LeftButton, {}, Inside());
    QTest::mouseMove(FLabel, release);
    QTest::mouseRelease(FLabel, Qt::LeftButton, {}, release);
    QCOMPARE(FSink.FOpened.size(), opens ? 1 : 0);
}

void TestWebLabel::colourEqualToNormalIsPlain_data()
{
    QTest::addColumn<QRgb>("over");
    QTest::addColumn<QRgb>("pressed");
    QTest::addColumn<bool>("hoverUnderlined");
    QTest::addColumn<bool>("pressUnderlined");
    QTest::newRow("over as normal") << KNormal << KPressed << false << true;
    QTest::newRow("pressed as normal") << KOver << KNormal << true << false;
}

void TestWebLabel::colourEqualToNormalIsPlain()
{
    QFETCH(QRgb, over);
    QFETCH(QRgb, pressed);
    QFETCH(bool, hoverUnderlined);
    QFETCH(bool, pressUnderlined);
    Make(KNormal, over, pressed);

    QTest::mouseMove(FLabel, Inside());
    QCOMPARE(TextColor(FLabel), over);
    QCOMPARE(FLabel->font().underline(), hoverUnderlined);
    QTest::mousePress(FLabel, Qt::LeftButton, {}, Inside());
    QCOMPARE(TextColor(FLabel), pressed);
    QCOMPARE(FLabel->font().underline(), pressUnderlined);
    QTest::mouseRelease(FLabel, Qt::LeftButton, {}, Inside());
}

void TestWebLabel::firstPointerEventReplacesStyles()
{
    QFont styled = FLabel->font();
    styled.setBold(true);
    styled.setItalic(true);
    styled.setStrikeOut(true);
    FLabel->setFont(styled);
    Make();

    QTest::mouseMove(FLabel, Inside());
    const QFont font = FLabel->font();
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    QVERIFY(!font.strikeOut());
    QVERIFY(font.underline());
}

void TestWebLabel::leavingTheWindowReleasesHover()
{
    Make();
    QTest::mouseMove(FLabel, Inside());
    QCOMPARE(QWidget::mouseGrabber(), FLabel);
    // Where the window system sends no move off the text, only the leave.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(FLabel, &leave);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(TextColor(FLabel), KNormal);
    QVERIFY(!FLabel->font().underline());
}

void TestWebLabel::labelOutsideAWindowTakesNoCapture()
{
    QLabel loose(QStringLiteral("Glyphmere"));
    loose.resize(120, 30);
    TWebLabel link(&loose, KNormal, KOver, KPressed, KAddress);

    const QPointF inside(10, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, loose.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(&loose, &press);
    QCOMPARE(TextColor(&loose), KPressed);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    QMouseEvent release(QEvent::MouseButtonRelease, inside, loose.mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&loose, &release);
    QCOMPARE(TextColor(&loose), KNormal);
    QCOMPARE(FSink.FOpened, QList<QUrl> {QUrl(KAddress)});
}

void TestWebLabel::destroyedLinkLetsGo()
{
    Make();
    QTest::mouseMove(FLabel, Inside());
    QCOMPARE(QWidget::mouseGrabber(), FLabel);
    FLink.reset();
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    QTest::mouseClick(FLabel, Qt::LeftButton, {}, Inside());
    QCOMPARE(TextColor(FLabel), KOver);
    QVERIFY(FSink.FOpened.isEmpty());
}

void TestWebLabel::focusLooksApartFromHover()
{
    Make();
    // At rest in the link's normal colour.
    QTest::mouseMove(FLabel, Inside());
    QTest::mouseMove(FLabel, Outside());
    QCOMPARE(TextColor(FLabel), KNormal);
    QCOMPARE(Pixels(FLabel, KOver), 0);

    // The keyboard on the link: its colours stay, a frame in the hover
    // colour goes round the text.
    FWindow->activateWindow();
    FLabel->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(FLabel->hasFocus());
    QCOMPARE(TextColor(FLabel), KNormal);
    QVERIFY(!FLabel->font().underline());
    const QImage focused = FLabel->grab().toImage();
    const int frame = Pixels(FLabel, KOver);
    // At least the frame's two long sides.
    QVERIFY2(frame > 2 * FLabel->fontMetrics().horizontalAdvance(FLabel->text()),
             qPrintable(QString::number(frame)));

    // The pointer over it as well: the hover look comes on top of the frame.
    QTest::mouseMove(FLabel, Inside());
    QCOMPARE(TextColor(FLabel), KOver);
    QVERIFY(FLabel->font().underline());
    QTest::mouseMove(FLabel, Outside());
    QCOMPARE(TextColor(FLabel), KNormal);
    QCOMPARE(FLabel->grab().toImage(), focused);

    // Focus gone, hover alone: no frame, so the two never look alike.
    FLabel->clearFocus();
    QTest::mouseMove(FLabel, Inside());
    const QImage hovered = FLabel->grab().toImage();
    QVERIFY(hovered != focused);
    QTest::mouseMove(FLabel, Outside());
    QCOMPARE(Pixels(FLabel, KOver), 0);
}

void TestWebLabel::noBrowserIsReported_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("opened");

    QTest::newRow("click, browser") << KAddress << false << true;
    QTest::newRow("key, browser") << KAddress << true << true;
    QTest::newRow("click, none") << "glyphfail://example.org/home" << false << false;
    QTest::newRow("key, none") << "glyphfail://example.org/home" << true << false;
}

void TestWebLabel::noBrowserIsReported()
{
    QFETCH(QString, address);
    QFETCH(bool, byKey);
    QFETCH(bool, opened);

    // No browser: the desktop knows none for the address and the opener
    // cannot be started.
    SetUrlOpener(QStringLiteral("/nonexistent/glyphmere-test-opener"));
    FLink = std::make_unique<TWebLabel>(FLabel, KNormal, KOver, KPressed, address);
    QSignalSpy missing(FLink.get(), &TWebLabel::OnNoBrowser);
    if (byKey) {
        FWindow->activateWindow();
        FLabel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FLabel, Qt::Key_Return);
    } else {
        QTest::mouseClick(FLabel, Qt::LeftButton, {}, Inside());
    }
    SetUrlOpener({});
    QCOMPARE(FSink.FOpened.size(), opened ? 1 : 0);
    QCOMPARE(missing.size(), opened ? 0 : 1);
    if (!opened)
        QCOMPARE(missing.first().first().toString(), address);
}

QTEST_MAIN(TestWebLabel)
#include "tst_weblabel.moc"
