/*
 * Checks how characters a font lacks are counted, marked with a text and tool tip, and drawn, in
 * the favorites rows, the current row and the detail dialog. Each test gets a new window, usually
 * ticks a family, then changes the sample, size or style through the window's own controls and
 * reads the result back from the row. The drawing tests compare the ink on screen with glyph 0
 * painted straight from the font. Rows scrolled out of view keep their old state until they
 * return, so a test must have a row in view before it trusts what the row says.
 */
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "SampleFont.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "GlyphCoverage.h"
#include "Lang.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QComboBox>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScrollBar>
#include <QSpinBox>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

const QString kSans = QStringLiteral("Glyphtest Sans");
const QString kGothic = QStringLiteral("Glyphtest Gothic");
const QString kTwin = QStringLiteral("Twin Sans");

// Returns null if the row has no such child, so callers check the result before the first use or
// rely on an earlier check.
Tovi::TText *Marker(TFavoriteListItem *row)
{
    return row->findChild<Tovi::TText *>(QStringLiteral("textMissing"));
}

// Distinct characters of a text that are neither ASCII nor white space.
int distinctNonAscii(const QString &text)
{
    QSet<char32_t> seen;
    // toUcs4() joins a surrogate pair into one code point, and the set drops repeats: "Aああ😀" gives
    // 2, for "あ" and the emoji.
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x80 && !QChar::isSpace(c))
            seen.insert(c);
    }
    // This equals the missing count of the Latin font only as long as that font has none of the
    // default sample's non-ASCII characters.
    return int(seen.size());
}

// The part of an image that differs from its corner pixel, cut out.
QImage Ink(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The corner pixel stands for the background, so callers must leave it blank; ink there would
    // turn the result around. The image needs at least one pixel.
    const QRgb back = argb.pixel(0, 0);
    // Starts as a null rectangle and is united with each differing pixel, ending as the smallest
    // rectangle around the ink, soft edges included.
    QRect box;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (argb.pixel(x, y) != back)
                box |= QRect(x, y, 1, 1);
        }
    }
    // A blank picture gives a null image, which sameShape reports as "nothing drawn" instead of
    // comparing sizes.
    return box.isEmpty() ? QImage() : argb.copy(box);
}

// A font's own missing-glyph shape (glyph 0), drawn black on white.
QImage ownMissingGlyph(const QFont &font)
{
    // A raw font with glyph indexes bypasses text layout, where another font could step in for a
    // character this one lacks.
    const QRawFont raw = QRawFont::fromFont(font);
    // With the baseline origin at (100, 200) there are 100 pixels free to the left, 200 above and
    // 100 below. That suits the size of 100 used by the drawing tests; a much larger font could be
    // cut off and give a wrong expected size.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QGlyphRun run;
    run.setRawFont(raw);
    // Index 0 is the missing-glyph shape in OpenType and TrueType fonts.
    run.setGlyphIndexes({0});
    run.setPositions({QPointF(0, 0)});
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(100, 200), run);
    return Ink(image);
}

// The ink of two renderings has the same size, give or take a pixel for
// edges that fall on other sub-pixel positions.
bool sameShape(const QImage &actual, const QImage &expected, QByteArray &why)
{
    if (actual.isNull() || expected.isNull()) {
        why = "nothing drawn";
        return false;
    }
    // Against an expected 60x70, ink of 61x69 passes and 62x70 does not.
    if (std::abs(actual.width() - expected.width()) > 1
        || std::abs(actual.height() - expected.height()) > 1) {
        why = QStringLiteral("ink %1x%2, own missing glyph %3x%4")
                  .arg(actual.width())
                  .arg(actual.height())
                  .arg(expected.width())
                  .arg(expected.height())
                  .toUtf8();
        return false;
    }
    return true;
}

} // namespace

class TestMissingGlyphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void rowCount_data();
    void rowCount();
    void followsStyleToOtherFace();
    void followsSampleAndFamily();
    void topRowCounts();
    void offScreenRowsCatchUp();
    void scrolledIntoViewShowsCurrent_data();
    void scrolledIntoViewShowsCurrent();
    void markerInJapanese();
    void rowDrawsOwnMissingGlyph();
    void detailCountsAsEdited();
    void detailDrawsOwnMissingGlyph();

private:
    TFavoriteListItem *Tick(const QString &family);
    // Owns the window and, through it, the rows and dialogs the tests hold by plain pointer; those
    // pointers end with cleanup().
    std::unique_ptr<TfrmMain> w;
};

