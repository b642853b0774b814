/*
 * Drives the real main window through mouse clicks and key presses to check that OpenType features
 * and variable-font axes chosen in the panel reach the list rows, the detail windows and the
 * comparison picture. Each test starts from a fresh window with three ticked fonts; it takes
 * images at the defaults, changes a setting in the panel, and compares new images with the old
 * ones. A row whose font has the feature must change, while one whose font lacks it must look the
 * same and say what it lacks. Small helpers grab a row's sample, open a detail window's waterfall
 * and cut bands out of the picture, so that a comparison covers one part only.
 */
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "ComparisonImage.h"
#include "FeaturesPanel.h"
#include "ShapedSampleText.h"
#include "Shaper.h"
#include "WaterfallLine.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "Shapes.h"
#include "WidgetListBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QSlider>
#include <QThread>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

// The tests rely on what each family has: kFeatures has the six features tried but no wght axis,
// kPlain has neither, and kVar has wght but none of the six. kColor is a colour font that only one
// test ticks.
const QString kFeatures = QStringLiteral("Feature Serif");
const QString kPlain = QStringLiteral("Plain Serif");
const QString kVar = QStringLiteral("Feature Var");
const QString kColor = QStringLiteral("Color Serif");

// Grabs only the child that draws the sample text, so a marker that appears elsewhere in the row
// does not count as a changed drawing.
QImage Sample(TFavoriteListItem *row)
{
    auto *text = row->findChild<ShapedSampleText *>(QStringLiteral("text"));
    return text ? text->grab().toImage() : QImage();
}

// The waterfall line at 48 px of a detail window opened from row.
WaterfallLine *waterfallOf(TFavoriteListItem *row)
{
    // The new window is found by difference: whatever is listed after the click but was not there
    // before. A dialog that was already open is not accepted, and the result is then null.
    const auto before = AppTest::detailWindows();
    AppTest::clickPart(row, "buttondetail");
    TfrmDetailDialog *dialog = nullptr;
    for (TfrmDetailDialog *shown : AppTest::detailWindows()) {
        if (!before.contains(shown))
            dialog = shown;
    }
    if (!dialog)
        return nullptr;
    auto *map = dialog->findChild<QPushButton *>(QStringLiteral("btnGlyphMap"));
    auto *page = dialog->findChild<QPushButton *>(QStringLiteral("btnWaterfallPage"));
    if (!map || !page)
        return nullptr;
    QTest::mouseClick(map, Qt::LeftButton);
    QTest::mouseClick(page, Qt::LeftButton);
    // Callers grab the line's image, so the dialog has to be on screen and laid out before the
    // line is handed out.
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog->findChild<WaterfallLine *>(QStringLiteral("lblWaterfall48"));
}

