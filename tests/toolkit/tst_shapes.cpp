/*
 * Tests rectangles, text and a spinning indicator through what they paint, which clicks reach them
 * and what state they report. Painting is checked by rendering into a QImage and reading pixels or
 * comparing whole images; clicks are sent to the window so that Qt chooses the receiving widget,
 * and signal spies count who got them. Tests that depend on visibility or pointer routing show the
 * window and wait for its exposure before going on. Coordinates are in logical pixels and are
 * scaled by the device pixel ratio where a grabbed image is read.
 */
#include "AniIndicator.h"
#include "Shapes.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QtTest>

using namespace Tovi;

namespace {

// Shared by the widgets under test and by the expected values, so both sides measure and draw with
// the same family and pixel size.
QFont fixtureFont()
{
    QFont font(QStringLiteral("Glyphtest Sans"));
    font.setPixelSize(16);
    return font;
}

// A window with a rectangle filling it and a smaller one on top.
struct Stack
{
    // Has to stay the first member: Below and Top are initialised with its address as parent, and
    // its destructor deletes them as children.
    QWidget Window;
    TRectangle *Below = new TRectangle(&Window);
    TRectangle *Top = new TRectangle(&Window);

    // Top covers x and y from 50 to 149, so (100, 100) lies on both rectangles and (250, 180) on
    // Below alone.
    Stack()
    {
        Window.resize(300, 200);
        Below->setGeometry(0, 0, 300, 200);
        Top->setGeometry(50, 50, 100, 100);
        Top->raise();
    }
};

} // namespace

class TestShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectangleDefaults();
    void rectangleClicked_data();
    void rectangleClicked();
    void opacityCoversChildren();
    void opacityAnimates();
    void glowFitsInside();

    void textIgnoresPointer();
    void textShowsAmpersand();
    void textSizeHint();
    void textSizeHintFollowsFont();

    void indicatorSpinsOnlyAnimatingAndVisible();
};

void TestShapes::rectangleDefaults()
{
    TRectangle rect;
    QCOMPARE(rect.FillColor(), 0xFFFFFFFFu);
    QCOMPARE(rect.strokeColor(), 0xFF000000u);
    QCOMPARE(rect.StrokeThickness(), 1.0);
    QCOMPARE(rect.CornerRadius(), 0.0);
    QCOMPARE(rect.Opacity(), 1.0);
    QVERIFY(rect.HitTest());
    QVERIFY(!rect.glowEnabled());
    QVERIFY(!rect.graphicsEffect());
}

void TestShapes::rectangleClicked_data()
{
    QTest::addColumn<bool>("hitTest");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("topClicks");
    QTest::addColumn<int>("belowClicks");

    // The pointer moves from (100, 100) to (120, 130) between press and release, still inside Top,
    // and that counts as a click.
    QTest::newRow("press and release inside")
        << true << Qt::LeftButton << QPoint(120, 130) << 1 << 0;
    // Below lies under the release point but gets no click either: Qt sends the release to the
    // widget that took the press.
    QTest::newRow("released outside") << true << Qt::LeftButton << QPoint(250, 180) << 0 << 0;
    QTest::newRow("right button") << true << Qt::RightButton << QPoint(100, 100) << 0 << 0;
    QTest::newRow("hit test off: the one beneath")
        << false << Qt::LeftButton << QPoint(100, 100) << 0 << 1;
}

void TestShapes::rectangleClicked()
{
    QFETCH(bool, hitTest);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(int, topClicks);
    QFETCH(int, belowClicks);

    Stack stack;
    stack.Top->setHitTest(hitTest);
    stack.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack.Window));

    QSignalSpy top(stack.Top, &TRectangle::clicked);
    QSignalSpy below(stack.Below, &TRectangle::clicked);
    // Through the window, so the pointer lands where Qt routes it.
    QWindow *window = stack.Window.windowHandle();
    QTest::mousePress(window, button, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(window, button, Qt::NoModifier, release);
    QCOMPARE(top.count(), topClicks);
    QCOMPARE(below.count(), belowClicks);
}

