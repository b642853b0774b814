#include "CircleButton.h"

#include <QtTest>

using namespace Tovi;

namespace {

// What the button paints itself, over nothing.
QImage Paint(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the widget's background out of the image, so
    // untouched pixels stay at alpha 0.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestCircleButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restsInvisibleAndTakesNoFocus();
    void clickRaisesClicked();
    void hoverFadesInAndOut();
    void iconRendersInsideMargins();
};

void TestCircleButton::restsInvisibleAndTakesNoFocus()
{
    CircleButton button;
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(button.sizeHint(), QSize(20, 20));
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(button.HoverLevel(), 0.0);
    QCOMPARE(button.FillColor(), QRgb(0x00808080));
    QCOMPARE(button.Opacity(), 1.0);

    // Nothing of the disc shows at rest.
    button.resize(20, 20);
    QCOMPARE(qAlpha(Paint(&button).pixel(10, 10)), 0);
}

void TestCircleButton::clickRaisesClicked()
{
    QWidget window;
    auto *button = new CircleButton(&window);
    button->setGeometry(10, 10, 20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!button->hasFocus());
}

void TestCircleButton::hoverFadesInAndOut()
{
    QWidget window;
    window.resize(100, 60);
    auto *button = new CircleButton(&window);
    button->setGeometry(10, 10, 20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(&window, QPoint(80, 50));
    QTest::mouseMove(button, QPoint(10, 10));
    QTRY_COMPARE(button->HoverLevel(), 1.0);
    QCOMPARE(button->FillColor(), QRgb(0xAF808080));
    QCOMPARE(button->Opacity(), 0.5);

    QTest::mouseMove(&window, QPoint(80, 50));
    QTRY_COMPARE(button->HoverLevel(), 0.0);
    QCOMPARE(button->FillColor(), QRgb(0x00808080));
    QCOMPARE(button->Opacity(), 1.0);
}

void TestCircleButton::iconRendersInsideMargins()
{
    CircleButton button;
    button.resize(20, 20);
    button.SetIconPath(QStringLiteral(":/glyphmere/icons/add.svg"));
    button.setIconMargins(QMargins(4, 4, 4, 4));
    const QImage image = Paint(&button);

    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            if (QRect(4, 4, 12, 12).contains(x, y))
                ++inside;
            else
                ++outside;
        }
    }
    QVERIFY(inside > 40);
    QCOMPARE(outside, 0);
    // The plus is green.
    const QRgb centre = image.pixel(10, 10);
    QVERIFY(qGreen(centre) > 150 && qRed(centre) < 100 && qBlue(centre) < 100);

    // An unknown picture leaves the button empty.
    button.SetIconPath(QStringLiteral(":/glyphmere/icons/none.svg"));
    QCOMPARE(qAlpha(Paint(&button).pixel(10, 10)), 0);
}

QTEST_MAIN(TestCircleButton)
#include "tst_circlebutton.moc"
