/*
 * Drives the list of font names through its filter field, check boxes and clear button, and checks
 * which fonts are listed, the count above them, the status line and the current font. Filtering
 * reloads the list in the background, so after a change the tests wait for the load to finish
 * before they read rows. A load counter on the list shows whether a change started a reload at
 * all. Expected texts come in English and Japanese, chosen by an environment variable, so the same
 * tests serve runs in either language.
 */
#include "AppTest.h"
#include "Part.h"

#include "AniIndicator.h"
#include "CircleButton.h"
#include "uFavoriteListItem.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Glyphmere;

namespace {

// Selects the expected texts only. The variable has to agree with the language the program really
// runs in, or the caption checks fail.
bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

// Walks the program's own font list in order, so comparing the result with the listed names checks
// their order as well as the choice. Without a filter it returns each name. The filter is a plain
// function pointer, so a lambda passed in cannot capture anything.
QStringList allRealNames(bool (*keep)(const Tovi::TFontProperty *) = nullptr)
{
    QStringList names;
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        const Tovi::TFontProperty *p = Tovi::FontList->Items(k);
        if (!keep || keep(p))
            names << p->RealName();
    }
    return names;
}

// The ampersand is the label's shortcut mark; text() returns it as stored, so it has to be part of
// the expected title.
QString countTitle(int n)
{
    return (Japanese() ? QStringLiteral(u"フォント数: ") : QStringLiteral("F&ont Count: "))
        + QString::number(n);
}

} // namespace

class TestNameList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyFilterListsEverything();
    void filterIgnoresCase_data();
    void filterIgnoresCase();
    void caseChangeAloneDoesNotReload();
    void checkBoxesReloadAndNarrow();
    void realNameIsSearched();
    void noMatchLeavesListEmpty();
    void clearButton();
    void programTextReloads();
    void firstFontSelectedAfterEachReload();
    void japaneseLabelsInStatusLine();
    void oddFilterText_data();
    void oddFilterText();
    void overlappingReloadsEndWithNewest();
    void fontNamedLikeCaptionStaysAsIs();

private:
    std::unique_ptr<TfrmMain> w;
};

// Also runs before each data row, so a test starts with a newly built window and a finished first
// load.
void TestNameList::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestNameList::cleanup() { w.reset(); }

void TestNameList::emptyFilterListsEverything()
{
    QCOMPARE(AppTest::Listed(*w), allRealNames());
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(),
             countTitle(Tovi::FontList->Count()));
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(*w, "rectWaiter")->isVisible());
    QVERIFY(!AppTest::Part<Tovi::AniIndicator>(*w, "indWaiter")->isVisible()
            || !AppTest::Part<Tovi::TRectangle>(*w, "rectWaiter")->isVisible());
}

void TestNameList::filterIgnoresCase_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::newRow("ascii") << "glyphtest m"
                           << "GLYPHTEST M";
    // Letters outside ASCII must fold too, which a plain ASCII comparison would miss.
    QTest::newRow("accented") << QStringLiteral(u"ébène") << QStringLiteral(u"ÉBÈNE");
    QTest::newRow("mixed") << "case"
                           << "CaSe";
}

void TestNameList::filterIgnoresCase()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(lower);
    QVERIFY(AppTest::waitLoaded(*w));
    const QStringList fromLower = AppTest::Listed(*w);
    // Two empty lists would be equal as well, so the first search has to find something.
    QVERIFY(!fromLower.isEmpty());
    // The field is emptied in between because a change of case alone starts no reload; the second
    // list would otherwise just be the first one again.
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    QVERIFY(AppTest::waitLoaded(*w));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(upper);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), fromLower);
    // The filter looks at shown and real names. In Japanese a font may match by its shown name, so
    // its real name need not contain the text.
    for (const QString &name : fromLower)
        QVERIFY(name.toUpper().contains(upper.toUpper()) || Japanese());
}

