/*
 * Drives the real main window over a set of test fonts and checks which families its name list
 * shows once filters are set. Each test, and each data row, gets its own window from init, and
 * cleanup destroys it. Most tests first wait until the coverage index has examined the fonts,
 * since the answers depend on it, then work a control as a user would, wait for the list to load
 * and compare the listed names. Expected results are built from a few family names whose character
 * sets and advances differ on purpose.
 */
#include "AppTest.h"
#include "Part.h"

#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "GlyphPanel.h"
#include "WindowParts.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "CoverageIndex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Glyphmere;

namespace {

// The environment says which interface language the run expects; with the variable unset the
// comparison fails and the English texts apply.
bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

const QString kLatin = QStringLiteral("Cover Latin");
const QString kPolish = QStringLiteral("Cover Polish");
const QString kAstral = QStringLiteral("Cover Astral");
const QString kMono = QStringLiteral("Pitch Mono");
const QString kDeclared = QStringLiteral("Pitch Declared");
const QString kMarks = QStringLiteral("Pitch Marks");
const QString kEmoji = QStringLiteral("Pitch Emoji");

// Takes a copy and sorts it, so comparisons ignore the list's order while a missing or doubled
// name still fails.
QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

class TestCoverage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void coversTheSample_data();
    void coversTheSample();
    void followsSampleAndStyle();
    void language_data();
    void language();
    void filtersCombine();
    void charactersChipNarrowsAndClears();
    void charactersFromTheDetailWindow();
    void monospaceFromTheFont_data();
    void monospaceFromTheFont();
    void monospaceBoxFollowsTheFont();

private:
    // Direct access to the list for what the tests set or read without a widget, such as the
    // character filter and the language code.
    NameListPane *names() const { return w->nameList(); }
    // Two waits in this order: first the index must have checked the fonts, for which 20 seconds
    // are allowed, then the list must have taken the result in.
    void waitForCoverage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(Tovi::CoverageIndex::instance().pitchChecked(), 20000);
        QVERIFY(AppTest::waitLoaded(*w));
    }

    std::unique_ptr<TfrmMain> w;
};

// A check that fails here makes Qt Test skip the test function, so no test runs on a window that
// is not exposed or not loaded.
void TestCoverage::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestCoverage::cleanup() { w.reset(); }

void TestCoverage::coversTheSample_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QStringList>("listed");
    // The emoji family is left out because it has no letters; the other six have the plain Latin
    // ones.
    const QStringList latin {kLatin, kPolish, kAstral, kMono, kDeclared, kMarks};
    QTest::newRow("ascii") << QStringLiteral("Quick fox") << latin;
    // White space and controls are no characters a font must have.
    QTest::newRow("spaces and controls") << QStringLiteral("a\tb\u200Bc  d") << latin;
    // One missing letter rules a family out, so the Latin families without ż or ł drop out here.
    QTest::newRow("polish") << QStringLiteral(u"Zażółć gęślą jaźń") << QStringList {kPolish};
    // The digits count along with the sign: a family needs ₹, 1 and 0 to be listed.
    QTest::newRow("rupee") << QStringLiteral(u"₹ 100") << QStringList {kAstral};
    // Beyond FFFF, and repeated: the distinct characters count.
    QTest::newRow("astral") << QString(QStringLiteral(u"😀").repeated(5000))
                            << QStringList {kAstral, kEmoji};
    // A sample that no family covers must give an empty list, not an unfiltered one.
    QTest::newRow("nobody") << QStringLiteral(u"あ") << QStringList {};
}

void TestCoverage::coversTheSample()
{
    QFETCH(QString, sample);
    QFETCH(QStringList, listed);
    waitForCoverage();
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(sample);
    AppTest::Part<QCheckBox>(*w, "chbxFontCoversSample")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(Sorted(AppTest::Listed(*w)), Sorted(listed));
}

