// What the shared size sets (the em, the x-height or the cap height) and
// the metric lines, on two faces whose heights differ, measured in the
// pixels the window and the comparison picture show.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "ComparisonImage.h"
#include "FavoriteListItemParts.h"
#include "SampleMetrics.h"
#include "ShapedSampleText.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "Shapes.h"
#include "WidgetListBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

// Font units of the fixtures over their em of 1000.
struct Fixture
{
    // The heights are fractions of the em: 0.4 stands for 400 units of 1000, which is 8 px at a
    // size of 20.
    QString Family;
    qreal XHeight, CapHeight;
};
// The two faces differ in both heights, so at one em size their letters come out unequal: at 20 px
// the "x" is 8 against 12 px high, the "H" 12 against 15.
const Fixture kShort {QStringLiteral("Metrics Short"), 0.4, 0.6};
const Fixture kTall {QStringLiteral("Metrics Tall"), 0.6, 0.75};

bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

// Gives null for a null row as well as for a row without parts.
QWidget *samplePart(TFavoriteListItem *row)
{
    const FavoriteListItemParts *parts = row ? row->Parts() : nullptr;
    return parts ? parts->text : nullptr;
}

// What the window shows of a row's sample, background included, once the
// row is scrolled into view.
QImage shot(TFavoriteListItem *row)
{
    Tovi::WidgetListBox *list = row->Owner();
    // The picture is cut from the window, so a row scrolled out of view would give nothing to
    // measure.
    list->EnsureVisible(row);
    // The rows as laid out for the newest row height.
    QApplication::processEvents();
    QWidget *part = samplePart(row);
    // A null image has no ink and no rows, so the measurements that follow come out empty and
    // their checks fail.
    if (!part)
        return QImage();
    QWidget *window = part->window();
    // Within the list's frame, which may touch a row scrolled to its edge.
    const QRect shown = QRect(list->viewport()->mapTo(window, QPoint(0, 0)),
                              list->viewport()->size())
                            .adjusted(0, 2, 0, -2);
    // Both rectangles are in window coordinates. What lies outside the list's viewport is cut
    // away, so that neighbouring widgets are not measured as part of the sample.
    const QRect area = QRect(part->mapTo(window, QPoint(0, 0)), part->size()) & shown;
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The rows and columns the dark ink covers.
QRect Ink(const QImage &image)
{
    // Starts as a null rectangle, which takes on the first dark pixel and then grows. Without any
    // ink it stays null, with a height of 0. The threshold of 128 leaves out the paler half of
    // smoothed edges, and it needs dark text on a light ground.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The pixel rows at least half covered by one colour, top down.
QList<int> rowsOf(const QImage &image, QRgb color, int top = 0, int bottom = -1)
{
    // A negative bottom means down to the last pixel row; otherwise bottom is included.
    if (bottom < 0)
        bottom = image.height() - 1;
    QList<int> rows;
    for (int y = top; y <= bottom; ++y) {
        int count = 0;
        // The top byte is set on both sides, so only red, green and blue are compared.
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xFF000000u) == (color | 0xFF000000u) ? 1 : 0;
        // Half the width is enough because letters may cover parts of a line: in an image 100 px
        // wide, 50 matching pixels count. Rows are numbered from top, so pixel row 75 with top at
        // 70 is reported as 5.
        if (count * 2 >= image.width())
            rows << y - top;
    }
    return rows;
}

} // namespace

// Each test starts with a new window at its default settings and both fixture faces ticked, which
// init() sets up. The tests then change the size, the basis or the lines and measure the pixels
// that result.
class TestSampleMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emDrawsAsBefore();
    void equalHeights_data();
    void equalHeights();
    void tooltipSaysDrawnSize();
    void linesAtTheFacesMetrics_data();
    void linesAtTheFacesMetrics();
    void linesStandOut_data();
    void linesStandOut();
    void comparisonImageFollows();
    void detailWindowFollows();
    void reachedByKeyboardAndNamed();

private:
    TFavoriteListItem *Row(const Fixture &face) const;
    void setSample(const QString &text);

    std::unique_ptr<TfrmMain> w;
    QComboBox *basis = nullptr;
    QCheckBox *lines = nullptr;
};