void TestNameList::caseChangeAloneDoesNotReload()
{
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mono"));
    QVERIFY(AppTest::waitLoaded(*w));
    // Read after the typing has settled, since the keystrokes themselves started reloads.
    const quint64 loads = AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration();
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("MONO"));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("Mono"));
    QCOMPARE(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration(), loads);
    // The filter is kept in upper case: "mono" was stored as "MONO", and a new text that folds to
    // the same value is not a change.
    QCOMPARE(w->oldFilterText(), QStringLiteral("MONO"));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("Mon"));
    // Read without waiting, because the counter goes up when a reload starts, not when it ends.
    QCOMPARE(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration(), loads + 1);
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestNameList::checkBoxesReloadAndNarrow()
{
    const quint64 loads = AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration();
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QCOMPARE(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration(), loads + 1);
    QVERIFY(AppTest::waitLoaded(*w));
    // The same property is asked of each font directly, so the expected list follows the installed
    // fonts.
    QCOMPARE(AppTest::Listed(*w),
             allRealNames([](const Tovi::TFontProperty *p) { return p->IsMonoSpace(); }));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(),
             countTitle(AppTest::RowCount(*w)));

    // Both boxes are on now and must both hold, which leaves the one Japanese font of fixed width.
    AppTest::Part<QCheckBox>(*w, "chbxFontJapanese")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Glyphtest Gothic")});

    // Takes the fixed-width condition off again and leaves the Japanese one alone in force.
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w),
             allRealNames([](const Tovi::TFontProperty *p) { return p->IsJapanese(); }));

    // The boxes combine with the text.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mincho"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Glyphtest Mincho")});
}

void TestNameList::realNameIsSearched()
{
    // Under Japanese the Gothic shows its Japanese name; its English one,
    // which the status line shows, finds it too.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("gothic"));
    // The English name must find the font in either language, although a Japanese run lists it
    // under its Japanese one.
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(AppTest::rowOf(*w, QStringLiteral("Glyphtest Gothic")) >= 0);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral(u"ゴシック"));
    QVERIFY(AppTest::waitLoaded(*w));
    // The Japanese name is searched only where it is shown, so an English run must not find the
    // font by it.
    QCOMPARE(AppTest::rowOf(*w, QStringLiteral("Glyphtest Gothic")) >= 0, Japanese());
}

void TestNameList::noMatchLeavesListEmpty()
{
    // Gives the window a known current font, to be compared once the list is empty.
    AppTest::clickRow(*w, AppTest::rowOf(*w, QStringLiteral("Glyphtest Mono")));
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"),
                     QStringLiteral("no such family"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::RowCount(*w), 0);
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(), countTitle(0));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), QString());
    // An empty list clears the status line, but the current font stays the last one chosen.
    QCOMPARE(w->Current()->FontProperty()->RealName(), QStringLiteral("Glyphtest Mono"));
}

void TestNameList::clearButton()
{
    quint64 loads = AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration();
    // Clearing a field that is already empty changes nothing and must not cost a reload.
    QTest::mouseClick(AppTest::Part<Tovi::CircleButton>(*w, "btnFontFilterClear"), Qt::LeftButton);
    QCOMPARE(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration(), loads);

    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mono"));
    QVERIFY(AppTest::waitLoaded(*w));
    // Read anew, since typing raised the counter; the click must then add exactly one.
    loads = AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration();
    QTest::mouseClick(AppTest::Part<Tovi::CircleButton>(*w, "btnFontFilterClear"), Qt::LeftButton);
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->text(), QString());
    QCOMPARE(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->loadGeneration(), loads + 1);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), allRealNames());
}

void TestNameList::programTextReloads()
{
    // Text set by the program sends no key events, so this shows that the reload hangs on the text
    // itself and not on the keyboard.
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("twin"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Twin Sans")});
    // A paste goes the same way.
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    QApplication::clipboard()->setText(QStringLiteral("SANS"));
    // The paste shortcut is meant for the focused field, so the focus goes there first.
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setFocus();
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(AppTest::waitLoaded(*w));
    // The result is checked by one name that must be there and one that must not, as other
    // families have "Sans" in their names too.
    QVERIFY(AppTest::Listed(*w).contains(QStringLiteral("Twin Sans")));
    QVERIFY(!AppTest::Listed(*w).contains(QStringLiteral("Glyphtest Mono")));
}

void TestNameList::firstFontSelectedAfterEachReload()
{
    // Narrow, wider, then no filter at all, so the first row is a new choice after each of the
    // three loads.
    for (const QString &text : {QStringLiteral("sans"), QStringLiteral("glyphtest"), QString()}) {
        AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(text);
        QVERIFY(AppTest::waitLoaded(*w));
        QCOMPARE(AppTest::CurrentRow(*w), 0);
        // The current font is compared by pointer, so it must be the very object behind row 0, not
        // one with an equal name.
        Tovi::TFontProperty *first = AppTest::fontAt(*w, 0);
        QVERIFY(first);
        QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), first->ToString());
        QCOMPARE(w->Current()->FontProperty(), first);
    }
}

