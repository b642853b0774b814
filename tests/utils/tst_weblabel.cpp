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

// Three different opaque colours, so a text colour tells which state the link is in. The alpha
// byte has to be FF, because comparisons use rgba().
constexpr QRgb KNormal = 0xFF112233;
constexpr QRgb KOver = 0xFF0000FF;
constexpr QRgb KPressed = 0xFFFF0000;
// Its scheme is bound to m_sink in initTestCase(), so opening it is recorded and starts no
// browser.
const QString KAddress = QStringLiteral("glyphtest://example.org/home");

// Reads the colour from the palette, which is exact. Drawn text also has blended pixels at its
// edges.
QRgb TextColor(const QLabel *label) { return label->palette().color(QPalette::WindowText).rgba(); }

// How many pixels of exactly color the label shows.
int Pixels(QLabel *label, QRgb color)
{
    // ARGB32 keeps exact colour values, so pixels can be compared with a QRgb directly. Blended
    // pixels at the edges of letters do not match and are not counted.
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    }
    return count;
}

} // namespace

// Attaches a TWebLabel to a plain QLabel, plays pointer and key input, and watches the text
// colour, the underline, the mouse grabber and the addresses that arrive in m_sink. init() builds
// only the window and the label. Each test attaches the link itself, because some must style the
// label before the link exists.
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
    QPoint Outside() const { return QPoint(-20, m_label->height() / 2); }
    QPoint Inside() const { return QPoint(10, 5); }

    // Lives as long as the test object, because it stays registered as the address handler across
    // all tests.
    UrlSink m_sink;
    std::unique_ptr<QWidget> m_window;
    QLabel *m_label = nullptr;
    std::unique_ptr<TWebLabel> m_link;
};

void TestWebLabel::initTestCase()
{
    // Qt calls the slot by its name, so Open must stay invokable under exactly this name.
    QDesktopServices::setUrlHandler(QStringLiteral("glyphtest"), &m_sink, "Open");
}

void TestWebLabel::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("glyphtest"));
}

void TestWebLabel::init()
{
    // The sink is shared by all tests, so addresses opened by the previous one have to go.
    m_sink.m_opened.clear();
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    m_label = new QLabel(QStringLiteral("Glyphmere"), m_window.get());
    m_label->setObjectName(QStringLiteral("textTitle"));
    // The label begins at x 50, so Outside(), 20 pixels to its left, is still at x 30 of the
    // window.
    m_label->setGeometry(50, 40, 120, 30);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Park the pointer away from the label.
    QTest::mouseMove(m_window.get(), QPoint(5, 5));
}

void TestWebLabel::cleanup()
{
    // The link goes first, while its label still exists and a held mouse grab can be released.
    m_link.reset();
    m_window.reset();
    m_label = nullptr;
}

void TestWebLabel::Make(QRgb normal, QRgb over, QRgb pressed)
{
    m_link = std::make_unique<TWebLabel>(m_label, normal, over, pressed, KAddress);
}