void TestSampleMetrics::init()
{
    w = std::make_unique<TfrmMain>();
    w->resize(1400, 900);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
    basis = w->findChild<QComboBox *>(QStringLiteral("cmbbxSizeBasis"));
    lines = w->findChild<QCheckBox *>(QStringLiteral("chbxMetricLines"));
    // Checked once here, since the tests use both pointers without asking again.
    QVERIFY(basis && lines);
    // The order matters: the short face becomes row 1 and the tall one row 2, below the top row.
    AppTest::clickCheck(*w, rowOf(*w, kShort.Family));
    AppTest::clickCheck(*w, rowOf(*w, kTall.Family));
    QVERIFY(Row(kShort) && Row(kTall));
}

void TestSampleMetrics::cleanup()
{
    // The combo box and the check box belong to the window and go with it, so the pointers to them
    // are cleared as well.
    w.reset();
    basis = nullptr;
    lines = nullptr;
}

// Finds a ticked face by name, or gives null. The search begins at 1 because row 0 shows the
// selected family and would match first whenever that is the same face.
TFavoriteListItem *TestSampleMetrics::Row(const Fixture &face) const
{
    for (int k = 1; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k) {
        TFavoriteListItem *row = favoriteRow(*w, k);
        if (row && row->FontProperty() && row->FontProperty()->RealName() == face.Family)
            return row;
    }
    return nullptr;
}

void TestSampleMetrics::setSample(const QString &text)
{
    // With everything selected, the first key typed replaces the old text instead of adding to it.
    AppTest::Part<QLineEdit>(*w, "edtSample")->selectAll();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtSample"), text);
    // A mismatch marks the test as failed but returns from this helper only, not from the test
    // that called it.
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtSample")->text(), text);
}

void TestSampleMetrics::emDrawsAsBefore()
{
    setSample(QStringLiteral("xHdp Hamburgefonstiv"));
    QCOMPARE(basis->currentIndex(), 0);
    QVERIFY(!lines->isChecked());
    for (const Fixture &face : {kShort, kTall}) {
        // At the em, the size drawn is the size set, for both faces alike, and the tooltip has no
        // pixel size to explain.
        QCOMPARE(Row(face)->TextSettings().Size, 20.0);
        QCOMPARE(samplePart(Row(face))->font().pixelSize(), 20);
        QVERIFY(!Row(face)->toolTip().contains(QStringLiteral(" px")));
    }
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->ItemHeight(), 70);
    // Taken before any setting is touched, to compare with the pictures at the end.
    const QImage before = shot(Row(kShort));
    const QImage beforeTall = shot(Row(kTall));

    // Every other choice and back: the very same pixels.
    basis->setCurrentIndex(1);
    lines->setChecked(true);
    basis->setCurrentIndex(2);
    // Shows that the other settings do change the picture; without it, settings that did nothing
    // would pass the comparison below.
    QVERIFY(shot(Row(kShort)) != before);
    basis->setCurrentIndex(0);
    lines->setChecked(false);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->ItemHeight(), 70);
    QCOMPARE(Row(kShort)->TextSettings().Size, 20.0);
    QVERIFY(!Row(kShort)->toolTip().contains(QStringLiteral(" px")));
    QCOMPARE(shot(Row(kShort)), before);
    QCOMPARE(shot(Row(kTall)), beforeTall);
}

// The basis numbers are positions in the combo box: 1 is the x-height, 2 the cap height. The
// letters are ones whose own height is that metric, so their ink can be measured directly.
void TestSampleMetrics::equalHeights_data()
{
    QTest::addColumn<int>("basisIndex");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("letter");
    QTest::newRow("x-height 12") << 1 << 12 << QStringLiteral("xxxx");
    QTest::newRow("x-height 20") << 1 << 20 << QStringLiteral("xxxx");
    QTest::newRow("x-height 40") << 1 << 40 << QStringLiteral("xxxx");
    QTest::newRow("cap height 20") << 2 << 20 << QStringLiteral("HHHH");
    QTest::newRow("cap height 48") << 2 << 48 << QStringLiteral("HHHH");
}