// Drawn as a copy draws it, away from the window's thread.
QImage renderElsewhere(const ComparisonImage &board)
{
    QImage image;
    // QThread::create leaves ownership with the caller, hence the unique_ptr. The lambda writes to
    // image by reference, which is sound only because wait() returns before image is read or goes
    // out of scope.
    std::unique_ptr<QThread> thread(QThread::create([&] { image = board.Render(); }));
    thread->start();
    thread->wait();
    // QImage comparison also looks at the pixel format, so both sides of a later comparison are
    // brought to the same one.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Cuts either the name bar or the sample below it out of one row of the picture. Row 0 is the
// picture's top row, not the first ticked font.
QImage Band(const QImage &image, const ComparisonImage &board, int row, bool nameBar)
{
    const int top = row * board.Look().RowHeight;
    const int bar = ComparisonImage::kNameBarHeight;
    const QRect band = nameBar
        ? QRect(0, top, board.Look().Width, bar)
        : QRect(0, top + bar, board.Look().Width, board.Look().RowHeight - bar);
    const qreal dpr = board.Look().DevicePixelRatio;
    return image.copy(QRect(band.topLeft() * dpr, band.size() * dpr));
}

// The marker in a row that names what its font lacks. Callers test its visibility, since it also
// exists in rows where nothing is lacking.
Tovi::TText *Lacking(TFavoriteListItem *row)
{
    return row->findChild<Tovi::TText *>(QStringLiteral("textLacking"));
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and for a function with a _data
// partner around each data row too, so no setting carries over from one case to the next.
class TestFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void controlsAreReachable();
    void listsWhatTheFontsHave();
    void toggleChangesRowsThatHaveIt_data();
    void toggleChangesRowsThatHaveIt();
    void defaultsDrawAsBefore();
    void axesClampPerRow();
    void noGlyphOfAnotherFont();
    void escapeClosesPanel();
    void waterfallDrawsFeatures_data();
    void waterfallDrawsFeatures();
    void openDetailWindowFollows();
    void comparisonImageDrawsFeatures_data();
    void comparisonImageDrawsFeatures();
    void colorFontKeepsItsDrawing();
    void detailShowsShapedPreview_data();
    void detailShowsShapedPreview();

private:
    void openPanel();
    // Space on a feature's item: default, then on, then off.
    void Cycle(const QString &tag, int times);
    // wght at its highest, liga off, any other feature on.
    void Choose(const QString &tag);
    // Owns the window. The rows, button and panel below are plain pointers to widgets inside it,
    // valid only from init until cleanup.
    std::unique_ptr<TfrmMain> w;
    QList<TFavoriteListItem *> rows;
    QPushButton *button = nullptr;
    FeaturesPanel *panel = nullptr;
};

// Ticks the three fonts in a fixed order, which the tests use as indexes: 0 is kFeatures, 1 is
// kPlain and 2 is kVar. If a check fails here, Qt Test skips the test function.
void TestFeatures::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
    rows.clear();
    for (const QString &family : {kFeatures, kPlain, kVar}) {
        AppTest::clickCheck(*w, rowOf(*w, family));
        // A newly ticked font is expected as the last favourite, so Count() - 1 is its index. The
        // name check below catches a row that landed elsewhere.
        rows.append(
            favoriteRow(*w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1));
        QVERIFY(rows.last() && rows.last()->FontProperty()->RealName() == family);
    }
    // The text gives each feature something to act on: the fi of "find" for liga, 1/2 for frac,
    // the digits for onum and tnum, the small letters for smcp and the letter a for ss01. Without
    // these a working feature would leave the image unchanged.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral("find 1/2 of 2026 cab Hand"));
    button = w->findChild<QPushButton *>(QStringLiteral("btnFeatures"));
    panel = w->findChild<FeaturesPanel *>(QStringLiteral("rectFeatures"));
    QVERIFY(button && panel);
}

void TestFeatures::cleanup()
{
    w.reset();
    rows.clear();
}

void TestFeatures::openPanel()
{
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(panel->isVisible());
}

void TestFeatures::Cycle(const QString &tag, int times)
{
    // Items are matched by the tag in brackets at the end, as in "Small capitals (smcp)", because
    // the words before it depend on the interface language.
    QListWidget *list = AppTest::Part<QListWidget>(*panel, "lstbxFeatures");
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().endsWith(QStringLiteral("(") + tag + u')'))
            list->setCurrentRow(i);
    }
    // If no item matched, the previous selection is still current, and the key presses would
    // change the wrong feature.
    QVERIFY(list->currentItem()->text().endsWith(QStringLiteral("(") + tag + u')'));
    list->setFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(list, Qt::Key_Space);
}

// Opens the panel itself, so it is called with the panel still closed. Further changes in the same
// test go through Cycle directly.
void TestFeatures::Choose(const QString &tag)
{
    openPanel();
    if (tag != u"wght") {
        // liga is on by default, so only switching it off can change a drawing: the first press
        // sets it on and the second off. Other features need one press.
        Cycle(tag, tag == u"liga" ? 2 : 1);
        return;
    }
    // The first slider is wght, an order that listsWhatTheFontsHave checks. value(0) gives null
    // for an empty list instead of failing an assertion.
    QSlider *weight = panel->axisSliders().value(0);
    QVERIFY(weight);
    weight->setFocus();
    QTest::keyClick(weight, Qt::Key_End);
}

