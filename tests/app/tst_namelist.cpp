#include "AppTest.h"
#include "Part.h"

#include "Tovi.AniIndicator.h"
#include "Tovi.CircleButton.h"
#include "uFavoriteListItem.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Glyphmere;

namespace {

bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

QStringList AllRealNames(bool (*keep)(const Tovi::TFontProperty *) = nullptr)
{
    QStringList names;
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        const Tovi::TFontProperty *p = Tovi::FontList->Items(k);
        if (!keep || keep(p))
            names << p->RealName();
    }
    return names;
}

QString CountTitle(int n)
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

void TestNameList::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::WaitLoaded(*w));
}

void TestNameList::cleanup() { w.reset(); }

void TestNameList::emptyFilterListsEverything()
{
    QCOMPARE(AppTest::Listed(*w), AllRealNames());
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(),
             CountTitle(Tovi::FontList->Count()));
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(*w, "rectWaiter")->isVisible());
    QVERIFY(!AppTest::Part<Tovi::TAniIndicator>(*w, "indWaiter")->isVisible()
            || !AppTest::Part<Tovi::TRectangle>(*w, "rectWaiter")->isVisible());
}

void TestNameList::filterIgnoresCase_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::newRow("ascii") << "glyphtest m"
                           << "GLYPHTEST M";
    QTest::newRow("accented") << QStringLiteral(u"ébène") << QStringLiteral(u"ÉBÈNE");
    QTest::newRow("mixed") << "case"
                           << "CaSe";
}

void TestNameList::filterIgnoresCase()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(lower);
    QVERIFY(AppTest::WaitLoaded(*w));
    const QStringList fromLower = AppTest::Listed(*w);
    QVERIFY(!fromLower.isEmpty());
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    QVERIFY(AppTest::WaitLoaded(*w));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(upper);
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), fromLower);
    for (const QString &name : fromLower)
        QVERIFY(name.toUpper().contains(upper.toUpper()) || Japanese());
}

void TestNameList::caseChangeAloneDoesNotReload()
{
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mono"));
    QVERIFY(AppTest::WaitLoaded(*w));
    const quint64 loads = AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration();
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("MONO"));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("Mono"));
    QCOMPARE(AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration(), loads);
    QCOMPARE(w->OldFilterText(), QStringLiteral("MONO"));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("Mon"));
    QCOMPARE(AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration(), loads + 1);
    QVERIFY(AppTest::WaitLoaded(*w));
}

void TestNameList::checkBoxesReloadAndNarrow()
{
    const quint64 loads = AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration();
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QCOMPARE(AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration(), loads + 1);
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w),
             AllRealNames([](const Tovi::TFontProperty *p) { return p->IsMonoSpace(); }));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(),
             CountTitle(AppTest::RowCount(*w)));

    AppTest::Part<QCheckBox>(*w, "chbxFontJapanese")->click();
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Glyphtest Gothic")});

    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w),
             AllRealNames([](const Tovi::TFontProperty *p) { return p->IsJapanese(); }));

    // The boxes combine with the text.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mincho"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Glyphtest Mincho")});
}

void TestNameList::realNameIsSearched()
{
    // Under Japanese the Gothic shows its Japanese name; its English one,
    // which the status line shows, finds it too.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("gothic"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QVERIFY(AppTest::RowOf(*w, QStringLiteral("Glyphtest Gothic")) >= 0);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral(u"ゴシック"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::RowOf(*w, QStringLiteral("Glyphtest Gothic")) >= 0, Japanese());
}

void TestNameList::noMatchLeavesListEmpty()
{
    AppTest::ClickRow(*w, AppTest::RowOf(*w, QStringLiteral("Glyphtest Mono")));
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"),
                     QStringLiteral("no such family"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::RowCount(*w), 0);
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(), CountTitle(0));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), QString());
    QCOMPARE(w->Current()->FontProperty()->RealName(), QStringLiteral("Glyphtest Mono"));
}

void TestNameList::clearButton()
{
    quint64 loads = AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration();
    QTest::mouseClick(AppTest::Part<Tovi::TCircleButton>(*w, "btnFontFilterClear"), Qt::LeftButton);
    QCOMPARE(AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration(), loads);

    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mono"));
    QVERIFY(AppTest::WaitLoaded(*w));
    loads = AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration();
    QTest::mouseClick(AppTest::Part<Tovi::TCircleButton>(*w, "btnFontFilterClear"), Qt::LeftButton);
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->text(), QString());
    QCOMPARE(AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")->LoadGeneration(), loads + 1);
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), AllRealNames());
}