void TestSampleMetrics::equalHeights()
{
    QFETCH(int, basisIndex);
    QFETCH(int, size);
    QFETCH(QString, letter);
    setSample(letter);
    // The basis is still the em here, as in every new window, so the first measurements show the
    // heights before they are made equal.
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(size);
    const bool isX = basisIndex == 1;

    // At the em the two faces' letters differ plainly.
    const int shortEm = Ink(shot(Row(kShort))).height();
    const int tallEm = Ink(shot(Row(kTall))).height();
    const qreal shortRatio = isX ? kShort.XHeight : kShort.CapHeight;
    const qreal tallRatio = isX ? kTall.XHeight : kTall.CapHeight;
    // At size 20 the x-heights are 20 * 0.4 = 8 and 20 * 0.6 = 12 px. Smoothed edges may move a
    // measurement by one row.
    QVERIFY2(std::abs(shortEm - size * shortRatio) <= 1, qPrintable(QString::number(shortEm)));
    QVERIFY2(std::abs(tallEm - size * tallRatio) <= 1, qPrintable(QString::number(tallEm)));
    // The faces have to differ first, or equal heights later would prove nothing. The closest pair
    // is size 12, with 4.8 and 7.2 px.
    QVERIFY(tallEm - shortEm >= 2);

    basis->setCurrentIndex(basisIndex);
    const int shortHeight = Ink(shot(Row(kShort))).height();
    const int tallHeight = Ink(shot(Row(kTall))).height();
    const QString why = QStringLiteral("short %1 px (drawn at %2), tall %3 px (drawn at %4)")
                            .arg(shortHeight)
                            .arg(Row(kShort)->TextSettings().Size)
                            .arg(tallHeight)
                            .arg(Row(kTall)->TextSettings().Size);
    // Needed beside the two checks against the size: heights of 19 and 21 would each be within 1
    // of 20, yet differ by 2.
    QVERIFY2(std::abs(shortHeight - tallHeight) <= 1, qPrintable(why));
    QVERIFY2(std::abs(shortHeight - size) <= 1, qPrintable(why));
    QVERIFY2(std::abs(tallHeight - size) <= 1, qPrintable(why));
    // The top row follows as every row does.
    AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->setItemIndex(rowOf(*w, kShort.Family));
    // Selecting a family puts it in the top row, which has to arrive at the same drawn size as the
    // ticked row of that family.
    QCOMPARE(favoriteRow(*w, 0)->TextSettings().Size, Row(kShort)->TextSettings().Size);
    AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->setItemIndex(rowOf(*w, kTall.Family));
    QCOMPARE(favoriteRow(*w, 0)->TextSettings().Size, Row(kTall)->TextSettings().Size);
}

void TestSampleMetrics::tooltipSaysDrawnSize()
{
    basis->setCurrentIndex(1);
    const QString shortTip = Row(kShort)->toolTip();
    const QString tallTip = Row(kTall)->toolTip();
    // 20 px of x-height: 50 px of em at 0.4, 33 at 0.6.
    QVERIFY2(shortTip.contains(QStringLiteral("50 px"))
                 && shortTip.contains(QStringLiteral("20 px")),
             qPrintable(shortTip));
    QVERIFY2(tallTip.contains(QStringLiteral("33 px")), qPrintable(tallTip));
    QVERIFY(
        shortTip.contains(Japanese() ? QStringLiteral("x ハイト") : QStringLiteral("x-height")));
    // 20 px of cap height at 0.75 need an em of 20 / 0.75 = 26.67 px, which the tooltip rounds to
    // 27.
    basis->setCurrentIndex(2);
    const QString capTip = Row(kTall)->toolTip();
    QVERIFY2(capTip.contains(QStringLiteral("27 px")), qPrintable(capTip));
    QVERIFY(capTip.contains(Japanese() ? QStringLiteral("キャップハイト")
                                       : QStringLiteral("cap height")));
}

void TestSampleMetrics::linesAtTheFacesMetrics_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("basisIndex");
    QTest::addColumn<int>("size");
    QTest::newRow("short em 20") << kShort.Family << 0 << 20;
    QTest::newRow("tall em 20") << kTall.Family << 0 << 20;
    QTest::newRow("short x-height 20") << kShort.Family << 1 << 20;
    QTest::newRow("tall x-height 20") << kTall.Family << 1 << 20;
    // At 57 the heights are 57 * 0.6 = 34.2 and 57 * 0.75 = 42.75 px, so the lines cannot fall
    // exactly on pixel rows.
    QTest::newRow("tall em 57") << kTall.Family << 0 << 57;
}

