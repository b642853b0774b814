/*
 * Checks the arithmetic that ties colours to places on the panel first, then the panel and the
 * colour button as widgets. The arithmetic tests call free functions that turn fractions from 0 to
 * 1 into colours, hues and alphas and back, with no widget involved. The widget tests set a start
 * colour, attach a signal spy, send mouse input at points worked out from the panel's own
 * rectangles, and compare the packed 0xAARRGGBB colour and the number of signals. Attaching the
 * spy after the start colour matters, because setting that colour emits a signal too.
 */
#include "ColorButton.h"
#include "ColorPanel.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Tovi;

namespace {

// Names the part of the panel a test row aims at, so that data tables can hold it as a column.
enum class Area { Field, Hue, Alpha };

// The pixel at fractions (x01, y01) of one of the panel's areas.
QPoint pointIn(const TColorPanel &panel, Area area, qreal x01, qreal y01)
{
    // The rectangles are read from the panel at each call, so a test must give the panel its size
    // before asking for a point.
    const QRect r = area == Area::Field ? panel.fieldRect()
        : area == Area::Hue             ? panel.hueRect()
                                        : panel.alphaRect();
    // positionOf spans size - 1, so fraction 1 lands on the last pixel inside the area and not one
    // past it: for a width of 175, 0.5 gives left + 87 and 1.0 gives left + 174.
    return QPoint(r.left() + int(std::lround(positionOf(x01, r.width()))),
                  r.top() + int(std::lround(positionOf(y01, r.height()))));
}

// Delivers one mouse event straight to the widget and returns once it is handled, so the colour
// can be compared on the next line. The position may lie outside the widget, which the drag test
// needs. buttons is the state after the event: the left button for a press or a drag, none for a
// release.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // A move is not caused by any button, so Qt expects NoButton here; the held button shows only
    // in buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Lets QTest store an Area in a data column and fetch it again. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Area)

class TestColorPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a slot with the one of the same name ending in _data, and runs the test once for
    // each row that one adds. Renaming one of a pair without the other breaks the link.
    void colorFromSV_data();
    void colorFromSV();
    void svPosition_data();
    void svPosition();
    void hueStrip_data();
    void hueStrip();
    void alphaStrip_data();
    void alphaStrip();
    void fractionOfPixels();

    void setColorKeepsExactValue_data();
    void setColorKeepsExactValue();
    void sameColorEmitsNothing();

    void clickChangesItsChannel_data();
    void clickChangesItsChannel();
    void clickSameSpotTwiceEmitsOnce();
    void dragKeepsItsArea();
    void hueSurvivesGrey_data();
    void hueSurvivesGrey();

    void buttonColorProperty();
    void buttonShowsSwatch();
};

void TestColorPanel::colorFromSV_data()
{
    QTest::addColumn<qreal>("hue");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<quint32>("expected");

    // x is the saturation and y runs downwards from full value to none, so the top right corner is
    // the pure hue.
    QTest::newRow("red, top right") << 0.0 << 1.0 << 0.0 << 0xFFFF0000u;
    QTest::newRow("yellow") << 1.0 / 6 << 1.0 << 0.0 << 0xFFFFFF00u;
    QTest::newRow("green") << 1.0 / 3 << 1.0 << 0.0 << 0xFF00FF00u;
    QTest::newRow("cyan") << 0.5 << 1.0 << 0.0 << 0xFF00FFFFu;
    QTest::newRow("blue") << 2.0 / 3 << 1.0 << 0.0 << 0xFF0000FFu;
    QTest::newRow("magenta") << 5.0 / 6 << 1.0 << 0.0 << 0xFFFF00FFu;
    QTest::newRow("hue 1 is red") << 1.0 << 1.0 << 0.0 << 0xFFFF0000u;
    QTest::newRow("top left is white") << 0.4 << 0.0 << 0.0 << 0xFFFFFFFFu;
    QTest::newRow("bottom is black") << 0.4 << 0.7 << 1.0 << 0xFF000000u;
    // x = 5 is taken as 1 and y = -3 as 0, which is the top right corner again: pure blue.
    QTest::newRow("outside is clamped") << 2.0 / 3 << 5.0 << -3.0 << 0xFF0000FFu;
    // A hue that is not a number must still give a defined colour, the red of hue 0.
    QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << 1.0 << 0.0
                                  << 0xFFFF0000u;
}

void TestColorPanel::colorFromSV()
{
    QFETCH(qreal, hue);
    QFETCH(qreal, x);
    QFETCH(qreal, y);
    QFETCH(quint32, expected);
    // Compared as hexadecimal text so that a failure prints the channels in readable form.
    QCOMPARE(QString::number(ColorFromSV(hue, x, y).rgba(), 16), QString::number(expected, 16));
}

