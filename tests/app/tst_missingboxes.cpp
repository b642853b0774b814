// Faces whose missing-glyph shape has no ink: the favorites row and the
// detail editor mark each missing character with a box in the marker
// colour, where the character stands; faces with an inked shape get none.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "DetailMemo.h"
#include "SampleFont.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "GlyphCoverage.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QSpinBox>
#include <QTextBlock>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

// The two fixture families differ in glyph 0: Hollow's has no ink, Sans's has. inklessFace checks
// that first, because the box tests rest on it.
const QString kHollow = QStringLiteral("Glyphtest Hollow");
const QString kSans = QStringLiteral("Glyphtest Sans");
// Compared as an exact pixel value below, so blended edge pixels do not count as marker colour.
constexpr QRgb kMarker = Tovi::GlyphCoverage::MarkerColor;

// The columns of an image that hold a pixel of exactly color.
QList<int> columnsOf(const QImage &image, QRgb color)
{
    // Rendered and grabbed images can come in different formats; one common format keeps the exact
    // comparison even.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QList<int> columns;
    for (int x = 0; x < argb.width(); ++x) {
        for (int y = 0; y < argb.height(); ++y) {
            if (argb.pixel(x, y) == color) {
                columns << x;
                // One hit settles a column, so each x is listed once and in rising order; the size
                // of the list is then the number of marked columns.
                break;
            }
        }
    }
    return columns;
}

// Rows of an image with a pixel of exactly color.
int rowsWith(const QImage &image, QRgb color)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int rows = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (argb.pixel(x, y) == color) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

class TestMissingBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void inklessFace_data();
    void inklessFace();
    void rowBoxesWhereMissing_data();
    void rowBoxesWhereMissing();
    void detailBoxesWhereMissing_data();
    void detailBoxesWhereMissing();

private:
    TFavoriteListItem *Tick(const QString &family);
    // Rebuilt by init() before each data row. The row pointers that Tick returns belong to this
    // window and are dead after cleanup().
    std::unique_ptr<TfrmMain> w;
};

// A failed check here makes Qt Test skip the test function, so the tests may take a shown window
// and a loaded font list for granted.
void TestMissingBoxes::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestMissingBoxes::cleanup() { w.reset(); }

// Ticks a family through its check box and returns its favorites row. It relies on a newly ticked
// family being added at the end of the list. The row is scrolled into view because rows outside it
// are not brought up to date, and the tests read and render it.
TFavoriteListItem *TestMissingBoxes::Tick(const QString &family)
{
    AppTest::clickCheck(*w, rowOf(*w, family));
    TFavoriteListItem *row = favoriteRow(
        *w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(row);
    return row;
}

void TestMissingBoxes::inklessFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("inkless");
    QTest::newRow("empty .notdef") << kHollow << true;
    QTest::newRow("inked .notdef") << kSans << false;
}

void TestMissingBoxes::inklessFace()
{
    QFETCH(QString, family);
    QFETCH(bool, inkless);
    // The row's own font, once its faces are known to the toolkit.
    const QFont font = SampleFont(Tick(family)->TextSettings());
    const QRawFont raw = QRawFont::fromFont(font);
    // Guards against a substituted font: if the toolkit had put another family in place, the ink
    // check below would be about the wrong face.
    QCOMPARE(raw.familyName(), family);
    QCOMPARE(Tovi::GlyphCoverage::isInkless(raw), inkless);
    // Asked only when something is missing.
    QCOMPARE(Tovi::GlyphCoverage::Instance().Missing(font, QStringLiteral("AB")).Inkless, false);
    // Neither family has "あ", so here something is missing and the flag carries the face's own
    // answer.
    QCOMPARE(Tovi::GlyphCoverage::Instance().Missing(font, QStringLiteral(u"Aあ")).Inkless,
             inkless);
}

// A count of 0 has two causes: nothing is missing, or the face has an inked shape of its own. Both
// are covered. The detail test uses the same table.
void TestMissingBoxes::rowBoxesWhereMissing_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("boxes");

    QTest::newRow("hollow, one missing") << kHollow << QStringLiteral(u"AあB") << 1;
    // Missing characters at index 0 and 2 show that a box position takes the text before it into
    // account, and that the boxes come in text order.
    QTest::newRow("hollow, two missing") << kHollow << QStringLiteral(u"あAい") << 2;
    QTest::newRow("hollow, none missing") << kHollow << QStringLiteral("AB") << 0;
    QTest::newRow("inked, one missing") << kSans << QStringLiteral(u"AあB") << 0;
}