void TestSampleMetrics::linesAtTheFacesMetrics()
{
    QFETCH(QString, family);
    QFETCH(int, basisIndex);
    QFETCH(int, size);
    // A reference to one of the two constants and not a copy, which the comparison of addresses at
    // the end depends on.
    const Fixture &face = family == kShort.Family ? kShort : kTall;
    basis->setCurrentIndex(basisIndex);
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(size);

    // Where the ink of each kind of letter begins and ends.
    const auto ink = [&](const QString &letter) {
        setSample(letter);
        return Ink(shot(Row(face)));
    };
    // Measured while the lines are still off, as they could be taken for ink. The four letters
    // give the edges: "x" the x-height and the baseline, "H" the cap height, "d" the ascender and
    // "p" the descender.
    const QRect x = ink(QStringLiteral("x")), h = ink(QStringLiteral("H")),
                d = ink(QStringLiteral("d")), p = ink(QStringLiteral("p"));

    setSample(QStringLiteral("xHdp"));
    QTest::mouseClick(lines, Qt::LeftButton);
    QVERIFY(lines->isChecked());
    // The line colour is worked out from the background and the text colour, here black on white
    // as the rows are drawn.
    const QRgb color = metricLineColor(0xFFFFFFFF, 0xFF000000);
    const QList<int> at = rowsOf(shot(Row(face)), color);
    // Ascender, cap height, x-height, baseline and descender, from the top down. The count has to
    // be right before the loop below reads five entries.
    QCOMPARE(at.size(), 5);
    // A line is expected just outside the ink: one row above a top edge, one row below a bottom
    // edge. QRect's bottom() is the last inked row itself, hence the + 1.
    const QList<int> expected = {d.top() - 1, h.top() - 1, x.top() - 1, x.bottom() + 1,
                                 p.bottom() + 1};
    const QString why = QStringLiteral("lines at %1, ink edges at %2")
                            .arg(QDebug::toString(at), QDebug::toString(expected));
    for (int k = 0; k < 5; ++k)
        QVERIFY2(std::abs(at[k] - expected[k]) <= 1, qPrintable(why));
    // The other face's lines are its own.
    const Fixture &other = &face == &kShort ? kTall : kShort;
    // The faces have different heights, so equal positions would mean that both rows use the
    // metrics of one face.
    QVERIFY(rowsOf(shot(Row(other)), color) != at);
}

void TestSampleMetrics::linesStandOut_data()
{
    QTest::addColumn<QRgb>("back");
    QTest::addColumn<QRgb>("text");
    QTest::newRow("white") << QRgb(0xFFFFFFFF) << QRgb(0xFF000000);
    QTest::newRow("black") << QRgb(0xFF000000) << QRgb(0xFFFFFFFF);
    QTest::newRow("dark slate") << QRgb(0xFF203040) << QRgb(0xFFFFFFFF);
    QTest::newRow("mid grey") << QRgb(0xFF808080) << QRgb(0xFF000000);
    QTest::newRow("blue text on white") << QRgb(0xFFFFFFFF) << QRgb(0xFF1565C0);
    QTest::newRow("yellow") << QRgb(0xFFFFFF00) << QRgb(0xFF000000);
    QTest::newRow("dark blue") << QRgb(0xFF0D47A1) << QRgb(0xFFFFFFFF);
}

void TestSampleMetrics::linesStandOut()
{
    QFETCH(QRgb, back);
    QFETCH(QRgb, text);
    const QRgb color = metricLineColor(back, text);
    // Relative luminance as WCAG defines it: each channel is made linear and then weighted, from 0
    // for black to 1 for white.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const qreal s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const qreal a = luminance(color), b = luminance(back);
    const qreal contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    // On white, 2.5 asks for a luminance of at most 1.05 / 2.5 - 0.05 = 0.37; on black, for at
    // least 0.05 * 2.5 - 0.05 = 0.075.
    QVERIFY2(contrast >= 2.5, qPrintable(QString::number(contrast)));
    QVERIFY(color != text);
}