void TestFeatures::controlsAreReachable()
{
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    QVERIFY(!button->accessibleName().isEmpty());
    openPanel();
    for (QWidget *control :
         {static_cast<QWidget *>(AppTest::Part<QListWidget>(*panel, "lstbxFeatures")),
          static_cast<QWidget *>(AppTest::Part<QPushButton>(*panel, "btnFeaturesReset")),
          static_cast<QWidget *>(AppTest::Part<QPushButton>(*panel, "btnFeaturesClose"))}) {
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
        // The list has no text property, so it needs an accessible name; for a button its own
        // caption is enough.
        QVERIFY(!control->accessibleName().isEmpty()
                || !control->property("text").toString().isEmpty());
    }
    // Opening the panel must move the focus into it, so that the keyboard works there at once.
    QVERIFY(AppTest::Part<QListWidget>(*panel, "lstbxFeatures")->hasFocus());
    for (QSlider *slider : panel->axisSliders())
        QVERIFY(!slider->accessibleName().isEmpty() && (slider->focusPolicy() & Qt::TabFocus));
    // The environment variable says which language the run was started in. The Japanese captions
    // are checked only then.
    if (qgetenv("GLYPHMERE_EXPECT_LANGUAGE") == "ja") {
        QCOMPARE(button->text(), QStringLiteral(u"機能"));
        QCOMPARE(AppTest::Part<QPushButton>(*panel, "btnFeaturesReset")->text(),
                 QStringLiteral(u"既定に戻す"));
        QVERIFY(
            AppTest::Part<QListWidget>(*panel, "lstbxFeatures")->item(0)->text().contains(u"分数"));
    }
}

void TestFeatures::listsWhatTheFontsHave()
{
    openPanel();
    QStringList shown;
    for (int i = 0; i < AppTest::Part<QListWidget>(*panel, "lstbxFeatures")->count(); ++i) {
        QListWidgetItem *item = AppTest::Part<QListWidget>(*panel, "lstbxFeatures")->item(i);
        shown << item->text();
        // Partially checked stands for the font's own default, the state before anything is
        // chosen.
        QCOMPARE(item->checkState(), Qt::PartiallyChecked);
    }
    // Both the names and their order are compared. The stylistic set comes after tnum, so the list
    // is not purely alphabetical by tag.
    if (qgetenv("GLYPHMERE_EXPECT_LANGUAGE") != "ja") {
        QCOMPARE(shown,
                 QStringList({QStringLiteral("Fractions (frac)"),
                              QStringLiteral("Standard ligatures (liga)"),
                              QStringLiteral("Old-style figures (onum)"),
                              QStringLiteral("Small capitals (smcp)"),
                              QStringLiteral("Tabular figures (tnum)"),
                              QStringLiteral("Stylistic set 1: Open a (ss01)")}));
    }
    QCOMPARE(panel->axisSliders().size(), 2);
    QCOMPARE(panel->axisSliders().at(0)->objectName(), QStringLiteral("sliderAxiswght"));
    // A slider holds whole numbers, so axis values are stored in hundredths: 100 to 900 becomes
    // 10000 to 90000.
    QCOMPARE(panel->axisSliders().at(0)->minimum(), 100 * 100);
    QCOMPARE(panel->axisSliders().at(0)->maximum(), 900 * 100);
    QCOMPARE(panel->axisSliders().at(1)->objectName(), QStringLiteral("sliderAxisBNCE"));
}

void TestFeatures::toggleChangesRowsThatHaveIt_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("presses");
    QTest::newRow("smcp on") << QStringLiteral("smcp") << 1;
    QTest::newRow("onum on") << QStringLiteral("onum") << 1;
    QTest::newRow("tnum on") << QStringLiteral("tnum") << 1;
    QTest::newRow("frac on") << QStringLiteral("frac") << 1;
    QTest::newRow("ss01 on") << QStringLiteral("ss01") << 1;
    // Two presses, since "on" is already what the font does with liga and would change nothing.
    QTest::newRow("liga off") << QStringLiteral("liga") << 2;
}

