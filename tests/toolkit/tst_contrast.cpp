#include "Contrast.h"
#include "DarkPalette.h"

#include <QtTest>

using namespace Tovi;

// The colours the dark look and its windows put next to each other, and
// what WCAG asks of them: 4.5:1 for text, 3:1 for rings and other parts.
class TestContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratio_data();
    void ratio();
    void readableOver_data();
    void readableOver();
    void focusRing_data();
    void focusRing();
    void checkedTabCaption();
};

void TestContrast::ratio_data()
{
    QTest::addColumn<QRgb>("a");
    QTest::addColumn<QRgb>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QRgb(0xFF000000) << QRgb(0xFFFFFFFF) << 21.0;
    QTest::newRow("either way round") << QRgb(0xFFFFFFFF) << QRgb(0xFF000000) << 21.0;
    QTest::newRow("same") << QRgb(0xFF343434) << QRgb(0xFF343434) << 1.0;
    QTest::newRow("alpha ignored") << QRgb(0x00000000) << QRgb(0xFFFFFFFF) << 21.0;
    // Figures a screen-reader user's report measured.
    QTest::newRow("black on the window") << QRgb(0xFF000000) << QRgb(0xFF343434) << 1.69;
    QTest::newRow("grey on white") << QRgb(0xFF777777) << QRgb(0xFFFFFFFF) << 4.48;
    QTest::newRow("light grey on white") << QRgb(0xFFC2C2C2) << QRgb(0xFFFFFFFF) << 1.78;
    QTest::newRow("focus on white") << DarkColor::focus << QRgb(0xFFFFFFFF) << 1.93;
}

void TestContrast::ratio()
{
    QFETCH(QRgb, a);
    QFETCH(QRgb, b);
    QFETCH(double, expected);
    QCOMPARE(qRound(contrastRatio(a, b) * 100), qRound(expected * 100));
}

void TestContrast::readableOver_data()
{
    QTest::addColumn<QRgb>("text");
    QTest::addColumn<QRgb>("back");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<double>("minRatio");
    QTest::newRow("faint black on white") << QRgb(0xFF000000) << QRgb(0xFFFFFFFF) << 140 << 7.0;
    QTest::newRow("faint white on black") << QRgb(0xFFFFFFFF) << QRgb(0xFF000000) << 150 << 7.0;
    QTest::newRow("faint on the window") << QRgb(0xFFFFFFFF) << QRgb(0xFF343434) << 150 << 7.0;
    QTest::newRow("already enough") << QRgb(0xFF000000) << QRgb(0xFFFFFFFF) << 250 << 4.5;
    QTest::newRow("colours too close") << QRgb(0xFF777777) << QRgb(0xFF888888) << 100 << 4.5;
}

void TestContrast::readableOver()
{
    QFETCH(QRgb, text);
    QFETCH(QRgb, back);
    QFETCH(int, alpha);
    QFETCH(double, minRatio);
    const QRgb drawn = ReadableOver(text, back, alpha, minRatio);
    QCOMPARE(qAlpha(drawn), 255);
    const qreal reachable = contrastRatio(text, back);
    QVERIFY(contrastRatio(drawn, back) >= std::min(minRatio, reachable) - 1e-9);
    // Never darker than the text itself, nor fainter than asked.
    QVERIFY(contrastRatio(drawn, back) <= reachable + 1e-9);
}

void TestContrast::focusRing_data()
{
    QTest::addColumn<QRgb>("inside");
    QTest::addColumn<QRgb>("outside");
    // A favorites row: the user's background and the bar behind the name.
    QTest::newRow("white row") << QRgb(0xFFFFFFFF) << QRgb(0xFF404040);
    QTest::newRow("pale yellow row") << QRgb(0xFFFFF8C0) << QRgb(0xFF404040);
    QTest::newRow("light grey row") << QRgb(0xFFF0F0F0) << QRgb(0xFF404040);
    QTest::newRow("black row") << QRgb(0xFF000000) << QRgb(0xFF404040);
    QTest::newRow("the window") << DarkColor::window << DarkColor::window;
    // The glyph map's current cell: its selection inside, the cells around.
    QTest::newRow("selected cell on white") << QRgb(0xFFACD8E3) << QRgb(0xFFFFFFFF);
}

void TestContrast::focusRing()
{
    QFETCH(QRgb, inside);
    QFETCH(QRgb, outside);
    const QRgb ring = focusColorOn(inside, outside);
    const qreal ratio = std::min(contrastRatio(ring, inside), contrastRatio(ring, outside));
    QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
}

void TestContrast::checkedTabCaption()
{
    // The checked page button's caption on each part of the face.
    for (const QRgb face : {DarkColor::faceTop, DarkColor::faceMiddle, DarkColor::faceBottom})
        QVERIFY(contrastRatio(DarkColor::checkedText, face) >= 4.5);
}

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
