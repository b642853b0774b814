/*
 * Renders each SVG from the program's resources and searches the result for one exact colour. The
 * data function gives a resource name, the expected default size and the colour; the test function
 * runs once per row, checking validity and size before it paints.
 */
#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// Every picture of the program loads, has its stated size and carries its
// stated colour.
class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picture_data();
    void picture();
};

void TestPictures::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("color");

    // The size is the SVG's own default size, not the painted one: the 30 x 20 flag is painted at
    // 120 x 80.
    QTest::newRow("application icon") << "glyphmere" << QSize(256, 256) << QRgb(0xFF65C8E0);
    QTest::newRow("badge") << "builtwith" << QSize(98, 40) << QRgb(0xFF65C8E0);
    QTest::newRow("flag") << "flag-japan" << QSize(30, 20) << QRgb(0xFFBC002D);
    QTest::newRow("detail") << "detail" << QSize(20, 20) << QRgb(0xFFFFD700);
    QTest::newRow("copy") << "copy" << QSize(20, 20) << QRgb(0xFF00FFFF);
    QTest::newRow("add") << "add" << QSize(20, 20) << QRgb(0xFF32CD32);
    QTest::newRow("delete") << "delete" << QSize(20, 20) << QRgb(0xFFFF0000);
    QTest::newRow("return") << "return" << QSize(20, 20) << QRgb(0xFFA9A9A9);
    QTest::newRow("clear") << "clear" << QSize(20, 20) << QRgb(0xFFCACACA);
}

void TestPictures::picture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QRgb, color);

    QSvgRenderer renderer(QStringLiteral(":/glyphmere/icons/%1.svg").arg(name));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);

    // Four times the size, so that solid areas are wide enough to hit.
    QImage image(size * 4, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which could match the colour by chance.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y) {
        // ARGB32 stores one QRgb per pixel, so the comparison includes alpha and blended edge
        // pixels do not count.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && !found; ++x)
            found = line[x] == color;
    }
    QVERIFY2(found,
             qPrintable(QStringLiteral("no pixel of #%1").arg(color, 8, 16, QLatin1Char('0'))));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
