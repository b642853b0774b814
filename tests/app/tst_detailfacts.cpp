// The facts section of the detail window, for the facts fixtures, in the
// interface language of the run.
#include "AppTest.h"

#include "uDetailDialog.h"
#include "uFontFactsPanel.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

using namespace Glyphmere;

namespace {

bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

QString Ui(const char *english, const char16_t *japanese)
{
    return Japanese() ? QString::fromUtf16(japanese) : QString::fromUtf8(english);
}

Tovi::TFontProperty *Font(const QString &realName)
{
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        if (Tovi::FontList->Items(k)->RealName() == realName)
            return Tovi::FontList->Items(k);
    }
    return nullptr;
}

TfrmDetailDialog *Open(TfrmMain &w, Tovi::TFontProperty *font, bool bold = false,
                       bool italic = false)
{
    Tovi::TTextSettings settings;
    settings.Family = font ? font->RealName() : QString();
    settings.Size = 20;
    settings.Bold = bold;
    settings.Italic = italic;
    const auto before = w.findChildren<TfrmDetailDialog *>();
    TfrmDetailDialog::New(&w, QStringLiteral("Sample"), font, settings, 0xFFFFFFFF);
    for (TfrmDetailDialog *dialog : w.findChildren<TfrmDetailDialog *>()) {
        if (!before.contains(dialog))
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestDetailFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void closedAtFirstRememberedForTheRun();
    void sitsUnderTheTitle();
    void content_data();
    void content();
    void nothingKnown();
    void glyphCount_data();
    void glyphCount();
    void closedWhileReading();
    void earlierCountDropped();
    void namedForScreenReaders();
    void languageNames_data();
    void languageNames();

private:
    std::unique_ptr<TfrmMain> w;
};

void TestDetailFacts::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::WaitLoaded(*w));
}

void TestDetailFacts::cleanup()
{
    // The open state is the run's; each test starts closed.
    if (TfrmDetailDialog *dialog = Open(*w, nullptr)) {
        dialog->layoutFontFacts->SetOpen(false);
        dialog->close();
    }
    w.reset();
}

void TestDetailFacts::closedAtFirstRememberedForTheRun()
{
    TfrmDetailDialog *first = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    TFontFactsPanel *facts = first->layoutFontFacts;
    QVERIFY(!facts->IsOpen());
    QVERIFY(facts->btnFontFacts->isVisible());
    QVERIFY(!facts->layoutFontFactsBody->isVisible());
    QVERIFY(facts->lblFactFile->text().isEmpty());

    // A click opens it, from the keyboard too.
    QTest::mouseClick(facts->btnFontFacts, Qt::LeftButton);
    QVERIFY(facts->IsOpen());
    QVERIFY(facts->layoutFontFactsBody->isVisible());
    QVERIFY(facts->lblFactFile->text().contains(QStringLiteral("FactsSans-Regular.ttf")));

    // Windows opened afterwards open with it open.
    TfrmDetailDialog *second = Open(*w, Font(QStringLiteral("Facts Serif")));
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(second->layoutFontFacts->IsOpen());
    QVERIFY(second->layoutFontFacts->layoutFontFactsBody->isVisible());
    QVERIFY(second->layoutFontFacts->lblFactFile->text().endsWith(
        QStringLiteral("FactsSerif-Regular.otf")));
    // The first window keeps its own state.
    second->layoutFontFacts->btnFontFacts->setFocus();
    QTest::keyClick(second->layoutFontFacts->btnFontFacts, Qt::Key_Space);
    QVERIFY(!second->layoutFontFacts->IsOpen());
    QVERIFY(facts->IsOpen());
    TfrmDetailDialog *third = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(!third->layoutFontFacts->IsOpen());
}

void TestDetailFacts::sitsUnderTheTitle()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Pair")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    TFontFactsPanel *facts = dialog->layoutFontFacts;
    const int closedMemoTop = dialog->memoDetail->geometry().top();
    QCOMPARE(facts->geometry().top(), dialog->lblFontName->geometry().bottom() + 1);
    QVERIFY(facts->geometry().bottom() < closedMemoTop);
    facts->SetOpen(true);
    QTRY_VERIFY(dialog->memoDetail->geometry().top() > closedMemoTop);
    QVERIFY(facts->geometry().bottom() < dialog->memoDetail->geometry().top());
    // Opening leaves the editor room and the window its minimum size.
    QVERIFY(dialog->memoDetail->height() > 100);

    const QString shots = qEnvironmentVariable("GLYPHMERE_SHOT_DIR");
    QTRY_COMPARE(facts->lblFactGlyphs->text(), QStringLiteral("96"));
    if (!shots.isEmpty())
        dialog->grab().save(shots
                            + QStringLiteral("/facts-section%1.png")
                                  .arg(Japanese() ? QStringLiteral("-ja") : QString()));
}