void TestCoverage::followsSampleAndStyle()
{
    // Ticked before the coverage may be known: the list waits for it.
    AppTest::Part<QCheckBox>(*w, "chbxFontCoversSample")->click();
    // The box is already ticked at this point, so this wait also covers the list's late answer.
    waitForCoverage();
    AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus();
    // Inserting adds ₹ to the sample already in the edit, so the family must cover the old text as
    // well as the new sign.
    AppTest::Part<QLineEdit>(*w, "edtSample")->insert(QStringLiteral(u"₹"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {kAstral});
    // The regular face of the Astral family lacks 😁, its bold face has it.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"😁"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {kEmoji});
    // The sample stays the same; the style change alone must bring Cover Astral in, as coverage is
    // judged by the chosen face.
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(1);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(Sorted(AppTest::Listed(*w)), Sorted({kAstral, kEmoji}));
    // Unticked: everything again.
    AppTest::Part<QCheckBox>(*w, "chbxFontCoversSample")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w).size(), Tovi::FontList->Count());
}

void TestCoverage::language_data()
{
    QTest::addColumn<QString>("typed");
    // True where the typed text amounts to a language, so that the list shrinks to the Polish
    // family.
    QTest::addColumn<bool>("narrows");
    QTest::newRow("code") << QStringLiteral("pl") << true;
    QTest::newRow("code upper case") << QStringLiteral("PL") << true;
    // The English name is typed in lower case here, so names match regardless of case, as codes do
    // in the row above.
    QTest::newRow("name") << (Japanese() ? QStringLiteral(u"ポーランド語")
                                         : QStringLiteral("polish"))
                          << true;
    QTest::newRow("entry") << (Japanese() ? QStringLiteral(u"ポーランド語 (pl)")
                                          : QStringLiteral("Polish (pl)"))
                           << true;
    // The start of a name is not enough: the filter stays off and every font remains listed.
    QTest::newRow("part of a name") << QStringLiteral("Pol") << false;
    QTest::newRow("unknown") << QStringLiteral("xx-yy") << false;
}

void TestCoverage::language()
{
    QFETCH(QString, typed);
    QFETCH(bool, narrows);
    waitForCoverage();
    QComboBox *box = AppTest::Part<QComboBox>(*w, "cmbbxFontLanguage");
    box->setFocus();
    // Typed as an input method would, for names in any script.
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(c), {});
    QVERIFY(AppTest::waitLoaded(*w));
    if (narrows)
        QCOMPARE(AppTest::Listed(*w), QStringList {kPolish});
    else
        QCOMPARE(AppTest::Listed(*w).size(), Tovi::FontList->Count());
    // However the language was typed, as PL, a name or a whole entry, the list holds the plain
    // code; text that is no language leaves it empty.
    QCOMPARE(names()->languageFilter(), narrows ? QByteArray("pl") : QByteArray());

    // The typed name is offered, with its code, in the interface's language.
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("pl"));
    bool offered = false;
    // The entry may stand at any position among the offers, so the whole box is searched.
    for (int k = 0; k < box->count(); ++k)
        offered |= box->itemText(k)
            == (Japanese() ? QStringLiteral(u"ポーランド語 (pl)") : QStringLiteral("Polish (pl)"));
    QVERIFY(offered);
}

void TestCoverage::filtersCombine()
{
    waitForCoverage();
    // Every Latin family but the emoji one, then only those named "Pitch".
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral("abc"));
    AppTest::Part<QCheckBox>(*w, "chbxFontCoversSample")->click();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("pitch"));
    QVERIFY(AppTest::waitLoaded(*w));
    // "abc" leaves six families and "pitch" keeps those with that word, in any case. Pitch Emoji
    // has the name but no letters, so three remain.
    QCOMPARE(Sorted(AppTest::Listed(*w)), Sorted({kMono, kDeclared, kMarks}));
    // All three count as monospaced, so ticking the box must not change the list.
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(Sorted(AppTest::Listed(*w)), Sorted({kMono, kDeclared, kMarks}));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    // Polish text and one advance exclude each other among these fonts: Cover Polish is
    // proportional, so the list is empty until the monospace box is unticked below.
    QTest::keyClicks(AppTest::Part<QComboBox>(*w, "cmbbxFontLanguage")->lineEdit(),
                     QStringLiteral("pl"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {});
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {kPolish});
}