void TestMissingBoxes::rowBoxesWhereMissing()
{
    QFETCH(QString, family);
    QFETCH(QString, sample);
    QFETCH(int, boxes);

    TFavoriteListItem *row = Tick(family);
    // A large size makes the box big enough for tolerances of a pixel or so to mean something, and
    // leaves an interior to look into.
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(100);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(sample);
    auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->missingBoxColor(), boxes > 0 ? kMarker : QRgb(0));
    // The text itself is the sample as it is.
    QCOMPARE(text->Text(), row->PadSpaces() + sample);

    // The image has the size of the widget, so coordinates from MissingBoxes() can be used on it
    // directly. The white ground brings in no marker colour.
    QImage image(text->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    text->render(&image);
    const QList<int> columns = columnsOf(image, kMarker);
    // Returns early, since the checks that follow need at least one box.
    if (boxes == 0) {
        QVERIFY(columns.isEmpty());
        return;
    }
    const QList<QRectF> drawn = text->MissingBoxes();
    QCOMPARE(drawn.size(), boxes);
    // Each box stands in its character's advance, as high as a capital.
    const QFontMetricsF metrics(text->font());
    const QRawFont raw = QRawFont::fromFont(text->font());
    // Glyph 0 stands in for each missing character, so its advance is the width a box may take.
    const qreal advance = raw.advancesForGlyphIndexes(QList<quint32> {0}).value(0).x();
    // A face that names no capital height (the fixtures) gets 0.7 of its ascent.
    const qreal capitals = raw.capHeight() > 0 ? raw.capHeight() : raw.ascent() * 0.7;
    // Counts missing characters, while k counts UTF-16 units. For "あAい", k = 0 takes box 0 and k =
    // 2 takes box 1. This works because the missing characters in the table are single units.
    int box = 0;
    for (qsizetype k = 0; k < sample.size(); ++k) {
        if (sample.at(k).unicode() < 0x80)
            continue;
        // The row puts padding before the sample, so it belongs to the offset. For "AあB" the box
        // starts after the padding and "A".
        const qreal left = metrics.horizontalAdvance(row->PadSpaces() + sample.left(k));
        const QRectF at = drawn.at(box++);
        QVERIFY2(at.left() >= left - 0.5 && at.right() <= left + advance + 0.5,
                 qPrintable(QStringLiteral("box %1..%2, character %3..%4")
                                .arg(at.left())
                                .arg(at.right())
                                .arg(left)
                                .arg(left + advance)));
        QVERIFY2(
            std::abs(at.height() - capitals) < 1.5,
            qPrintable(QStringLiteral("box %1 high, capitals %2").arg(at.height()).arg(capitals)));
        // Drawn there: both of its sides show in the picture.
        QVERIFY(columns.contains(int(at.left())) || columns.contains(int(at.left()) + 1));
        QVERIFY(columns.contains(int(at.right())) || columns.contains(int(at.right()) - 1));
    }
    // Thin outlines only: the box's sides, not a filled shape.
    QVERIFY(rowsWith(image, kMarker) >= int(capitals) - 2);
    // A column counts once however many marker pixels it holds, so this limits the width of the
    // boxes together; the loop below looks at the interior.
    QVERIFY(columns.size() < boxes * int(advance));
    int inside = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Three pixels in from each side leave out the outline and its soft edges: a box of 60 by 70
    // is searched over 54 by 64.
    const QRect middle = drawn.first().toRect().adjusted(3, 3, -3, -3);
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            inside += argb.pixel(x, y) == kMarker ? 1 : 0;
    QCOMPARE(inside, 0);
}

// Row and editor are held to the same expectations, so a new line in the table must be true of
// both.
void TestMissingBoxes::detailBoxesWhereMissing_data() { rowBoxesWhereMissing_data(); }

void TestMissingBoxes::detailBoxesWhereMissing()
{
    QFETCH(QString, family);
    QFETCH(QString, sample);
    QFETCH(int, boxes);

    TFavoriteListItem *row = Tick(family);
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(100);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(sample);
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("buttondetail")), Qt::LeftButton);
    auto *dialog = w->findChild<TfrmDetailDialog *>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The cast makes sure the editor is the class that has the box methods, not a plain text edit.
    auto *memo = qobject_cast<DetailMemo *>(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"));
    QVERIFY(memo);
    // Polled because the colour may be set after the dialog is exposed. The checks below depend on
    // this wait.
    QTRY_COMPARE(memo->missingBoxColor(), boxes > 0 ? kMarker : QRgb(0));
    // The text and the caret are where they were.
    QCOMPARE(memo->toPlainText(), sample);
    QCOMPARE(memo->textCursor().position(), sample.size());

    // A caret of no width stays out of the picture, and repaint() draws at once, before the grab.
    memo->setCursorWidth(0);
    memo->viewport()->repaint();
    const QImage image = memo->viewport()->grab().toImage();
    const QList<int> columns = columnsOf(image, kMarker);
    // Passing the whole viewport asks for the boxes in view, in the coordinates of the grabbed
    // image.
    const QList<QRectF> drawn = memo->MissingBoxes(memo->viewport()->rect());
    QCOMPARE(drawn.size(), boxes);
    if (boxes == 0) {
        QVERIFY(columns.isEmpty());
        dialog->close();
        return;
    }
    int box = 0;
    for (qsizetype k = 0; k < sample.size(); ++k) {
        if (sample.at(k).unicode() < 0x80)
            continue;
        // Between the caret before the character and the caret after it.
        QTextCursor cursor(memo->document());
        // A cursor of its own measures the places, so the editor's caret does not move.
        cursor.setPosition(int(k));
        const QRect before = memo->cursorRect(cursor);
        cursor.setPosition(int(k) + 1);
        const QRect after = memo->cursorRect(cursor);
        const QRectF at = drawn.at(box++);
        // cursorRect() gives whole pixels while boxes have fractions, hence one pixel of slack on
        // each side.
        QVERIFY2(at.left() >= before.left() - 1 && at.right() <= after.left() + 1,
                 qPrintable(QStringLiteral("box %1..%2, carets %3 and %4")
                                .arg(at.left())
                                .arg(at.right())
                                .arg(before.left())
                                .arg(after.left())));
        // The caret's height stands for the line: a box must not reach into the space above or
        // below it.
        QVERIFY(at.top() >= before.top() - 1 && at.bottom() <= before.bottom() + 1);
        QVERIFY(columns.contains(int(at.left())) || columns.contains(int(at.left()) + 1));
    }
    dialog->close();
}

GLYPHMERE_APP_TEST_MAIN(TestMissingBoxes)
#include "tst_missingboxes.moc"