void TestDetailFacts::content_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("notLanguages");

    const QString swahili = Ui("Swahili", u"スワヒリ語");
    const QString zulu = Ui("Zulu", u"ズールー語");
    const QString japanese = Ui("Japanese", u"日本語");
    const QString sep = Ui(", ", u"、");
    QTest::newRow("TrueType") << "Facts Sans" << false << false << "/FactsSans-Regular.ttf"
                              << "TrueType"
                              << "Regular, Bold"
                              << "95" << QStringList {swahili, zulu} << QStringList {japanese};
    QTest::newRow("TrueType, bold face") << "Facts Sans" << true << false << "/FactsSans-Bold.ttf"
                                         << "TrueType"
                                         << "Regular, Bold"
                                         << "95" << QStringList {swahili} << QStringList {japanese};
    QTest::newRow("OpenType/CFF") << "Facts Serif" << false << false << "/FactsSerif-Regular.otf"
                                  << "OpenType/CFF"
                                  << "Regular"
                                  << "95" << QStringList {swahili} << QStringList {japanese};
    QTest::newRow("collection, index 1") << "Facts Pair" << false << true << "/FactsPair.ttc"
                                         << Ui("TrueType, collection index 1 of 2 faces",
                                               u"TrueType、コレクション内の番号 1 (全 2 書体)")
                                         << "Regular, Italic"
                                         << "95" << QStringList {swahili} << QStringList {japanese};
    QTest::newRow("collection, index 0") << "Facts Pair" << false << false << "/FactsPair.ttc"
                                         << Ui("TrueType, collection index 0 of 2 faces",
                                               u"TrueType、コレクション内の番号 0 (全 2 書体)")
                                         << "Regular, Italic"
                                         << "95" << QStringList {swahili} << QStringList {};
    QTest::newRow("Japanese") << "Facts Gothic" << false << false << "/FactsGothic-Regular.ttf"
                              << "TrueType"
                              << "Regular" << QString() << QStringList {japanese, swahili}
                              << QStringList {};
    Q_UNUSED(sep);
}

void TestDetailFacts::content()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QString, styles);
    QFETCH(QString, characters);
    QFETCH(QStringList, languages);
    QFETCH(QStringList, notLanguages);

    Tovi::TFontProperty *font = Font(family);
    QVERIFY(font);
    TfrmDetailDialog *dialog = Open(*w, font, bold, italic);
    TFontFactsPanel *facts = dialog->layoutFontFacts;
    facts->SetOpen(true);
    QVERIFY(!facts->lblFactNone->isVisibleTo(facts));
    QVERIFY(facts->lblFactFile->text().endsWith(file));
    QVERIFY(QFileInfo::exists(facts->lblFactFile->text()));
    QCOMPARE(facts->lblFactFormat->text(), format);
    QCOMPARE(facts->lblFactStyles->text(), styles);
    if (characters.isEmpty()) {
        // Thousands of kana and kanji, grouped as the language writes numbers.
        QVERIFY(facts->lblFactCharacters->text().contains(QLatin1Char(',')));
    } else {
        QCOMPARE(facts->lblFactCharacters->text(), characters);
    }
    const QStringList shown = facts->lblFactLanguages->text().split(Ui(", ", u"、"));
    for (const QString &language : languages)
        QVERIFY2(shown.contains(language), qPrintable(facts->lblFactLanguages->text()));
    for (const QString &language : notLanguages)
        QVERIFY2(!shown.contains(language), qPrintable(language));
    // The captions in the interface language.
    auto *caption = facts->findChild<QLabel *>(QStringLiteral("lblFactLanguagesTitle"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), Ui("Languages", u"言語"));
    QCOMPARE(facts->findChild<QLabel *>(QStringLiteral("lblFactFileTitle"))->text(),
             Ui("File", u"ファイル"));
    QCOMPARE(facts->btnFontFacts->text(), Ui("Font facts", u"フォント情報"));
}

void TestDetailFacts::nothingKnown()
{
    TfrmDetailDialog *dialog = Open(*w, nullptr);
    TFontFactsPanel *facts = dialog->layoutFontFacts;
    facts->SetOpen(true);
    QVERIFY(facts->lblFactNone->isVisibleTo(facts));
    QCOMPARE(facts->lblFactNone->text(),
             Ui("The font cache knows nothing about this font",
                u"フォントキャッシュにこのフォントの情報はありません"));
    QVERIFY(facts->lblFactFile->text().isEmpty());
}

void TestDetailFacts::glyphCount_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<QString>("characters");

    // One glyph per ASCII character plus .notdef; the Japanese font's
    // thousands of characters share one more glyph.
    QTest::newRow("TrueType") << "Facts Sans" << false << "96"
                              << "95";
    QTest::newRow("OpenType/CFF") << "Facts Serif" << false << "96"
                                  << "95";
    QTest::newRow("collection, index 1") << "Facts Pair" << true << "96"
                                         << "95";
    QTest::newRow("Japanese") << "Facts Gothic" << false << "97" << QString();
}