// Runs before each data row too, so samples, sizes and ticks from one case do not reach the next.
void TestMissingGlyphs::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestMissingGlyphs::cleanup() { w.reset(); }

// Returns the last favorites row, relying on a newly ticked family being added at the end. It does
// not scroll, so a caller with more rows than fit must bring the row into view itself.
TFavoriteListItem *TestMissingGlyphs::Tick(const QString &family)
{
    AppTest::clickCheck(*w, rowOf(*w, family));
    return favoriteRow(*w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
}

// An empty sample stands for the default text, and an empty tip goes with a count of 0, where the
// tip is not read.
void TestMissingGlyphs::rowCount_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstTip");
    // Asking the program for its default text keeps the expected count right if that text changes.
    // The tip is a literal, though, and must name the first character of the text that the Latin
    // font lacks.
    const QString def = TfrmMain::defaultSampleText();
    QTest::newRow("Latin font, default sample")
        << kSans << QString() << distinctNonAscii(def) << QStringLiteral(u"す U+3059");
    QTest::newRow("Japanese font, default sample") << kGothic << QString() << 0 << QString();
    // A pair is one character; the blank does not count.
    QTest::newRow("Latin font, typed")
        << kSans << QStringLiteral(u"Aあ😀 ") << 2 << QStringLiteral(u"あ U+3042");
    QTest::newRow("Japanese font, emoji")
        << kGothic << QStringLiteral(u"Aあ😀 ") << 1 << QStringLiteral(u"😀 U+1F600");
    QTest::newRow("repeats count once")
        << kSans << QStringLiteral(u"ああ😀😀") << 2 << QStringLiteral(u"あ U+3042");
    // An ideographic space, a no-break space, a control character and a zero-width joiner: nothing
    // a reader would miss seeing, so none of them counts.
    QTest::newRow("white space and controls")
        << kSans << QStringLiteral(u"a\u3000b\u00A0c\u0007d\u200D") << 0 << QString();
    // Half a pair has no character to show, so the tip gives its code alone.
    QTest::newRow("lone surrogate")
        << kSans << QStringLiteral("x") + QChar(0xD83D) << 1 << QStringLiteral("U+D83D");
}

void TestMissingGlyphs::rowCount()
{
    QFETCH(QString, family);
    QFETCH(QString, sample);
    QFETCH(int, count);
    QFETCH(QString, firstTip);
    TFavoriteListItem *row = Tick(family);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(sample);
    QCOMPARE(row->missingCount(), count);
    Tovi::TText *marker = Marker(row);
    QVERIFY(marker);
    // The marker stays a child of the row at a count of 0 and is merely hidden.
    QCOMPARE(marker->isVisible(), count > 0);
    if (count > 0) {
        QCOMPARE(marker->Text(), QStringLiteral("%1 missing").arg(count));
        const QStringList lines = marker->toolTip().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), firstTip);
        // The tool tip names ten characters at most and then adds a line with an ellipsis: 10
        // missing give 10 lines, 12 give 11.
        QCOMPARE(lines.size(), count > 10 ? 11 : count);
        if (count > 10)
            QCOMPARE(lines.last(), QStringLiteral(u"…"));
    }
}

void TestMissingGlyphs::followsStyleToOtherFace()
{
    // Only the bold face of this family has "あ".
    TFavoriteListItem *row = Tick(kTwin);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"Aあ"));
    QCOMPARE(row->missingCount(), 1);
    // The same row must be counted again when the style moves it to another face of the family.
    // Style 1 is the bold face, which has the character; style 2 leads back to a face without it.
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(1);
    QCOMPARE(row->missingCount(), 0);
    QVERIFY(!Marker(row)->isVisible());
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(2);
    QCOMPARE(row->missingCount(), 1);
    QVERIFY(Marker(row)->isVisible());
}

void TestMissingGlyphs::followsSampleAndFamily()
{
    TFavoriteListItem *row = Tick(kSans);
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtSample"), QStringLiteral("ab"));
    QCOMPARE(row->missingCount(), 0);
    // Typed through an input method, as Japanese is.
    AppTest::Part<QLineEdit>(*w, "edtSample")->insert(QStringLiteral(u"い"));
    QCOMPARE(row->missingCount(), 1);
    // Takes away the one missing character and leaves "ab", so both the count and the marker must
    // go.
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtSample"), Qt::Key_Backspace);
    QCOMPARE(row->missingCount(), 0);
    QVERIFY(!Marker(row)->isVisible());
    // A size change keeps the count.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"いろは"));
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(40);
    QCOMPARE(row->missingCount(), 3);
}