void TestNameList::japaneseLabelsInStatusLine()
{
    AppTest::clickRow(*w, AppTest::rowOf(*w, QStringLiteral("Glyphtest Gothic")));
    const QString status = AppTest::Part<QLabel>(*w, "lblStatusInfo")->text();
    // A Japanese run shows the Japanese name first and then the real one, both before the
    // properties.
    if (Japanese()) {
        QCOMPARE(status,
                 QStringLiteral(u"グリフテストゴシック / Glyphtest Gothic  ( 等幅, 日本語 )"));
    } else {
        QCOMPARE(status, QStringLiteral("Glyphtest Gothic  ( Monospace, Japanese available )"));
    }
    AppTest::clickRow(*w, AppTest::rowOf(*w, QStringLiteral("Glyphtest Mono")));
    // This font has one name and one property, so neither the slash nor the comma appears.
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(),
             Japanese() ? QStringLiteral(u"Glyphtest Mono  ( 等幅 )")
                        : QStringLiteral("Glyphtest Mono  ( Monospace )"));
}

void TestNameList::oddFilterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("control characters") << QStringLiteral("\x01\x02\t\n");
    QTest::newRow("percent and placeholders") << QStringLiteral("%1 %d %s");
    // Taken literally, these characters match no font name. Read as a pattern, they would be an
    // error or could match everything.
    QTest::newRow("regex characters") << QStringLiteral(".*[(\\");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    // Longer than the 32767 characters a QLineEdit takes by default, so the comparison of the text
    // below also needs the field to have a higher limit.
    QTest::newRow("very long") << QStringLiteral("x").repeated(100000);
}

void TestNameList::oddFilterText()
{
    QFETCH(QString, text);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(text);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::RowCount(*w), 0);
    // The field must keep the text as it was given, with nothing removed, replaced or cut off.
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->text(), text);
}

void TestNameList::overlappingReloadsEndWithNewest()
{
    // Every keystroke starts a reload; the list ends with the last one's result.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("glyphtest mo"));
    // The keys come in without a pause, so earlier loads may still be running when the next one
    // starts. Rows from a wider filter such as "g" must not be left among those of the last.
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Glyphtest Mono")});
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(), countTitle(1));
}

void TestNameList::fontNamedLikeCaptionStaysAsIs()
{
    // "Version" is a key of the Japanese table, and here a font's name.
    const int k = AppTest::rowOf(*w, QStringLiteral("Version"));
    // Fails here if the fixture font is not listed, before a negative row is clicked.
    QVERIFY(k >= 0);
    AppTest::clickRow(*w, k);
    QCOMPARE(AppTest::textAt(*w, k), QStringLiteral("Version"));
    // The name must not be taken for a caption and translated, in either language.
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), QStringLiteral("Version"));
    // Taking its look anew leaves a text the program set alone.
    AppTest::Part<QLabel>(*w, "lblStatusInfo")->setStyleSheet(QStringLiteral("color: #FFFDFDFD;"));
    // The list gets the same treatment as the label: a new style sheet must not set off a
    // translation of its rows.
    AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")
        ->setStyleSheet(QStringLiteral("QListView { color: #FFE8E8E8; }"));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), QStringLiteral("Version"));
    QCOMPARE(AppTest::textAt(*w, k), QStringLiteral("Version"));
    // The real caption of that name still follows the language.
    QCOMPARE(AppTest::Part<QPushButton>(*w, "btnVersion")->text(),
             Japanese() ? QStringLiteral(u"バージョン情報") : QStringLiteral("Version"));
}

GLYPHMERE_APP_TEST_MAIN(TestNameList)
#include "tst_namelist.moc"