void TestShapes::opacityCoversChildren()
{
    TRectangle back;
    back.resize(100, 100);
    back.setFillColor(0xFFFFFFFFu);
    back.setStrokeColor(0);
    auto *rect = new TRectangle(&back);
    rect->setGeometry(0, 0, 100, 100);
    rect->setFillColor(0xFF000000u);
    rect->setStrokeColor(0);
    auto *child = new TRectangle(rect);
    child->setGeometry(50, 50, 50, 50);
    child->setFillColor(0xFFFF0000u);
    child->setStrokeColor(0);

    // Grabs afresh on each call, so it reflects the current opacity. The point (75, 75) lies on
    // the child and (25, 25) on the parent rectangle only.
    const auto pixel = [&back](int x, int y) {
        const QImage image = back.grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        return QColor(image.pixel(int(x * dpr), int(y * dpr)));
    };
    QCOMPARE(pixel(75, 75), QColor(255, 0, 0));

    // setProperty returns true only for a declared property, so this also proves the name that an
    // animation uses.
    QVERIFY(rect->setProperty("opacity", 0.5));
    QCOMPARE(rect->Opacity(), 0.5);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(rect->graphicsEffect());
    QVERIFY(effect);
    QVERIFY(effect->isEnabled());
    QCOMPARE(effect->opacity(), 0.5);

    // Half of the black rectangle and of its red child over white.
    const QColor grey = pixel(25, 25);
    QVERIFY2(qAbs(grey.red() - 128) <= 3 && qAbs(grey.green() - 128) <= 3, qPrintable(grey.name()));
    // The child is painted opaque over black first and the result is faded once: green becomes 0.5
    // * 0 + 0.5 * 255, about 128. Fading the two separately would leave green near 64.
    const QColor pink = pixel(75, 75);
    QVERIFY2(pink.red() == 255 && qAbs(pink.green() - 128) <= 3, qPrintable(pink.name()));

    // Opaque again: no effect in the way.
    rect->SetOpacity(1.0);
    QVERIFY(!rect->graphicsEffect() || !rect->graphicsEffect()->isEnabled());
    QCOMPARE(pixel(75, 75), QColor(255, 0, 0));
    QCOMPARE(pixel(25, 25), QColor(0, 0, 0));
}

void TestShapes::opacityAnimates()
{
    TRectangle rect;
    rect.resize(50, 50);
    rect.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rect));

    QPropertyAnimation animation(&rect, "opacity");
    animation.setStartValue(1.0);
    animation.setEndValue(0.0);
    animation.setDuration(100);
    QSignalSpy finished(&animation, &QAbstractAnimation::finished);
    animation.start();
    // Runs the event loop while it waits, which the animation's timer needs.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(rect.Opacity(), 0.0);
    // At zero the effect must still be on, otherwise the rectangle would be painted in full.
    QVERIFY(rect.graphicsEffect() && rect.graphicsEffect()->isEnabled());
}

void TestShapes::glowFitsInside()
{
    TRectangle back;
    back.resize(200, 100);
    back.setFillColor(0xFFFFFFFFu);
    back.setStrokeColor(0);
    auto *rect = new TRectangle(&back);
    rect->setGeometry(0, 0, 200, 100);
    rect->setFillColor(0xFF000000u);
    rect->setStrokeColor(0);
    rect->setCornerRadius(8);
    rect->setGlow(true, 0xFF000000u, 0.4, 0.9);

    const int glow = rect->GlowSize();
    QVERIFY(glow > 0);
    // The halo takes GlowSize from all four sides of the widget: with a glow of 10 the shape would
    // be 180 by 80 at (10, 10).
    QCOMPARE(rect->shapeRect(), QRectF(glow, glow, 200 - 2 * glow, 100 - 2 * glow));

    const QImage image = back.grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const auto grey = [&](int x, int y) { return qGray(image.pixel(int(x * dpr), int(y * dpr))); };
    // Black inside the shape, a soft shade in the halo, white at the edge.
    QCOMPARE(grey(100, 50), 0);
    // Samples the middle of the left halo at half height, where the shade must be neither white
    // nor black; the corner has to be lighter still.
    QVERIFY(grey(glow / 2, 50) < 250);
    QVERIFY(grey(glow / 2, 50) > 0);
    QVERIFY(grey(0, 0) > grey(glow / 2, 50));

    rect->setGlow(false, 0xFF000000u, 0.4, 0.9);
    QCOMPARE(rect->shapeRect(), QRectF(0, 0, 200, 100));
}