void TestMissingGlyphs::topRowCounts()
{
    // The sample is set before any font is chosen, so the counts below come from the change of
    // family alone, without an edit to set them off.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"Aあ"));
    AppTest::clickRow(*w, rowOf(*w, kSans));
    QCOMPARE(w->Current()->missingCount(), 1);
    QVERIFY(Marker(w->Current())->isVisible());
    AppTest::clickRow(*w, rowOf(*w, kGothic));
    QCOMPARE(w->Current()->missingCount(), 0);
    QVERIFY(!Marker(w->Current())->isVisible());
}

void TestMissingGlyphs::offScreenRowsCatchUp()
{
    const QStringList names = AppTest::Listed(*w);
    // Ticks each listed family to make the favorites list longer than its view; otherwise no row
    // could be off screen.
    for (const QString &name : names)
        AppTest::Tick(*w, rowOf(*w, name), true);
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar()->setValue(0);
    TFavoriteListItem *last = favoriteRow(
        *w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
    // The rest of the test means nothing unless the last row is really out of view.
    QVERIFY(!last->isVisible());
    // Taken before the edit, so the check below shows that the old number was kept, whatever it
    // was.
    const int before = last->missingCount();
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"😀"));
    // Off screen it has not been counted yet...
    QCOMPARE(last->missingCount(), before);
    // ...and is once it comes into view.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(last);
    QVERIFY(last->isVisible());
    // The new sample is a single emoji, which the last family lacks.
    QCOMPARE(last->missingCount(), 1);
}

// Each case leaves a different mix of changes waiting for the hidden row. Style 3 is bold and
// italic together, style 0 neither.
void TestMissingGlyphs::scrolledIntoViewShowsCurrent_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("style");
    QTest::newRow("typed sample") << QStringLiteral(u"Aあ😀") << 20 << 0;
    QTest::newRow("size and sample") << QStringLiteral(u"😀x") << 48 << 0;
    QTest::newRow("style and sample") << QStringLiteral(u"あ") << 20 << 3;
}

void TestMissingGlyphs::scrolledIntoViewShowsCurrent()
{
    QFETCH(QString, sample);
    QFETCH(int, size);
    QFETCH(int, style);
    for (const QString &name : AppTest::Listed(*w))
        AppTest::Tick(*w, rowOf(*w, name), true);
    Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    TFavoriteListItem *last = favoriteRow(*w, list->Count() - 1);
    // Shown once with the default sample, then scrolled away and changed.
    QVERIFY(last->isVisible());
    // The row has been drawn once by now, so whatever it keeps from that time is out of date after
    // the three changes below.
    list->verticalScrollBar()->setValue(0);
    QVERIFY(!last->isVisible());
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(sample);
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(size);
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(style);
    // One return into view must bring in sample, size and style together; nothing else prompts the
    // row here.
    list->EnsureVisible(last);
    QVERIFY(last->isVisible());

    auto *text = last->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->Text(), last->PadSpaces() + sample);
    QCOMPARE(text->font().pixelSize(), size);
    QCOMPARE(text->font().bold(), style == 3);
    QCOMPARE(text->font().italic(), style == 3);
    // Worked out from the row's own font instead of written down, because which family comes last
    // depends on the installed fonts.
    const Tovi::MissingGlyphs missing = Tovi::GlyphCoverage::Instance().Missing(
        SampleFont(last->TextSettings()), sample);
    QCOMPARE(last->missingCount(), missing.Count);
    Tovi::TText *marker = Marker(last);
    QVERIFY(marker);
    QCOMPARE(marker->isVisible(), missing.Count > 0);
    // The hidden marker is checked as well: its text and tool tip must fit the new count even when
    // that is 0.
    QCOMPARE(marker->Text(), Tovi::GlyphCoverage::markerText(missing.Count, last));
    QCOMPARE(marker->toolTip(), Tovi::GlyphCoverage::ToolTip(missing));
    auto *name = last->findChild<Tovi::TText *>(QStringLiteral("fontname"));
    QVERIFY(name);
    QCOMPARE(name->Text(), last->FontProperty()->DisplayName());
}