void TestWebLabel::creationKeepsTheLook()
{
    // With this attribute set, the label would get no pointer events at all, so creating the link
    // has to clear it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    // Taken before the link exists, to show that creation alone does not apply even the normal
    // colour.
    const QRgb before = TextColor(m_label);

    Make();
    QCOMPARE(m_label->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!m_label->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(TextColor(m_label), before);
    QVERIFY(m_label->font().bold());
    QVERIFY(!m_label->font().underline());
}

void TestWebLabel::hoverShowsOverColourAndCaptures()
{
    Make();
    QTest::mouseMove(m_label, Inside());
    QCOMPARE(TextColor(m_label), KOver);
    QVERIFY(m_label->font().underline());
    // While it holds the grab, the label also receives moves outside its rectangle, such as the
    // next one, and can tell from them that the pointer has left.
    QCOMPARE(QWidget::mouseGrabber(), m_label);

    QTest::mouseMove(m_label, Outside());
    QCOMPARE(TextColor(m_label), KNormal);
    QVERIFY(!m_label->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(m_sink.m_opened.isEmpty());
}

// The link does not single out the left button: all three are expected to act alike. The rows also
// serve comingBackAndReleasingOpens.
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
    QTest::mouseMove(m_label, Inside());
    QTest::mousePress(m_label, button, {}, Inside());
    QCOMPARE(TextColor(m_label), KPressed);
    QVERIFY(m_label->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), m_label);

    QTest::mouseMove(m_label, Outside());
    QCOMPARE(TextColor(m_label), KNormal);
    QVERIFY(!m_label->font().underline());
    // A pressed link keeps the capture.
    QCOMPARE(QWidget::mouseGrabber(), m_label);

    // Reaches the label although the pointer is outside, because the label still has the grab.
    // Releasing here is how a user cancels a click.
    QTest::mouseRelease(m_label, button, {}, Outside());
    QVERIFY(m_sink.m_opened.isEmpty());
    QCOMPARE(TextColor(m_label), KNormal);
    QVERIFY(!m_label->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestWebLabel::comingBackAndReleasingOpens_data() { releaseOutsideOpensNothing_data(); }

void TestWebLabel::comingBackAndReleasingOpens()
{
    QFETCH(Qt::MouseButton, button);
    Make();
    // No move comes before it, so the press alone must put the link into its pressed state and
    // take the capture.
    QTest::mousePress(m_label, button, {}, Inside());
    QTest::mouseMove(m_label, Outside());
    QTest::mouseMove(m_label, Inside());
    QCOMPARE(TextColor(m_label), KPressed);
    QVERIFY(m_label->font().underline());

    QTest::mouseRelease(m_label, button, {}, Inside());
    // Exactly one entry: the detour outside neither cancels the press nor opens the address twice.
    QCOMPARE(m_sink.m_opened, QList<QUrl> {QUrl(KAddress)});
    // At rest until the next move over the text.
    QCOMPARE(TextColor(m_label), KNormal);
    QVERIFY(!m_label->font().underline());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

// The left and top edges belong to the label, the right and bottom ones do not. Columns run from 0
// to 119 and rows from 0 to 29, so x 119 opens while x 120 and y 30 do not.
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
    // The points in the table depend on this size and have to change with it.
    QCOMPARE(m_label->size(), QSize(120, 30));
    QTest::mousePress(m_label, Qt::LeftButton, {}, Inside());
    QTest::mouseMove(m_label, release);
    QTest::mouseRelease(m_label, Qt::LeftButton, {}, release);
    QCOMPARE(m_sink.m_opened.size(), opens ? 1 : 0);
}

// The underline depends on the colour, not on the state alone: it appears only where the colour of
// that state differs from the normal one. With over equal to normal, hovering stays plain and
// pressing is underlined.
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

    QTest::mouseMove(m_label, Inside());
    QCOMPARE(TextColor(m_label), over);
    QCOMPARE(m_label->font().underline(), hoverUnderlined);
    QTest::mousePress(m_label, Qt::LeftButton, {}, Inside());
    QCOMPARE(TextColor(m_label), pressed);
    QCOMPARE(m_label->font().underline(), pressUnderlined);
    // Ends the press, since the mouse button state belongs to the application and would carry over
    // into the next test.
    QTest::mouseRelease(m_label, Qt::LeftButton, {}, Inside());
}

void TestWebLabel::firstPointerEventReplacesStyles()
{
    QFont styled = m_label->font();
    styled.setBold(true);
    styled.setItalic(true);
    styled.setStrikeOut(true);
    m_label->setFont(styled);
    Make();

    // The first hover sets the font styles as a whole: bold, italic and strikeout go, underline
    // comes. Until then the label keeps its own look, as creationKeepsTheLook shows.
    QTest::mouseMove(m_label, Inside());
    const QFont font = m_label->font();
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    QVERIFY(!font.strikeOut());
    QVERIFY(font.underline());
}

void TestWebLabel::leavingTheWindowReleasesHover()
{
    Make();
    QTest::mouseMove(m_label, Inside());
    QCOMPARE(QWidget::mouseGrabber(), m_label);
    // Where the window system sends no move off the text, only the leave.
    QEvent leave(QEvent::Leave);
    // Sent by hand, so no move event comes with it and the leave alone has to end the hover and
    // the capture.
    QCoreApplication::sendEvent(m_label, &leave);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(TextColor(m_label), KNormal);
    QVERIFY(!m_label->font().underline());
}

// A label without a parent that is never shown. It must still change its colour and open the
// address, but without grabbing the mouse.
void TestWebLabel::labelOutsideAWindowTakesNoCapture()
{
    QLabel loose(QStringLiteral("Glyphmere"));
    loose.resize(120, 30);
    // Declared after the label, so the link is destroyed while its label still exists.
    TWebLabel link(&loose, KNormal, KOver, KPressed, KAddress);

    const QPointF inside(10, 5);
    // Sent straight to the label, because the QTest mouse functions go through a shown window here
    // and this label has none.
    QMouseEvent press(QEvent::MouseButtonPress, inside, loose.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(&loose, &press);
    QCOMPARE(TextColor(&loose), KPressed);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    // The second button argument is the state after the event, so it is NoButton here and
    // LeftButton for the press.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, loose.mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&loose, &release);
    QCOMPARE(TextColor(&loose), KNormal);
    QCOMPARE(m_sink.m_opened, QList<QUrl> {QUrl(KAddress)});
}

void TestWebLabel::destroyedLinkLetsGo()
{
    Make();
    QTest::mouseMove(m_label, Inside());
    QCOMPARE(QWidget::mouseGrabber(), m_label);
    // The label lives on after its link. Without a release at this point, it would keep taking the
    // mouse input of the whole application.
    m_link.reset();
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    QTest::mouseClick(m_label, Qt::LeftButton, {}, Inside());
    // The hover colour is left over from before the link went, as nothing resets it. A living link
    // would have opened the address and returned to the normal colour.
    QCOMPARE(TextColor(m_label), KOver);
    QVERIFY(m_sink.m_opened.isEmpty());
}

void TestWebLabel::focusLooksApartFromHover()
{
    Make();
    // At rest in the link's normal colour.
    QTest::mouseMove(m_label, Inside());
    QTest::mouseMove(m_label, Outside());
    QCOMPARE(TextColor(m_label), KNormal);
    // At rest no pixel has the hover colour, so those counted after the label gets the focus
    // belong to the frame.
    QCOMPARE(Pixels(m_label, KOver), 0);

    // The keyboard on the link: its colours stay, a frame in the hover
    // colour goes round the text.
    m_window->activateWindow();
    m_label->setFocus(Qt::TabFocusReason);
    // Focus arrives only once the window is active, which needs the event loop, so this waits
    // instead of checking once.
    QTRY_VERIFY(m_label->hasFocus());
    QCOMPARE(TextColor(m_label), KNormal);
    QVERIFY(!m_label->font().underline());
    // Kept as a reference: after the pointer has come and gone, the label must match it pixel for
    // pixel.
    const QImage focused = m_label->grab().toImage();
    const int frame = Pixels(m_label, KOver);
    // At least the frame's two long sides.
    QVERIFY2(frame > 2 * m_label->fontMetrics().horizontalAdvance(m_label->text()),
             qPrintable(QString::number(frame)));

    // The pointer over it as well: the hover look comes on top of the frame.
    QTest::mouseMove(m_label, Inside());
    QCOMPARE(TextColor(m_label), KOver);
    QVERIFY(m_label->font().underline());
    QTest::mouseMove(m_label, Outside());
    QCOMPARE(TextColor(m_label), KNormal);
    QCOMPARE(m_label->grab().toImage(), focused);

    // Focus gone, hover alone: no frame, so the two never look alike.
    m_label->clearFocus();
    QTest::mouseMove(m_label, Inside());
    const QImage hovered = m_label->grab().toImage();
    QVERIFY(hovered != focused);
    QTest::mouseMove(m_label, Outside());
    // Neither frame nor hover is left, so the count is back to 0 as at the start.
    QCOMPARE(Pixels(m_label, KOver), 0);
}

// The first scheme is handled by m_sink, the second has no handler. The first two rows therefore
// open the address and the last two must end in noBrowser. byKey chooses Return on the label
// instead of a click, as both ways have to report the same.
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
    setUrlOpener(QStringLiteral("/nonexistent/glyphmere-test-opener"));
    // The opener is unusable in all four rows. The first two still succeed, because the handler
    // for their scheme takes the address.
    m_link = std::make_unique<TWebLabel>(m_label, KNormal, KOver, KPressed, address);
    // Attached before any input, so the signal cannot be missed.
    QSignalSpy missing(m_link.get(), &TWebLabel::noBrowser);
    if (byKey) {
        m_window->activateWindow();
        m_label->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_label, Qt::Key_Return);
    } else {
        QTest::mouseClick(m_label, Qt::LeftButton, {}, Inside());
    }
    // The opener is a global setting. It is put back before the checks, because a failing QCOMPARE
    // returns at once and would skip a reset placed after it.
    setUrlOpener({});
    QCOMPARE(m_sink.m_opened.size(), opened ? 1 : 0);
    // Each row has exactly one outcome: either the sink gets the address or the signal is sent
    // once, never both.
    QCOMPARE(missing.size(), opened ? 0 : 1);
    // The signal carries the address that could not be opened. It is read only when a signal is
    // expected, since first() needs a list that is not empty.
    if (!opened)
        QCOMPARE(missing.first().first().toString(), address);
}

QTEST_MAIN(TestWebLabel)
#include "tst_weblabel.moc"