void TestFeatures::toggleChangesRowsThatHaveIt()
{
    QFETCH(QString, tag);
    QFETCH(int, presses);
    QList<QImage> before;
    for (TFavoriteListItem *row : std::as_const(rows))
        before << Sample(row);
    openPanel();
    Cycle(tag, presses);
    // The state is optional, with no value meaning the default. One press must give true and two
    // must give false.
    QCOMPARE(panel->Settings().FeatureState(tagFromString(tag)), std::optional<bool>(presses == 1));
    for (int k = 0; k < rows.size(); ++k) {
        TFavoriteListItem *row = rows.at(k);
        const bool has = row->FontProperty()->RealName() == kFeatures;
        // Compares two truth values: the image must differ where the font has the feature and stay
        // equal where it does not. The QTRY form keeps trying, as a row may be redrawn a little
        // later.
        QTRY_COMPARE(Sample(row) != before.at(k), has);
        Tovi::TText *marker = Lacking(row);
        QVERIFY(marker);
        QCOMPARE(marker->isVisible(), !has);
        if (!has) {
            if (qgetenv("GLYPHMERE_EXPECT_LANGUAGE") == "ja")
                QCOMPARE(marker->Text(), tag + QStringLiteral(u" なし"));
            else
                QCOMPARE(marker->Text(), QStringLiteral("no ") + tag);
            QVERIFY(marker->toolTip().contains(QStringLiteral("(") + tag + u')'));
            QVERIFY(row->AccessibleName().endsWith(marker->Text()));
        }
        // Lacking a feature is not lacking a character, so the count of missing glyphs must stay
        // at zero.
        QCOMPARE(row->missingCount(), 0);
    }
    // Back at the default, every row draws as it did.
    Cycle(tag, 3 - presses);
    QVERIFY(panel->Settings().IsDefault());
    for (int k = 0; k < rows.size(); ++k) {
        QTRY_COMPARE(Sample(rows.at(k)), before.at(k));
        QVERIFY(!Lacking(rows.at(k))->isVisible());
    }
}

void TestFeatures::defaultsDrawAsBefore()
{
    // Rows at every default draw through the toolkit: the same image as a
    // plain text of the row's font and text.
    for (TFavoriteListItem *row : std::as_const(rows)) {
        // Null means that the row has no shaped text and leaves the drawing to the toolkit.
        QVERIFY(!row->Shaped());
        auto *part = row->findChild<ShapedSampleText *>(QStringLiteral("text"));
        Tovi::TText plain;
        // The comparison text takes over size, font, colour and text, and both widgets get the
        // same translucent background, so a difference in the images can come only from how the
        // text is drawn.
        plain.resize(part->size());
        plain.setFont(part->font());
        plain.SetColor(part->Color());
        plain.SetText(part->Text());
        plain.setAttribute(Qt::WA_TranslucentBackground);
        part->setAttribute(Qt::WA_TranslucentBackground);
        QCOMPARE(part->grab().toImage(), plain.grab().toImage());
    }
    // Reset goes back to exactly that.
    const QImage before = Sample(rows.at(0));
    openPanel();
    Cycle(QStringLiteral("smcp"), 1);
    QTRY_VERIFY(Sample(rows.at(0)) != before);
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnFeaturesReset"), Qt::LeftButton);
    QVERIFY(panel->Settings().IsDefault());
    QTRY_COMPARE(Sample(rows.at(0)), before);
    QVERIFY(!rows.at(0)->Shaped());
}