void TestColorPanel::svPosition_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("red") << 0xFFFF0000u << QPointF(1, 0);
    QTest::newRow("white") << 0xFFFFFFFFu << QPointF(0, 0);
    QTest::newRow("black") << 0xFF000000u << QPointF(0, 1);
    // A grey has saturation 0, so x is 0; 0x80 is 128 of 255, so y is 1 - 128 / 255, about 0.498.
    QTest::newRow("grey") << 0xFF808080u << QPointF(0, 1 - 128 / 255.0);
    // The largest channel is 128 and the smallest 64, so the saturation is (128 - 64) / 128 = 0.5.
    QTest::newRow("dark pink") << 0xFF804040u << QPointF(0.5, 1 - 128 / 255.0);
}

void TestColorPanel::svPosition()
{
    QFETCH(quint32, color);
    QFETCH(QPointF, expected);
    const QPointF at = SVPosition(QColor::fromRgba(color));
    // One step of an 8-bit channel is 1 / 255, about 0.0039, so the tolerance allows little more
    // than a single step.
    QVERIFY2(std::abs(at.x() - expected.x()) < 0.005, qPrintable(QString::number(at.x())));
    QVERIFY2(std::abs(at.y() - expected.y()) < 0.005, qPrintable(QString::number(at.y())));

    // Back again through the area, for the colour's own hue.
    const QColor c = QColor::fromRgba(color);
    // Qt reports hue -1 for colours without one, such as white, black and grey; 0 stands in, and
    // at saturation 0 the hue does not affect the result.
    const qreal hue = std::max<qreal>(0.0, c.hsvHueF());
    QCOMPARE(ColorFromSV(hue, at.x(), at.y()).rgba(), c.rgba());
}

void TestColorPanel::hueStrip_data()
{
    QTest::addColumn<qreal>("y");
    QTest::addColumn<qreal>("hue");

    QTest::newRow("top") << 0.0 << 0.0;
    QTest::newRow("third") << 1.0 / 3 << 1.0 / 3;
    // The bottom stays hue 1 and does not wrap to 0, although both are red; otherwise the way back
    // would lead to the top of the strip.
    QTest::newRow("bottom") << 1.0 << 1.0;
    QTest::newRow("above") << -0.5 << 0.0;
    QTest::newRow("below") << 1.5 << 1.0;
}

void TestColorPanel::hueStrip()
{
    QFETCH(qreal, y);
    QFETCH(qreal, hue);
    QCOMPARE(hueFromStrip(y), hue);
    // The way back can only give a place on the strip, so a y of -0.5 is expected to return as 0
    // and 1.5 as 1.
    QCOMPARE(stripFromHue(hue), std::clamp<qreal>(y, 0.0, 1.0));
}

void TestColorPanel::alphaStrip_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<int>("alpha");

    QTest::newRow("left is transparent") << 0.0 << 0;
    QTest::newRow("right is opaque") << 1.0 << 255;
    // Half of 255 is 127.5, which is rounded up to 128.
    QTest::newRow("middle") << 0.5 << 128;
    QTest::newRow("left of the strip") << -2.0 << 0;
    QTest::newRow("right of the strip") << 3.0 << 255;
    QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << 0;
}

void TestColorPanel::alphaStrip()
{
    QFETCH(qreal, x);
    QFETCH(int, alpha);
    QCOMPARE(alphaFromStrip(x), alpha);
    // Every alpha has a place on the strip that gives it back.
    QCOMPARE(alphaFromStrip(stripFromAlpha(alpha)), alpha);
}

void TestColorPanel::fractionOfPixels()
{
    QCOMPARE(fractionOf(0, 175), 0.0);
    // 175 pixels have 174 steps between them, so pixel 174 is fraction 1 and pixel 87 is exactly
    // one half.
    QCOMPARE(fractionOf(174, 175), 1.0);
    QCOMPARE(fractionOf(87, 175), 0.5);
    QCOMPARE(fractionOf(-10, 175), 0.0);
    QCOMPARE(fractionOf(400, 175), 1.0);
    // A single pixel has no steps to divide by; the answer is 0 and not a division by zero.
    QCOMPARE(fractionOf(3, 1), 0.0);
    QCOMPARE(positionOf(0.5, 175), 87.0);
    QCOMPARE(positionOf(fractionOf(33, 175), 175), 33.0);
}