void TestMissingGlyphs::markerInJapanese()
{
    // The window owns the language object and the inner widget, so both go with it at the end of
    // the test.
    QWidget window;
    auto *lang = new Tovi::Lang(&window);
    QVERIFY(lang->loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang")));
    auto *inner = new QWidget(&window);
    // Loading a table does not switch the language; the text stays English until setLang().
    QCOMPARE(Tovi::GlyphCoverage::markerText(3, inner), QStringLiteral("3 missing"));
    lang->setLang(QStringLiteral("ja"));
    // The inner widget is a sibling of the language object, not its child, and its text must still
    // follow the switch.
    const QString japanese = Tovi::GlyphCoverage::markerText(3, inner);
    QVERIFY(japanese.contains(QLatin1Char('3')));
    QVERIFY(!japanese.contains(QStringLiteral("missing")));
    // A count of 0 gives no text at all, in place of a "0 missing".
    QVERIFY(Tovi::GlyphCoverage::markerText(0, inner).isEmpty());
}

void TestMissingGlyphs::rowDrawsOwnMissingGlyph()
{
    // Only the second font of the pair has "あ"; the first must show its
    // own missing-glyph shape, not the second font's glyph.
    TFavoriteListItem *row = Tick(kSans);
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(100);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"あ"));
    auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(text && text->isVisible());
    QImage image(text->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    text->render(&image);
    // The row's lead-in spaces come first; only what follows them counts.
    const int lead = qCeil(QFontMetricsF(text->font()).horizontalAdvance(row->PadSpaces()));
    // Cutting off the padding also makes the corner pixel that Ink() reads lie just before the
    // character.
    image = image.copy(lead, 0, image.width() - lead, image.height());
    QByteArray why;
    // Built from the row's own settings, so both shapes have the same face and size.
    const QImage expected = ownMissingGlyph(SampleFont(row->TextSettings()));
    QVERIFY2(sameShape(Ink(image), expected, why), why.constData());

    // The same row for the font that has it draws something else.
    TFavoriteListItem *gothic = Tick(kGothic);
    auto *gothicText = gothic->findChild<Tovi::TText *>(QStringLiteral("text"));
    // The second row may lie below the visible part, where it would not be up to date for
    // rendering.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(gothic);
    QImage other(gothicText->size(), QImage::Format_ARGB32);
    other.fill(Qt::white);
    gothicText->render(&other);
    // Shows that the comparison can fail, so the match above is worth something. No cropping is
    // needed: the padding is blank and Ink() drops it. The reason text is not used here.
    QVERIFY(!sameShape(Ink(other), expected, why));
}

void TestMissingGlyphs::detailCountsAsEdited()
{
    TFavoriteListItem *row = Tick(kSans);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"Aあ"));
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("buttondetail")), Qt::LeftButton);
    auto *dialog = w->findChild<TfrmDetailDialog *>();
    QVERIFY(dialog);
    // The dialog may count a little after it opens or its text changes, so the counts are polled
    // instead of read once.
    QTRY_COMPARE(dialog->missingCount(), 1);
    QVERIFY(AppTest::Part<QLabel>(*dialog, "lblMissing")->isVisible());
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblMissing")->text(), QStringLiteral("1 missing"));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblMissing")->toolTip(), QStringLiteral(u"あ U+3042"));
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->moveCursor(QTextCursor::End);
    // Added to the "Aあ" already there, this makes three distinct missing characters: あ, い and 😀.
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->insertPlainText(QStringLiteral(u"い😀"));
    QTRY_COMPARE(dialog->missingCount(), 3);
    // Typing over the selection replaces the whole text, so no missing character is left and the
    // label must hide.
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->selectAll();
    QTest::keyClicks(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"), QStringLiteral("Az"));
    QTRY_COMPARE(dialog->missingCount(), 0);
    QVERIFY(!AppTest::Part<QLabel>(*dialog, "lblMissing")->isVisible());
    dialog->close();
}

void TestMissingGlyphs::detailDrawsOwnMissingGlyph()
{
    TFavoriteListItem *row = Tick(kSans);
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(100);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"あ"));
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("buttondetail")), Qt::LeftButton);
    auto *dialog = w->findChild<TfrmDetailDialog *>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // No caret in the picture.
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setCursorWidth(0);
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->viewport()->repaint();
    const QImage image =
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->viewport()->grab().toImage();
    QByteArray why;
    // The text is one character, so all ink in the viewport should be its shape. The expected
    // shape uses the memo's own settings, not the row's.
    QVERIFY2(sameShape(Ink(image), ownMissingGlyph(SampleFont(dialog->memoTextSettings())), why),
             why.constData());
    dialog->close();
}

GLYPHMERE_APP_TEST_MAIN(TestMissingGlyphs)
#include "tst_missingglyphs.moc"