void TestSampleMetrics::comparisonImageFollows()
{
    setSample(QStringLiteral("xHdp"));
    basis->setCurrentIndex(1);
    auto *copier = w->findChild<ComparisonCopier *>(QStringLiteral("ComparisonCopier"));
    QVERIFY(copier);
    const QRgb color = metricLineColor(0xFFFFFFFF, 0xFF000000);
    // Read after the basis is set, since the row height may change with it.
    const int rowHeight = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->ItemHeight();
    const int barHeight = ComparisonImage::kNameBarHeight;

    QImage image = copier->Board().Render().convertToFormat(QImage::Format_RGB32);
    // No row may have the line colour yet, so that the rows found after switching the lines on are
    // the lines.
    QVERIFY(rowsOf(image, color).isEmpty());

    lines->setChecked(true);
    image = copier->Board().Render().convertToFormat(QImage::Format_RGB32);
    // Rows 1 and 2 of the board are the two ticked faces, as on screen.
    for (int k = 1; k <= 2; ++k) {
        TFavoriteListItem *row = favoriteRow(*w, k);
        const QList<int> shown = rowsOf(shot(row), color);
        // The board stacks rows of equal height, each with a name bar above its sample. With rows
        // of 70 px, the sample of row 1 begins at 70 plus the bar and ends at pixel row 139.
        // Counted from there, the positions can be compared with those on screen.
        const int top = k * rowHeight + barHeight;
        const QList<int> drawn = rowsOf(image, color, top, (k + 1) * rowHeight - 1);
        QCOMPARE(drawn, shown);
        // The top row and the two ticked ones.
        QCOMPARE(copier->Board().rowsDrawn(), 3);
    }
}

void TestSampleMetrics::detailWindowFollows()
{
    basis->setCurrentIndex(1);
    TFavoriteListItem *row = Row(kShort);
    // 20 px of x-height at 0.4 make an em of 50. The size is a fraction, so it is compared with a
    // small tolerance.
    QVERIFY(std::abs(row->TextSettings().Size - 50) < 0.01);
    AppTest::clickPart(row, "buttondetail");
    const QList<TfrmDetailDialog *> windows = AppTest::detailWindows();
    // One click has to open one window; the checks below read the first.
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->memoTextSettings().Size, row->TextSettings().Size);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*windows.first(), "memoDetail")->font().pixelSize(), 50);
    windows.first()->close();
}

void TestSampleMetrics::reachedByKeyboardAndNamed()
{
    // Keyboard focus moves reliably only in an active window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setFocus(Qt::TabFocusReason);
    // After the size and the features button.
    QTest::keyClick(AppTest::Part<QSpinBox>(*w, "spinFontSize"), Qt::Key_Tab);
    // The cast gives both sides the type QWidget *, as QCOMPARE wants them alike.
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(AppTest::Part<QPushButton>(*w, "btnFeatures")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(basis));
    // On a closed combo box the Down key picks the next entry at once, here from the em to the
    // x-height.
    QTest::keyClick(basis, Qt::Key_Down);
    QCOMPARE(basis->currentIndex(), 1);
    // 20 / 0.6 = 33.33, so the rows have followed the keyboard just as they follow the mouse.
    QVERIFY(std::abs(Row(kTall)->TextSettings().Size - 33.33) < 0.01);
    QTest::keyClick(basis, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lines));
    QTest::keyClick(lines, Qt::Key_Space);
    QVERIFY(lines->isChecked());

    // Asks the accessibility interface, as a screen reader would. For a check box without a name
    // of its own this gives the caption.
    const auto name = [](QWidget *widget) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    };
    // The texts are written out here instead of looked up, so a missing translation fails the
    // test.
    if (Japanese()) {
        QCOMPARE(basis->accessibleName(), QStringLiteral("サイズで揃える寸法"));
        QCOMPARE(name(lines), QStringLiteral("メトリクス線"));
        QCOMPARE(basis->itemText(1), QStringLiteral("x ハイト"));
        QCOMPARE(basis->itemText(2), QStringLiteral("キャップハイト"));
    } else {
        QCOMPARE(basis->accessibleName(), QStringLiteral("What the size sets"));
        QCOMPARE(name(lines), QStringLiteral("Metric lines"));
        QCOMPARE(basis->itemText(1), QStringLiteral("x-height"));
    }
    QVERIFY(!basis->toolTip().isEmpty() && !lines->toolTip().isEmpty());
    // Both fit their captions.
    QVERIFY(lines->width() >= lines->sizeHint().width());
    QVERIFY(basis->width() >= basis->sizeHint().width());
}

GLYPHMERE_APP_TEST_MAIN(TestSampleMetrics)
#include "tst_samplemetrics.moc"