// Moves the weight slider to both ends and checks the value that arrives at the variable font, as
// well as the static font that cannot follow.
void TestFeatures::axesClampPerRow()
{
    openPanel();
    QSlider *weight = panel->axisSliders().value(0);
    QVERIFY(weight);
    const QImage plainBefore = Sample(rows.at(1));
    const QImage varBefore = Sample(rows.at(2));
    weight->setFocus();
    QTest::keyClick(weight, Qt::Key_End);
    // The slider's 90000 hundredths must come back from the panel as 900.
    QCOMPARE(panel->Settings().axisValue(tagFromString(u"wght")), std::optional<float>(900));
    const ShapedText *shaped = rows.at(2)->Shaped();
    QVERIFY(shaped);
    // The panel offers two axes but only wght was moved, so only one value may be applied.
    QCOMPARE(shaped->Applied.size(), 1);
    QCOMPARE(shaped->Applied.at(0).Value, 900.f);
    QVERIFY(shaped->UsesOutline);
    QTRY_VERIFY(Sample(rows.at(2)) != varBefore);
    // The static faces are unchanged and say why.
    QCOMPARE(Sample(rows.at(1)), plainBefore);
    QVERIFY(Lacking(rows.at(1))->isVisible());
    QVERIFY(Lacking(rows.at(1))->toolTip().contains(QStringLiteral("(wght)")));
    QVERIFY(!Lacking(rows.at(2))->isVisible());
    QTest::keyClick(weight, Qt::Key_Home);
    // The shaped text is fetched again after the key press, since the earlier pointer belongs to
    // the state at 900. The low end is 10000 hundredths, thus 100.
    QCOMPARE(rows.at(2)->Shaped()->Applied.at(0).Value, 100.f);
}

void TestFeatures::noGlyphOfAnotherFont()
{
    openPanel();
    // Turning on a feature makes all three rows carry shaped text, even those whose fonts lack
    // smcp, so the checks below can look at the glyphs of each.
    Cycle(QStringLiteral("smcp"), 1);
    // The hiragana letter and the accented e are in none of the three fonts, which is where a
    // substitute font would normally step in.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"Hand \u3042\u00e9 fin"));
    for (TFavoriteListItem *row : std::as_const(rows)) {
        const ShapedText *shaped = row->Shaped();
        QVERIFY(shaped);
        QCOMPARE(shaped->Font.familyName(), row->FontProperty()->RealName());
        const QByteArray maxp = shaped->Font.fontTable("maxp");
        QVERIFY(maxp.size() >= 6);
        // The maxp table holds the glyph count as a big-endian 16-bit number at offset 4. Bytes 1
        // and 44 give 256 + 44 = 300, so valid glyph numbers run from 0 to 299; a higher one could
        // not be from this font.
        const quint32 glyphCount = (quint32(uchar(maxp.at(4))) << 8) | uchar(maxp.at(5));
        for (quint32 glyph : shaped->Glyphs)
            QVERIFY(glyph < glyphCount);
        // Glyph 0 is the font's own missing glyph for the two it lacks.
        QCOMPARE(shaped->Glyphs.count(0u), 2);
        QCOMPARE(row->missingCount(), 2);
    }
}