void TestNameList::programTextReloads()
{
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("twin"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Twin Sans")});
    // A paste goes the same way.
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    QApplication::clipboard()->setText(QStringLiteral("SANS"));
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setFocus();
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(AppTest::WaitLoaded(*w));
    QVERIFY(AppTest::Listed(*w).contains(QStringLiteral("Twin Sans")));
    QVERIFY(!AppTest::Listed(*w).contains(QStringLiteral("Glyphtest Mono")));
}

void TestNameList::firstFontSelectedAfterEachReload()
{
    for (const QString &text : {QStringLiteral("sans"), QStringLiteral("glyphtest"), QString()}) {
        AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(text);
        QVERIFY(AppTest::WaitLoaded(*w));
        QCOMPARE(AppTest::CurrentRow(*w), 0);
        Tovi::TFontProperty *first = AppTest::FontAt(*w, 0);
        QVERIFY(first);
        QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), first->ToString());
        QCOMPARE(w->Current()->FontProperty(), first);
    }
}

void TestNameList::japaneseLabelsInStatusLine()
{
    AppTest::ClickRow(*w, AppTest::RowOf(*w, QStringLiteral("Glyphtest Gothic")));
    const QString status = AppTest::Part<QLabel>(*w, "lblStatusInfo")->text();
    if (Japanese()) {
        QCOMPARE(status,
                 QStringLiteral(u"グリフテストゴシック / Glyphtest Gothic  ( 等幅, 日本語 )"));
    } else {
        QCOMPARE(status, QStringLiteral("Glyphtest Gothic  ( Monospace, Japanese available )"));
    }
    AppTest::ClickRow(*w, AppTest::RowOf(*w, QStringLiteral("Glyphtest Mono")));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(),
             Japanese() ? QStringLiteral(u"Glyphtest Mono  ( 等幅 )")
                        : QStringLiteral("Glyphtest Mono  ( Monospace )"));
}

void TestNameList::oddFilterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("control characters") << QStringLiteral("\x01\x02\t\n");
    QTest::newRow("percent and placeholders") << QStringLiteral("%1 %d %s");
    QTest::newRow("regex characters") << QStringLiteral(".*[(\\");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    QTest::newRow("very long") << QStringLiteral("x").repeated(100000);
}

void TestNameList::oddFilterText()
{
    QFETCH(QString, text);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(text);
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::RowCount(*w), 0);
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->text(), text);
}

void TestNameList::overlappingReloadsEndWithNewest()
{
    // Every keystroke starts a reload; the list ends with the last one's result.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("glyphtest mo"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), QStringList {QStringLiteral("Glyphtest Mono")});
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFontNameTitle")->text(), CountTitle(1));
}

void TestNameList::fontNamedLikeCaptionStaysAsIs()
{
    // "Version" is a key of the Japanese table, and here a font's name.
    const int k = AppTest::RowOf(*w, QStringLiteral("Version"));
    QVERIFY(k >= 0);
    AppTest::ClickRow(*w, k);
    QCOMPARE(AppTest::TextAt(*w, k), QStringLiteral("Version"));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), QStringLiteral("Version"));
    // Taking its look anew leaves a text the program set alone.
    AppTest::Part<QLabel>(*w, "lblStatusInfo")->setStyleSheet(QStringLiteral("color: #FFFDFDFD;"));
    AppTest::Part<Tovi::TListBox>(*w, "lstbxFontNames")
        ->setStyleSheet(QStringLiteral("QListView { color: #FFE8E8E8; }"));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), QStringLiteral("Version"));
    QCOMPARE(AppTest::TextAt(*w, k), QStringLiteral("Version"));
    // The real caption of that name still follows the language.
    QCOMPARE(AppTest::Part<QPushButton>(*w, "btnVersion")->text(),
             Japanese() ? QStringLiteral(u"バージョン情報") : QStringLiteral("Version"));
}

GLYPHMERE_APP_TEST_MAIN(TestNameList)
#include "tst_namelist.moc"