void TestCoverage::charactersChipNarrowsAndClears()
{
    waitForCoverage();
    QPushButton *chip = AppTest::Part<QPushButton>(*w, "btnFontHasChars");
    // Without a character filter the chip is hidden; it appears and disappears with the filter.
    QVERIFY(!chip->isVisible());
    names()->filterByCharacters(QStringLiteral(u"😀"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(Sorted(AppTest::Listed(*w)), Sorted({kAstral, kEmoji}));
    QVERIFY(chip->isVisible());
    QVERIFY(chip->text().contains(QStringLiteral(u"😀")));
    QVERIFY(chip->accessibleName().contains(QStringLiteral(u"😀")));
    // The chip combines with the name filter, and its click lifts it alone.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("emoji"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {kEmoji});
    QTest::mouseClick(chip, Qt::LeftButton);
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(!chip->isVisible());
    QCOMPARE(names()->characterFilter(), QString());
    // The same single name as before the click, but now the name filter alone accounts for it.
    QCOMPARE(AppTest::Listed(*w), QStringList {kEmoji});
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w).size(), Tovi::FontList->Count());
}

void TestCoverage::charactersFromTheDetailWindow()
{
    waitForCoverage();
    AppTest::clickRow(*w, AppTest::rowOf(*w, kAstral));
    TFavoriteListItem *top = w->Current();
    // Emits the row's own signal with its font and settings, which opens the detail window without
    // going through a mouse gesture.
    Q_EMIT top->OnDetail(top, top->FontProperty(), top->TextSettings());
    QTRY_COMPARE(AppTest::detailWindows().size(), 1);
    TfrmDetailDialog *dialog = AppTest::detailWindows().constFirst();

    // The editor's selection, each character once.
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setPlainText(QStringLiteral(u"x😀x😀"));
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->selectAll();
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setFocus();
    QTest::keyClick(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"), Qt::Key_F,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(names()->characterFilter(), QStringLiteral(u"x😀"));
    // Pitch Emoji has 😀 but not x, so it is missing here and returns below when the filter is 😀
    // alone.
    QCOMPARE(AppTest::Listed(*w), QStringList {kAstral});

    // The glyph map's current cell.
    AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->SetOpen(true);
    GlyphMap *map = AppTest::Part<Glyphmere::GlyphMap>(*dialog, "grdGlyphs");
    // The map is filled some time after the panel opens, so the cell for U+1F600 has to be awaited
    // before it can be made current.
    QTRY_VERIFY(map->Model()->IndexOf(0x1F600).isValid());
    map->setCurrentIndex(map->Model()->IndexOf(0x1F600));
    map->setFocus();
    QTest::keyClick(map, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(names()->characterFilter(), QStringLiteral(u"😀"));
    QCOMPARE(Sorted(AppTest::Listed(*w)), Sorted({kAstral, kEmoji}));
    dialog->close();
}

void TestCoverage::monospaceFromTheFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("mono");
    QTest::newRow("one advance, declared") << kMono << true;
    QTest::newRow("declared, advances vary") << kDeclared << true;
    // Equal advances of the ASCII characters suffice; marks of another width do not spoil the
    // verdict.
    QTest::newRow("ASCII on one advance, marks not") << kMarks << true;
    // A declaration and a single advance do not count when the font has no letters.
    QTest::newRow("one advance, declared, no letters") << kEmoji << false;
    QTest::newRow("proportional") << kLatin << false;
}

void TestCoverage::monospaceFromTheFont()
{
    QFETCH(QString, family);
    QFETCH(bool, mono);
    waitForCoverage();
    const int row = AppTest::rowOf(*w, family);
    QVERIFY(row >= 0);
    QCOMPARE(AppTest::fontAt(*w, row)->IsMonoSpace(), mono);
    // The status line tells the same.
    AppTest::clickRow(*w, row);
    // The label must contain the font's monospace word exactly when the font is monospaced, so
    // false is checked as strictly as true.
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")
                 ->text()
                 .contains(AppTest::fontAt(*w, row)->MonospaceStr()),
             mono);
}

void TestCoverage::monospaceBoxFollowsTheFont()
{
    // Ticked at once: the list follows the fonts' own tables once read.
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    waitForCoverage();
    // Polls instead of comparing once, because the list may be rebuilt only after the index
    // reports that it is done.
    QTRY_COMPARE(Sorted(AppTest::Listed(*w)), Sorted({kMono, kDeclared, kMarks}));
}

GLYPHMERE_APP_TEST_MAIN(TestCoverage)
#include "tst_coverage.moc"