void TestFeatures::escapeClosesPanel()
{
    openPanel();
    // The key goes to the list, so Escape has to work from inside the panel's controls. The focus
    // must then return to the button that opened it.
    QTest::keyClick(AppTest::Part<QListWidget>(*panel, "lstbxFeatures"), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(button->hasFocus());
}

void TestFeatures::waterfallDrawsFeatures_data()
{
    // An index into rows, in the order in which init ticked the fonts.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("changes");
    QTest::newRow("smcp, has it") << 0 << QStringLiteral("smcp") << true;
    QTest::newRow("smcp, lacks it") << 1 << QStringLiteral("smcp") << false;
    QTest::newRow("liga off, lacks it") << 2 << QStringLiteral("liga") << false;
    QTest::newRow("wght 900, has it") << 2 << QStringLiteral("wght") << true;
    QTest::newRow("wght 900, lacks it") << 0 << QStringLiteral("wght") << false;
}

void TestFeatures::waterfallDrawsFeatures()
{
    QFETCH(int, row);
    QFETCH(QString, tag);
    QFETCH(bool, changes);
    // The first window is opened at the defaults and closed again, so the second one shows how a
    // window opened after the choice starts out.
    WaterfallLine *line = waterfallOf(rows.at(row));
    QVERIFY(line);
    QVERIFY(!line->isShaped());
    const QImage before = line->grab().toImage();
    line->window()->close();

    Choose(tag);
    line = waterfallOf(rows.at(row));
    QVERIFY(line);
    // Unlike a list row, which carries shaped text even when its font lacks the feature, the
    // waterfall line counts as shaped only if the choice has an effect on it.
    QCOMPARE(line->isShaped(), changes);
    QTRY_COMPARE(line->grab().toImage() != before, changes);
    if (!changes)
        return;
    // Wrapped to the width at break opportunities, each line in the row's face alone.
    const std::vector<ShapedText> &lines = line->shapedLines();
    // At 48 px the text must be too wide for one line, or the wrapping would not be tested.
    QVERIFY(lines.size() > 1);
    for (const ShapedText &shaped : lines) {
        QCOMPARE(shaped.Font.familyName(), rows.at(row)->FontProperty()->RealName());
        QVERIFY(shaped.Advance <= line->contentsRect().width());
        QVERIFY(!shaped.Glyphs.contains(0u));
    }
    // The height must leave room for the wrapped lines, with 2 px allowed for rounding. Three
    // lines of 60 px need at least 178.
    QVERIFY(line->heightForWidth(line->width())
            >= int(lines.size()) * line->fontMetrics().height() - 2);
    line->window()->close();
}

void TestFeatures::openDetailWindowFollows()
{
    // A QPointer turns null when its widget is destroyed, so the check after the choice shows that
    // the open window updated the same line and did not replace it.
    QPointer<WaterfallLine> line = waterfallOf(rows.at(0));
    QVERIFY(line);
    QVERIFY(!line->isShaped());
    const QImage before = line->grab().toImage();
    Choose(QStringLiteral("smcp"));
    QVERIFY(line);
    QTRY_VERIFY(line->isShaped());
    QTRY_VERIFY(line->grab().toImage() != before);
    // Off, then the font's default again: drawn as before.
    Cycle(QStringLiteral("smcp"), 2);
    QTRY_VERIFY(!line->isShaped());
    QTRY_COMPARE(line->grab().toImage(), before);
    line->window()->close();
}

void TestFeatures::comparisonImageDrawsFeatures_data()
{
    QTest::addColumn<QString>("tag");
    // Of the three ticked rows, the one whose font has it.
    QTest::addColumn<int>("has");
    QTest::newRow("smcp") << QStringLiteral("smcp") << 0;
    QTest::newRow("wght") << QStringLiteral("wght") << 2;
}

// Renders the picture before and after a choice and compares it row by row, the sample and the
// name bar separately.
void TestFeatures::comparisonImageDrawsFeatures()
{
    QFETCH(QString, tag);
    QFETCH(int, has);
    ComparisonCopier *copier = w->comparisonCopier();
    const ComparisonImage plainBoard = copier->Board();
    const QImage plain = renderElsewhere(plainBoard);
    Choose(tag);
    const ComparisonImage board = copier->Board();
    const QImage shaped = renderElsewhere(board);
    // Equal sizes let the same row geometry, taken from the later board, cut matching bands out of
    // both images.
    QCOMPARE(shaped.size(), plain.size());
    // The three ticked fonts and the top row.
    QCOMPARE(board.rowsDrawn(), 4);
    for (int k = 0; k < rows.size(); ++k) {
        // Below the top row, as in the list.
        const int at = k + 1;
        // Exactly one sample may change. For smcp that is k = 0, found in picture row 1; the
        // samples in rows 2 and 3 must stay as they were.
        QCOMPARE(Band(shaped, board, at, false) != Band(plain, board, at, false), k == has);
        // The others say what they lack in their name bar.
        QCOMPARE(Band(shaped, board, at, true) != Band(plain, board, at, true), k != has);
    }
    // Each row's sample in the picture is the row's own drawing.
    for (int k = 0; k < rows.size(); ++k) {
        QTRY_VERIFY(rows.at(k)->Shaped());
        // Shaped text exists for all three rows, so its presence says nothing about a visible
        // change; ChangesDrawing does.
        QCOMPARE(rows.at(k)->Shaped()->ChangesDrawing, k == has);
    }
}

// Shaped drawing would cost a colour font its colours, so such a row keeps the toolkit's drawing
// and tells the user that the features are not shown.
void TestFeatures::colorFontKeepsItsDrawing()
{
    AppTest::clickCheck(*w, rowOf(*w, kColor));
    TFavoriteListItem *color = favoriteRow(
        *w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
    QVERIFY(color && color->FontProperty()->RealName() == kColor);
    const QImage before = Sample(color);
    // The index in the list also serves as the row in the picture, as both have the top row at 0.
    const int at = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1;
    const ComparisonImage plainBoard = w->comparisonCopier()->Board();
    const QImage plain = renderElsewhere(plainBoard);
    Choose(QStringLiteral("smcp"));
    // Waits until the choice has reached the row. Comparing the image earlier would succeed merely
    // because nothing had happened yet.
    QTRY_VERIFY(color->Shaped() && color->Shaped()->ColorKept);
    QVERIFY(!color->Shaped()->ChangesDrawing);
    // Drawn by the toolkit as before, in its colours, and said so.
    QCOMPARE(Sample(color), before);
    Tovi::TText *marker = Lacking(color);
    QVERIFY(marker->isVisible());
    const bool ja = qgetenv("GLYPHMERE_EXPECT_LANGUAGE") == "ja";
    QCOMPARE(marker->Text(),
             ja ? QStringLiteral(u"機能は表示不可") : QStringLiteral("features not shown"));
    QVERIFY(marker->toolTip().contains(ja ? QStringLiteral(u"カラー") : QStringLiteral("colour")));
    QVERIFY(color->AccessibleName().endsWith(marker->Text()));
    // The picture too.
    const ComparisonImage board = w->comparisonCopier()->Board();
    const QImage shaped = renderElsewhere(board);
    // The sample band must be identical, while the name bar must differ because it now carries the
    // notice.
    QCOMPARE(Band(shaped, board, at, false), Band(plain, board, at, false));
    QVERIFY(Band(shaped, board, at, true) != Band(plain, board, at, true));
}

void TestFeatures::detailShowsShapedPreview_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shown");
    QTest::newRow("has smcp") << 0 << true;
    QTest::newRow("lacks smcp") << 1 << false;
}

// The preview appears next to the editor only when the chosen feature has an effect on the row's
// font. The waterfall line serves here mainly as a way to reach its window.
void TestFeatures::detailShowsShapedPreview()
{
    QFETCH(int, row);
    QFETCH(bool, shown);
    // At the defaults the editor is all there is.
    WaterfallLine *line = waterfallOf(rows.at(row));
    QVERIFY(line);
    auto *preview = line->window()->findChild<WaterfallLine *>(QStringLiteral("lblDetailShaped"));
    QVERIFY(preview);
    QVERIFY(!preview->isVisible());
    line->window()->close();

    Choose(QStringLiteral("smcp"));
    line = waterfallOf(rows.at(row));
    QVERIFY(line);
    preview = line->window()->findChild<WaterfallLine *>(QStringLiteral("lblDetailShaped"));
    // Whether it is shown depends on the font: with smcp chosen, row 0 has a preview and row 1
    // does not.
    QCOMPARE(preview->isVisible(), shown);
    QVERIFY(!preview->accessibleName().isEmpty());
    if (qgetenv("GLYPHMERE_EXPECT_LANGUAGE") == "ja")
        QCOMPARE(preview->accessibleName(), QStringLiteral(u"選んだ機能を適用した見本"));
    if (!shown)
        return;
    auto *memo = line->window()->findChild<QPlainTextEdit *>(QStringLiteral("memoDetail"));
    QVERIFY(memo);
    QCOMPARE(preview->text(), memo->toPlainText());
    QVERIFY(preview->isShaped());
    // Typing reaches it, in the editor's face.
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral(" fab"));
    // The whole texts are compared, so it does not matter where in the editor the typed letters
    // land.
    QTRY_COMPARE(preview->text(), memo->toPlainText());
    QCOMPARE(preview->font().family(), memo->font().family());
    // The font that was really used for shaping is checked as well, since the widget's font is
    // only what was asked for.
    QCOMPARE(preview->shapedLines().front().Font.familyName(),
             rows.at(row)->FontProperty()->RealName());
    line->window()->close();
}

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included here, after the declaration.
GLYPHMERE_APP_TEST_MAIN(TestFeatures)
#include "tst_features.moc"