void TestShapes::textIgnoresPointer()
{
    QWidget window;
    window.resize(200, 100);
    auto *below = new TRectangle(&window);
    below->setGeometry(0, 0, 200, 100);
    auto *text = new TText(QStringLiteral("&Close"), &window);
    text->setGeometry(0, 0, 200, 100);
    QVERIFY(!text->HitTest());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy clicked(below, &TRectangle::clicked);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(clicked.count(), 1);

    // With hit testing on, the text takes the click itself, so the total for the rectangle beneath
    // stays at 1.
    text->setHitTest(true);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(clicked.count(), 1);
}

void TestShapes::textShowsAmpersand()
{
    const QString caption = QStringLiteral("Sample&Text");
    TText text(caption);
    QCOMPARE(text.Text(), caption);
    QCOMPARE(text.Alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(!text.WordWrap());
    text.setFont(fixtureFont());
    text.SetColor(0xFF000000u);
    text.resize(200, 30);

    const auto draw = [](int flags, const QString &drawn) {
        QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(fixtureFont());
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, 200, 30), flags, drawn);
        return image;
    };

    QImage shown(200, 30, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    // Leaves out DrawWindowBackground so that the white fill stays as the ground, as in the
    // references.
    text.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);

    const QImage literal = draw(Qt::AlignLeft | Qt::AlignVCenter, caption);
    const QImage mnemonic = draw(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    // Guards the comparison below: if both ways of drawing looked alike, a match with the literal
    // one would prove nothing.
    QVERIFY(literal != mnemonic);
    QCOMPARE(shown, literal);
}

void TestShapes::textSizeHint()
{
    TText text;
    text.setFont(fixtureFont());
    const QFontMetricsF metrics(fixtureFont());
    QCOMPARE(text.sizeHint().height(), qCeil(metrics.height()));
    text.SetText(QStringLiteral("Loading..."));
    QCOMPARE(text.sizeHint().width(),
             qCeil(metrics.horizontalAdvance(QStringLiteral("Loading..."))));
}

// The measured size is kept, so every way the font can change must reach it.
void TestShapes::textSizeHintFollowsFont()
{
    const QString caption = QStringLiteral("Hamburgefonstiv");
    const auto expected = [&caption](const QFont &font) {
        const QFontMetricsF metrics(font);
        return QSize(qCeil(metrics.horizontalAdvance(caption)), qCeil(metrics.height()));
    };
    QWidget parent;
    QFont small = fixtureFont();
    parent.setFont(small);
    auto *text = new TText(caption, &parent);
    // Each call makes the text measure and keep a size, so the next font change meets an old value
    // that it has to replace.
    QCOMPARE(text->sizeHint(), expected(small));

    QFont large = small;
    large.setPixelSize(31);
    parent.setFont(large); // inherited
    QCOMPARE(text->sizeHint(), expected(large));

    QFont bold = small;
    bold.setBold(true);
    text->setFont(bold); // its own
    QCOMPARE(text->sizeHint(), expected(bold));

    text->SetText(QString());
    QCOMPARE(text->sizeHint(), QSize(0, qCeil(QFontMetricsF(bold).height())));
    text->SetText(caption);
    QCOMPARE(text->sizeHint(), expected(bold));
}

void TestShapes::indicatorSpinsOnlyAnimatingAndVisible()
{
    QWidget window;
    auto *indicator = new AniIndicator(&window);
    indicator->resize(57, 57);
    QVERIFY(!indicator->Animating());

    // Animating is the request and isSpinning tells whether it runs now; the second needs the
    // first and a visible widget.
    indicator->setAnimating(true);
    QVERIFY(indicator->Animating());
    QVERIFY(!indicator->isSpinning()); // not shown yet

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(indicator->isSpinning());
    const int step = indicator->Step();
    QTRY_VERIFY(indicator->Step() != step);

    window.hide();
    QVERIFY(!indicator->isSpinning());
    window.show();
    QVERIFY(indicator->isSpinning());

    indicator->hide();
    QVERIFY(!indicator->isSpinning());
    indicator->show();
    QVERIFY(indicator->isSpinning());

    indicator->setAnimating(false);
    QVERIFY(!indicator->isSpinning());
    // Showing the window again must not restart an indicator that was switched off.
    window.hide();
    window.show();
    QVERIFY(!indicator->isSpinning());
}

QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"