void TestColorPanel::setColorKeepsExactValue_data()
{
    QTest::addColumn<quint32>("color");
    QTest::newRow("odd channels") << 0x12345678u;
    QTest::newRow("translucent red") << 0x80FF0000u;
    QTest::newRow("fully transparent") << 0x00000000u;
    // The colour channels must survive an alpha of 0, so that raising the alpha later brings the
    // same colour back.
    QTest::newRow("transparent with colour") << 0x00ABCDEFu;
    QTest::newRow("near black") << 0xFF010203u;
    QTest::newRow("grey") << 0xFE7F7F7Fu;
}

void TestColorPanel::setColorKeepsExactValue()
{
    QFETCH(quint32, color);
    TColorPanel panel;
    // A new panel is opaque white. The rows all differ from it, since setting white would emit
    // nothing and the count below would be 0.
    QCOMPARE(panel.Color(), 0xFFFFFFFFu);
    QSignalSpy spy(&panel, &TColorPanel::colorChanged);
    panel.SetColor(color);
    QCOMPARE(panel.Color(), color);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint32>(), color);
    QCOMPARE(panel.property("color").value<quint32>(), color);
}

void TestColorPanel::sameColorEmitsNothing()
{
    TColorPanel panel;
    QSignalSpy spy(&panel, &TColorPanel::colorChanged);
    panel.SetColor(0xFFFFFFFFu);
    QCOMPARE(spy.count(), 0);
    panel.SetColor(0x7F102030u);
    panel.SetColor(0x7F102030u);
    QCOMPARE(spy.count(), 1);
}

void TestColorPanel::clickChangesItsChannel_data()
{
    QTest::addColumn<quint32>("start");
    QTest::addColumn<Area>("area");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("field, top left: white, alpha kept")
        << 0x40FF0000u << Area::Field << 0.0 << 0.0 << 0x40FFFFFFu;
    QTest::newRow("field, bottom: black")
        << 0xFF00FF00u << Area::Field << 1.0 << 1.0 << 0xFF000000u;
    QTest::newRow("field, top right: the pure hue")
        << 0xC0804040u << Area::Field << 1.0 << 0.0 << 0xC0FF0000u;
    QTest::newRow("hue strip, top: red, alpha kept")
        << 0x800000FFu << Area::Hue << 0.5 << 0.0 << 0x80FF0000u;
    QTest::newRow("hue strip, bottom: red again")
        << 0xFF00FFFFu << Area::Hue << 0.5 << 1.0 << 0xFFFF0000u;
    // Only the top byte may change: 0xFF123456 becomes 0x00123456, with the three colour channels
    // untouched to the last bit.
    QTest::newRow("alpha strip, left: transparent, colour kept")
        << 0xFF123456u << Area::Alpha << 0.0 << 0.5 << 0x00123456u;
    QTest::newRow("alpha strip, right: opaque, colour kept")
        << 0x00123456u << Area::Alpha << 1.0 << 0.5 << 0xFF123456u;
}

void TestColorPanel::clickChangesItsChannel()
{
    QFETCH(quint32, start);
    QFETCH(Area, area);
    QFETCH(qreal, x);
    QFETCH(qreal, y);
    QFETCH(quint32, expected);

    TColorPanel panel;
    panel.resize(200, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetColor(start);

    QSignalSpy spy(&panel, &TColorPanel::colorChanged);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, pointIn(panel, area, x, y));
    QCOMPARE(QString::number(panel.Color(), 16), QString::number(expected, 16));
    // A click is a press and a release, so a count of 1 also shows that the release does not
    // announce the colour again.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint32>(), expected);
}