void TestDetailFacts::glyphCount()
{
    QFETCH(QString, family);
    QFETCH(bool, italic);
    QFETCH(QString, glyphs);
    QFETCH(QString, characters);

    TfrmDetailDialog *dialog = Open(*w, Font(family), false, italic);
    QVERIFY(dialog);
    TFontFactsPanel *facts = dialog->layoutFontFacts;
    facts->SetOpen(true);
    // The file is read off the window's thread; the row says so meanwhile.
    QCOMPARE(facts->lblFactGlyphs->text(), Ui("reading the file...", u"ファイルを読み込み中…"));
    QTRY_COMPARE(facts->lblFactGlyphs->text(), glyphs);
    if (!characters.isEmpty())
        QCOMPARE(facts->lblFactCharacters->text(), characters);
    else
        QVERIFY(facts->lblFactCharacters->text().size() > glyphs.size());
    QCOMPARE(facts->findChild<QLabel *>(QStringLiteral("lblFactGlyphsTitle"))->text(),
             Ui("Glyph count", u"グリフ数"));
    // A screen reader reads the count itself, labelled by its caption.
    QAccessibleInterface *count = QAccessible::queryAccessibleInterface(facts->lblFactGlyphs);
    QCOMPARE(count->text(QAccessible::Name), glyphs);
    const auto labels = count->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), Ui("Glyph count", u"グリフ数"));
}

void TestDetailFacts::closedWhileReading()
{
    QPointer<TfrmDetailDialog> dialog = Open(*w, Font(QStringLiteral("Facts Gothic")));
    QVERIFY(dialog);
    dialog->layoutFontFacts->SetOpen(true);
    // The count can only arrive through the event loop, which has not run:
    // the window goes while the read is pending.
    delete dialog.data();
    QVERIFY(!dialog);
    QTest::qWait(300);
    // The main window lives on and opens another.
    TfrmDetailDialog *again = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(again);
    QTRY_COMPARE(again->layoutFontFacts->lblFactGlyphs->text(), QStringLiteral("96"));
}

void TestDetailFacts::earlierCountDropped()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Gothic")));
    TFontFactsPanel *facts = dialog->layoutFontFacts;
    facts->SetOpen(true);
    // Another font before the Gothic's count arrives: the count is for a
    // font no longer shown.
    facts->SetFont(nullptr, Tovi::TTextSettings());
    QVERIFY(facts->lblFactNone->isVisibleTo(facts));
    QTest::qWait(300);
    QVERIFY(facts->lblFactGlyphs->text().isEmpty());
    facts->SetFont(Font(QStringLiteral("Facts Sans")), Tovi::TTextSettings());
    QTRY_COMPARE(facts->lblFactGlyphs->text(), QStringLiteral("96"));
}

void TestDetailFacts::namedForScreenReaders()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    TFontFactsPanel *facts = dialog->layoutFontFacts;
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(facts->btnFontFacts);
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), Ui("Font facts", u"フォント情報"));
    QVERIFY(!button->text(QAccessible::Description).isEmpty());
    QVERIFY(button->state().checkable);
    QVERIFY(!button->state().checked);
    facts->SetOpen(true);
    QVERIFY(button->state().checked);
    // The value reads as itself, labelled by its caption.
    QAccessibleInterface *file = QAccessible::queryAccessibleInterface(facts->lblFactFile);
    QCOMPARE(file->text(QAccessible::Name), facts->lblFactFile->text());
    QVERIFY(facts->lblFactFile->text().contains(QStringLiteral("FactsSans-Regular.ttf")));
    const auto labels = file->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), Ui("File", u"ファイル"));
    // Reached by Tab from the window's other controls.
    QVERIFY(facts->btnFontFacts->focusPolicy() & Qt::TabFocus);
}

void TestDetailFacts::languageNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("ja") << "ja" << Ui("Japanese", u"日本語");
    QTest::newRow("en") << "en" << Ui("English", u"英語");
    QTest::newRow("zh-tw") << "zh-tw" << Ui("Chinese (Taiwan)", u"中国語 (繁体字)");
    QTest::newRow("fr-ca, base name only") << "fr-ca" << Ui("French (Canada)", u"フランス語 (CA)");
    // Qt knows Fijian in English; the table has no Japanese name for it.
    QTest::newRow("fj") << "fj" << Ui("Fijian", u"fj");
    // Neither knows these: the code stands.
    QTest::newRow("und-zsye") << "und-zsye"
                              << "und-zsye";
    QTest::newRow("nonsense") << "qqq"
                              << "qqq";
}

void TestDetailFacts::languageNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(TFontFactsPanel::LanguageName(code, w->Lang()), name);
}

GLYPHMERE_APP_TEST_MAIN(TestDetailFacts)
#include "tst_detailfacts.moc"