void TestColorPanel::clickSameSpotTwiceEmitsOnce()
{
    TColorPanel panel;
    panel.resize(200, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetColor(0xFF0000FFu);

    QSignalSpy spy(&panel, &TColorPanel::colorChanged);
    const QPoint at = pointIn(panel, Area::Field, 0.5, 0.5);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(spy.count(), 1);
    const quint32 picked = panel.Color();

    // The colour is the area's colour at that spot, for blue's hue.
    const QRect field = panel.fieldRect();
    // The expected colour is worked out from the pixel really clicked, not from 0.5, because
    // rounding to a whole pixel can shift the fraction slightly.
    const QColor c = ColorFromSV(2.0 / 3, fractionOf(at.x() - field.left(), field.width()),
                                 fractionOf(at.y() - field.top(), field.height()));
    QCOMPARE(picked, c.rgba());

    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(panel.Color(), picked);
}

void TestColorPanel::dragKeepsItsArea()
{
    TColorPanel panel;
    panel.resize(200, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetColor(0xFF00FF00u);

    // A drag that starts in the field stays with the field, even across the
    // hue strip and beyond the widget: it ends bottom right, at black.
    sendMouse(&panel, QEvent::MouseButtonPress, pointIn(panel, Area::Field, 0.0, 0.0),
              Qt::LeftButton);
    // White has no hue of its own, yet the panel must go on holding green's 1/3, which the next
    // step checks.
    QCOMPARE(panel.Color(), 0xFFFFFFFFu);
    sendMouse(&panel, QEvent::MouseMove, pointIn(panel, Area::Hue, 0.5, 0.9), Qt::LeftButton);
    // Had the drag passed to the hue strip, the hue would now be about 0.9.
    QVERIFY2(qAbs(panel.Hue() - 1.0 / 3) < 1e-4, qPrintable(QString::number(panel.Hue())));
    sendMouse(&panel, QEvent::MouseMove, QPoint(1000, 1000), Qt::LeftButton);
    // The point lies right of and below the 200 by 200 panel, so both fractions are held at 1, the
    // black corner.
    QCOMPARE(panel.Color(), 0xFF000000u);
    sendMouse(&panel, QEvent::MouseButtonRelease, QPoint(1000, 1000), Qt::NoButton);
    QCOMPARE(panel.Color(), 0xFF000000u);

    // Moving without a button changes nothing.
    sendMouse(&panel, QEvent::MouseMove, pointIn(panel, Area::Field, 0.0, 0.0), Qt::NoButton);
    QCOMPARE(panel.Color(), 0xFF000000u);
}

void TestColorPanel::hueSurvivesGrey_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("grey picked with the mouse") << true;
    QTest::newRow("grey set by the program") << false;
}

// Takes the colour to grey in two ways, then clicks the pure-hue corner. Greys carry no hue, so a
// panel that read its hue back from the colour would fall to 0 and show red there.
void TestColorPanel::hueSurvivesGrey()
{
    QFETCH(bool, byMouse);

    TColorPanel panel;
    panel.resize(200, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetColor(0xFF00FF00u);

    if (byMouse) {
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier,
                          pointIn(panel, Area::Field, 0.0, 0.5));
        const QColor grey = QColor::fromRgba(panel.Color());
        // The left edge of the field is saturation 0, so the three channels must be equal; their
        // exact level depends on which pixel 0.5 rounds to.
        QCOMPARE(grey.red(), grey.green());
        QCOMPARE(grey.green(), grey.blue());
    } else {
        panel.SetColor(0xFF808080u);
        // Black after grey checks that the hue outlasts several hueless colours in a row.
        panel.SetColor(0xFF000000u);
    }
    QVERIFY2(qAbs(panel.Hue() - 1.0 / 3) < 1e-4, qPrintable(QString::number(panel.Hue())));

    // Back to full saturation and value: green again, not red.
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier,
                      pointIn(panel, Area::Field, 1.0, 0.0));
    QCOMPARE(QString::number(panel.Color(), 16), QString::number(0xFF00FF00u, 16));
}

void TestColorPanel::buttonColorProperty()
{
    TColorButton button;
    QCOMPARE(button.Color(), 0xFF000000u);
    QCOMPARE(button.sizeHint(), QSize(32, 29));

    QSignalSpy spy(&button, &TColorButton::colorChanged);
    button.SetColor(0xFF000000u);
    QCOMPARE(spy.count(), 0);
    // setProperty returns true only for a property the class declares, so this fails if color were
    // merely attached as a dynamic one.
    QVERIFY(button.setProperty("color", QVariant::fromValue(0x80FFFFFFu)));
    QCOMPARE(button.Color(), 0x80FFFFFFu);
    QCOMPARE(button.property("color").value<quint32>(), 0x80FFFFFFu);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint32>(), 0x80FFFFFFu);
    button.SetColor(0x80FFFFFFu);
    QCOMPARE(spy.count(), 1);

    // Still a button: a click is a click.
    button.resize(button.sizeHint());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestColorPanel::buttonShowsSwatch()
{
    TColorButton button;
    button.SetColor(0xFF12AB34u);
    button.resize(32, 29);
    // grab paints the button into a pixmap without showing it, so no window has to be exposed
    // first.
    const QImage image = button.grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    // The image is in device pixels: at a ratio of 2 the point (16, 14) is found at (32, 28).
    const QPoint centre(int(16 * dpr), int(14 * dpr));
    QCOMPARE(QString::number(image.pixel(centre), 16), QString::number(0xFF12AB34u, 16));
    // The face around the swatch is dark.
    QVERIFY(qGray(image.pixel(int(1 * dpr), int(14 * dpr))) < 0x70);
}

// Supplies main, which creates the application object that widgets need before it runs the test
// slots.
QTEST_MAIN(TestColorPanel)
#include "tst_colorpanel.moc"
