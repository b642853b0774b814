// The facts section of the detail window, for the facts fixtures, in the
// interface language of the run.
#include "AppTest.h"
#include "Threads.h"

#include "FontFactsPanel.h"
#include "uDetailDialog.h"

#include "BrowserNotice.h"

#include "Tovi.Utils.Browser.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

using namespace Glyphmere;

namespace {

// Decides which wording the tests expect. The environment variable is read again on each call, and
// unset or any value other than "ja" counts as English. It does not switch the application's
// language, so a run has to start with the variable matching the language the window shows, or the
// text comparisons fail.
bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

// Picks one of two spellings of the same text, read as UTF-8 for the narrow literal and as UTF-16
// up to its terminating zero for the other. The _data functions call it too, so their rows are
// built with the expected text already in the run's language.
QString Ui(const char *english, const char16_t *japanese)
{
    return Japanese() ? QString::fromUtf16(japanese) : QString::fromUtf8(english);
}

// Walks the loaded font list and returns the first entry whose RealName equals the argument
// exactly, case included. The list has to be filled first, which init() ensures by waiting for
// loading. The result is null when the fixture is not installed. Open() accepts null and shows a
// window for no font, so a missing fixture shows up later as empty facts unless the caller checks
// the pointer, as content() does.
Tovi::TFontProperty *Font(const QString &realName)
{
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        if (Tovi::FontList->Items(k)->RealName() == realName)
            return Tovi::FontList->Items(k);
    }
    return nullptr;
}

// Opens a detail window through TfrmDetailDialog::New and finds it by comparing the main window's
// children before and after the call. This relies on the dialog being a child of w. The result is
// null when no new child appeared. The bold and italic flags go into the settings and pick the
// face within the family.
TfrmDetailDialog *Open(TfrmMain &w, Tovi::TFontProperty *font, bool bold = false,
                       bool italic = false)
{
    Tovi::TTextSettings settings;
    // A null font is a supported argument: the family is then empty, which nothingKnown() and
    // cleanup() rely on.
    settings.Family = font ? font->RealName() : QString();
    settings.Size = 20;
    settings.Bold = bold;
    settings.Italic = italic;
    // Taken before New, since a test may have several detail windows open at once.
    // closedAtFirstRememberedForTheRun() opens three, and a plain findChild could return an older
    // one.
    const auto before = w.findChildren<TfrmDetailDialog *>();
    TfrmDetailDialog::New(&w, QStringLiteral("Sample"), font, settings, 0xFFFFFFFF);
    for (TfrmDetailDialog *dialog : w.findChildren<TfrmDetailDialog *>()) {
        if (!before.contains(dialog))
            return dialog;
    }
    return nullptr;
}

// Takes the addresses the desktop would open.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    // Addresses in the order they arrived. links() compares the whole list, so an address opened
    // twice fails as surely as one not opened.
    QList<QUrl> Opened;

public Q_SLOTS:
    // QDesktopServices looks this method up by the name "Open" given to setUrlHandler. It must
    // therefore stay an invokable slot taking a single QUrl, and renaming it means changing that
    // string too.
    void Open(const QUrl &url) { Opened << url; }
};

} // namespace

// Drives the facts section of real detail windows and compares its labels with what the fixture
// fonts contain. Qt Test runs init() and cleanup() around each test function, and around each data
// row, so every row gets a main window of its own. A function ending in _data fills the table for
// the test of the same name, which reads it back with QFETCH by column name. What outlives a main
// window is the section's open state, which cleanup() puts back to closed.
class TestDetailFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void closedAtFirstRememberedForTheRun();
    void sitsUnderTheTitle();
    void roomInATallWindow();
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
    void languageList_data();
    void languageList();
    void tableFacts_data();
    void tableFacts();
    void tableFactsForScreenReaders();
    void links_data();
    void links();
    void linkWithoutBrowser();

private:
    // Owns the main window for one test or data row. Detail windows are its children, so resetting
    // it destroys those still open, and pointers from Open() must not be kept beyond the test.
    std::unique_ptr<TfrmMain> w;
};

// Loading must have finished before a test starts, since Font() searches the list as it stands and
// does not wait. When a check fails here, Qt Test skips the test function instead of running it
// against a half-ready window.
void TestDetailFacts::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

// The open state is reached through a panel, so a window for no font is opened just to close its
// section. This has to come before w.reset(), as that window needs the main window as its parent.
// Qt Test also calls this after a failed check has left a test early, so a failure does not leave
// the section open for the tests that follow.
void TestDetailFacts::cleanup()
{
    // The open state is the run's; each test starts closed.
    if (TfrmDetailDialog *dialog = Open(*w, nullptr)) {
        AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts")->SetOpen(false);
        dialog->close();
    }
    w.reset();
}

// Follows the open state through three windows. The first starts closed and is opened by a click;
// the second starts open and is closed with the Space key; the third starts closed. The last
// change made in the run decides how the next window starts, while windows already open stay as
// they were.
void TestDetailFacts::closedAtFirstRememberedForTheRun()
{
    TfrmDetailDialog *first = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*first, "layoutFontFacts");
    QVERIFY(!facts->IsOpen());
    QVERIFY(AppTest::Part<QToolButton>(*facts, "btnFontFacts")->isVisible());
    QVERIFY(!AppTest::Part<QScrollArea>(*facts, "layoutFontFactsBody")->isVisible());
    // The labels stay empty while the section is closed; the file name is expected only after the
    // click below.
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactFile")->text().isEmpty());

    // A click opens it, from the keyboard too.
    QTest::mouseClick(AppTest::Part<QToolButton>(*facts, "btnFontFacts"), Qt::LeftButton);
    QVERIFY(facts->IsOpen());
    QVERIFY(AppTest::Part<QScrollArea>(*facts, "layoutFontFactsBody")->isVisible());
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactFile")
                ->text()
                .contains(QStringLiteral("FactsSans-Regular.ttf")));

    // Windows opened afterwards open with it open.
    TfrmDetailDialog *second = Open(*w, Font(QStringLiteral("Facts Serif")));
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(AppTest::Part<Glyphmere::FontFactsPanel>(*second, "layoutFontFacts")->IsOpen());
    QVERIFY(AppTest::Part<QScrollArea>(*second, "layoutFontFactsBody")->isVisible());
    QVERIFY(AppTest::Part<QLabel>(*second, "lblFactFile")
                ->text()
                .endsWith(QStringLiteral("FactsSerif-Regular.otf")));
    // The first window keeps its own state.
    AppTest::Part<QToolButton>(*second, "btnFontFacts")->setFocus();
    // Space presses a focused button, so this covers the keyboard route that the mouse click above
    // does not.
    QTest::keyClick(AppTest::Part<QToolButton>(*second, "btnFontFacts"), Qt::Key_Space);
    QVERIFY(!AppTest::Part<Glyphmere::FontFactsPanel>(*second, "layoutFontFacts")->IsOpen());
    // Closing the section in the second window must not reach back into the first.
    QVERIFY(facts->IsOpen());
    // Starts closed although the first window is still open with its section showing: the
    // remembered state comes from the latest change, not from the windows on screen.
    TfrmDetailDialog *third = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(!AppTest::Part<Glyphmere::FontFactsPanel>(*third, "layoutFontFacts")->IsOpen());
}

// Checks the vertical order of title, facts and editor, with the section closed and then open.
void TestDetailFacts::sitsUnderTheTitle()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Pair")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    // Maps the editor's top edge into dialog coordinates. geometry() is relative to the direct
    // parent, so the editor's own value would not compare with the panel's if the editor sat
    // inside another container.
    const auto memoTop = [dialog] {
        return AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")
            ->mapTo(dialog, QPoint(0, 0))
            .y();
    };
    const int closedMemoTop = memoTop();
    // QRect::bottom() is top + height - 1, hence the + 1. A title with top 10 and height 20 has
    // its bottom at 29, so the panel must start at 30, directly below and with no gap.
    QCOMPARE(facts->geometry().top(),
             AppTest::Part<QLabel>(*dialog, "lblFontName")->geometry().bottom() + 1);
    QVERIFY(facts->geometry().bottom() < closedMemoTop);
    facts->SetOpen(true);
    // Layouts are recomputed from the event loop, so the editor's new position is polled for
    // instead of being read right after SetOpen.
    QTRY_VERIFY(memoTop() > closedMemoTop);
    QVERIFY(facts->geometry().bottom() < memoTop());
    // Opening leaves the editor room and the window its minimum size.
    QVERIFY(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->height() > 100);

    // An optional picture of the window. With the variable unset the string is empty and nothing
    // is saved. The "-ja" suffix keeps runs in the two languages from overwriting each other's
    // file.
    const QString shots = qEnvironmentVariable("GLYPHMERE_SHOT_DIR");
    // Waited for even when no picture is taken. It makes the picture show the finished count
    // instead of the text that stands there during the read.
    QTRY_COMPARE(AppTest::Part<QLabel>(*facts, "lblFactGlyphs")->text(), QStringLiteral("96"));
    if (!shots.isEmpty())
        dialog->grab().save(shots
                            + QStringLiteral("/facts-section%1.png")
                                  .arg(Japanese() ? QStringLiteral("-ja") : QString()));
}

// Compares the height of the facts area at the window's initial size with its height in a window
// 900 pixels high.
void TestDetailFacts::roomInATallWindow()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Rich")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    // The feature row depends on the font file having been read. Measuring before it appears would
    // take the height of a section still being filled, and later growth could then come from new
    // rows instead of the resize.
    QTRY_VERIFY(AppTest::Part<QLabel>(*facts, "lblFactFeatures")->isVisibleTo(facts));
    const int small = AppTest::Part<QScrollArea>(*facts, "layoutFontFactsBody")->height();
    dialog->resize(dialog->width(), 900);
    // The facts take more of a tall window, and the editor keeps the most.
    QTRY_VERIFY(AppTest::Part<QScrollArea>(*facts, "layoutFontFactsBody")->height() > small + 100);
    // Growing is allowed only up to a point: if the facts body went from 150 to 260 pixels, it
    // would pass the check above, but the editor must still be higher than 260.
    QVERIFY(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->height()
            > AppTest::Part<QScrollArea>(*facts, "layoutFontFactsBody")->height());
}

// The values in each row must follow the order of the columns. The bold and italic columns choose
// the face to open. An empty characters value means the number is not pinned down and content()
// checks only its grouping. The notLanguages column lists names that must be absent, so a panel
// that listed every language would fail.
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
    // The 95 characters are printable ASCII, U+0020 to U+007E: 126 - 32 + 1 = 95.
    QTest::newRow("TrueType") << "Facts Sans" << false << false << "/FactsSans-Regular.ttf"
                              << "TrueType"
                              << "Regular, Bold"
                              << "95" << QStringList {swahili, zulu} << QStringList {japanese};
    // Same family, other face: the file changes to the bold one, while the styles row still lists
    // both styles because it describes the family.
    QTest::newRow("TrueType, bold face") << "Facts Sans" << true << false << "/FactsSans-Bold.ttf"
                                         << "TrueType"
                                         << "Regular, Bold"
                                         << "95" << QStringList {swahili} << QStringList {japanese};
    QTest::newRow("OpenType/CFF") << "Facts Serif" << false << false << "/FactsSerif-Regular.otf"
                                  << "OpenType/CFF"
                                  << "Regular"
                                  << "95" << QStringList {swahili} << QStringList {japanese};
    // Both faces of the collection live in one file, so the file row cannot tell them apart. The
    // italic flag leads to index 1 and the upright face to index 0, and the format row must say
    // which one is shown.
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

// Checks the rows that are filled as soon as the section opens. The comparisons do not wait, so
// moving one of these values to the background read would make this test fail. Rows that do arrive
// later are tested in glyphCount() and tableFacts().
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
    // Without this check a missing fixture would open a window for no font and fail further down
    // with a misleading message.
    QVERIFY(font);
    TfrmDetailDialog *dialog = Open(*w, font, bold, italic);
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    // isVisibleTo(facts) asks whether the label would show if the panel did. It does not depend on
    // the dialog having reached the screen, which this test does not wait for.
    QVERIFY(!AppTest::Part<QLabel>(*facts, "lblFactNone")->isVisibleTo(facts));
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactFile")->text().endsWith(file));
    QVERIFY(QFileInfo::exists(AppTest::Part<QLabel>(*facts, "lblFactFile")->text()));
    QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactFormat")->text(), format);
    QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactStyles")->text(), styles);
    if (characters.isEmpty()) {
        // Thousands of kana and kanji, grouped as the language writes numbers.
        QVERIFY(
            AppTest::Part<QLabel>(*facts, "lblFactCharacters")->text().contains(QLatin1Char(',')));
    } else {
        QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactCharacters")->text(), characters);
    }
    // Split on the separator so that whole names are compared. A search in the joined text would
    // also match a name that is merely part of a longer one.
    const QStringList shown =
        AppTest::Part<QLabel>(*facts, "lblFactLanguages")->text().split(Ui(", ", u"、"));
    for (const QString &language : languages)
        QVERIFY2(shown.contains(language),
                 qPrintable(AppTest::Part<QLabel>(*facts, "lblFactLanguages")->text()));
    for (const QString &language : notLanguages)
        QVERIFY2(!shown.contains(language), qPrintable(language));
    // The captions in the interface language.
    auto *caption = facts->findChild<QLabel *>(QStringLiteral("lblFactLanguagesTitle"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), Ui("Languages", u"言語"));
    QCOMPARE(facts->findChild<QLabel *>(QStringLiteral("lblFactFileTitle"))->text(),
             Ui("File", u"ファイル"));
    QCOMPARE(AppTest::Part<QToolButton>(*facts, "btnFontFacts")->text(),
             Ui("Font facts", u"フォント情報"));
}

// With no font the section still opens, but shows a single message in place of the facts, and the
// file label stays empty.
void TestDetailFacts::nothingKnown()
{
    TfrmDetailDialog *dialog = Open(*w, nullptr);
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactNone")->isVisibleTo(facts));
    QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactNone")->text(),
             Ui("The font cache knows nothing about this font",
                u"フォントキャッシュにこのフォントの情報はありません"));
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactFile")->text().isEmpty());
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
    // 95 ASCII glyphs, .notdef and the one shared glyph make 97. The characters column is empty
    // because that number is in the thousands.
    QTest::newRow("Japanese") << "Facts Gothic" << false << "97" << QString();
}

// Covers the count's two stages, the placeholder during the read and then the number, and how a
// screen reader sees the result.
void TestDetailFacts::glyphCount()
{
    QFETCH(QString, family);
    QFETCH(bool, italic);
    QFETCH(QString, glyphs);
    QFETCH(QString, characters);

    TfrmDetailDialog *dialog = Open(*w, Font(family), false, italic);
    QVERIFY(dialog);
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    // The placeholder can be checked reliably because the count is delivered through the event
    // loop. Nothing between this call and the next comparison may process events, or the number
    // could already be there.
    facts->SetOpen(true);
    // The file is read off the window's thread; the row says so meanwhile.
    QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactGlyphs")->text(),
             Ui("reading the file...", u"ファイルを読み込み中…"));
    QTRY_COMPARE(AppTest::Part<QLabel>(*facts, "lblFactGlyphs")->text(), glyphs);
    // For the Japanese font the text lengths are compared: "97" has two characters, while a number
    // in the thousands has at least four. This catches the glyph count being shown in the
    // characters row.
    if (!characters.isEmpty())
        QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactCharacters")->text(), characters);
    else
        QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactCharacters")->text().size() > glyphs.size());
    QCOMPARE(facts->findChild<QLabel *>(QStringLiteral("lblFactGlyphsTitle"))->text(),
             Ui("Glyph count", u"グリフ数"));
    // A screen reader reads the count itself, labelled by its caption.
    QAccessibleInterface *count = QAccessible::queryAccessibleInterface(
        AppTest::Part<QLabel>(*facts, "lblFactGlyphs"));
    QCOMPARE(count->text(QAccessible::Name), glyphs);
    // The relation leads from the value back to its caption. The size check comes before front(),
    // which must not be called on an empty list.
    const auto labels = count->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), Ui("Glyph count", u"グリフ数"));
}

// Deletes a window while its font file is still being read, then checks that the late result does
// no harm and that the application can go on.
void TestDetailFacts::closedWhileReading()
{
    // A QPointer turns null when the dialog is destroyed, so the check after the delete does not
    // touch a dangling pointer.
    QPointer<TfrmDetailDialog> dialog = Open(*w, Font(QStringLiteral("Facts Gothic")));
    QVERIFY(dialog);
    AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts")->SetOpen(true);
    // The count can only arrive through the event loop, which has not run:
    // the window goes while the read is pending.
    delete dialog.data();
    QVERIFY(!dialog);
    // The read ends, and what it tells finds no window.
    QTRY_COMPARE(threadsNamed("FaceFacts"), 0);
    // The reading thread may have posted its result just before it ended. Processing events here
    // delivers anything still queued, so a result aimed at the deleted window would cause trouble
    // in this test and not in a later one.
    QCoreApplication::processEvents();
    // The main window lives on and opens another.
    TfrmDetailDialog *again = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(again);
    // No SetOpen is needed: the deleted window left the run's state open, so this one starts open
    // and begins reading by itself.
    QTRY_COMPARE(AppTest::Part<QLabel>(*again, "lblFactGlyphs")->text(), QStringLiteral("96"));
}

// Changes the font while a count is pending. The result for the earlier font must be dropped, and
// the panel must still accept the next font.
void TestDetailFacts::earlierCountDropped()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Gothic")));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    // Another font before the Gothic's count arrives: the count is for a
    // font no longer shown.
    facts->SetFont(nullptr, Tovi::TTextSettings());
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactNone")->isVisibleTo(facts));
    // Waiting for the thread to end and then processing events gives the stale count every chance
    // to arrive. Without both steps the empty label below would prove nothing, as the count might
    // just not have come yet.
    QTRY_COMPARE(threadsNamed("FaceFacts"), 0);
    QCoreApplication::processEvents();
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactGlyphs")->text().isEmpty());
    facts->SetFont(Font(QStringLiteral("Facts Sans")), Tovi::TTextSettings());
    // Dropping one result must not block later ones: the next font's 96 still gets through.
    QTRY_COMPARE(AppTest::Part<QLabel>(*facts, "lblFactGlyphs")->text(), QStringLiteral("96"));
}

// Checks what assistive technology is told about the header button and about one value row.
void TestDetailFacts::namedForScreenReaders()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Sans")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(
        AppTest::Part<QToolButton>(*facts, "btnFontFacts"));
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), Ui("Font facts", u"フォント情報"));
    QVERIFY(!button->text(QAccessible::Description).isEmpty());
    // Checkable together with checked is how a reader can announce the section as closed or open,
    // so both are tested, before and after SetOpen.
    QVERIFY(button->state().checkable);
    QVERIFY(!button->state().checked);
    facts->SetOpen(true);
    QVERIFY(button->state().checked);
    // The value reads as itself, labelled by its caption.
    QAccessibleInterface *file = QAccessible::queryAccessibleInterface(
        AppTest::Part<QLabel>(*facts, "lblFactFile"));
    QCOMPARE(file->text(QAccessible::Name), AppTest::Part<QLabel>(*facts, "lblFactFile")->text());
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactFile")
                ->text()
                .contains(QStringLiteral("FactsSans-Regular.ttf")));
    const auto labels = file->relations(QAccessible::Label);
    // Exactly one caption: none would leave the value unexplained, and a second could make it be
    // announced twice.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), Ui("File", u"ファイル"));
    // Reached by Tab from the window's other controls.
    QVERIFY(AppTest::Part<QToolButton>(*facts, "btnFontFacts")->focusPolicy() & Qt::TabFocus);
}

// Codes paired with the names to show. A code with a region, such as "zh-tw", gives the language
// with the region in brackets, while "fj" gives a bare name. Three-letter codes such as "bin" are
// looked up as well.
void TestDetailFacts::languageNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("ja") << "ja" << Ui("Japanese", u"日本語");
    QTest::newRow("en") << "en" << Ui("English", u"英語");
    QTest::newRow("zh-tw") << "zh-tw" << Ui("Chinese (Taiwan)", u"中国語 (台湾)");
    QTest::newRow("fr-ca") << "fr-ca" << Ui("French (Canada)", u"フランス語 (カナダ)");
    QTest::newRow("fj") << "fj" << Ui("Fijian", u"フィジー語");
    QTest::newRow("bin") << "bin" << Ui("Bini", u"ビニ語");
    QTest::newRow("quz") << "quz" << Ui("Quechua", u"ケチュア語");
    // A script, not a language.
    QTest::newRow("und-zsye") << "und-zsye" << Ui("Emoji", u"絵文字");
    // No one knows it: the code stands.
    QTest::newRow("nonsense") << "qqq"
                              << "qqq";
}

// languageName is called on the class, so no detail window is needed; the main window only
// supplies the interface language.
void TestDetailFacts::languageNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(FontFactsPanel::languageName(code, w->language()), name);
}

// Codes as given and the exact list expected back. Names are sorted as displayed, so the order can
// differ between languages, as the third row shows. In the last row "ber-dz" has a known region
// but no known language, which gives "ber (Algeria)", and "qqq" stays a bare code.
void TestDetailFacts::languageList_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("names");
    // Three codes give two names, since "no" and "nb" are both shown as Bokmål. The input starts
    // with "nn", so the expected result also depends on sorting.
    QTest::newRow("nb and no are one")
        << QStringList {QStringLiteral("nn"), QStringLiteral("no"), QStringLiteral("nb")}
        << (Japanese() ? QStringList {QString::fromUtf16(u"ノルウェー語(ニーノシュク)"),
                                      QString::fromUtf16(u"ノルウェー語(ブークモール)")}
                       : QStringList {QString::fromUtf8("Norwegian Bokmål"),
                                      QStringLiteral("Norwegian Nynorsk")});
    QTest::newRow("one name once") << QStringList {QStringLiteral("mo"), QStringLiteral("ro")}
                                   << QStringList {Ui("Romanian", u"ルーマニア語")};
    QTest::newRow("sorted by name")
        << QStringList {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("ja")}
        << (Japanese() ? QStringList {QString::fromUtf16(u"フランス語"),
                                      QString::fromUtf16(u"英語"), QString::fromUtf16(u"日本語")}
                       : QStringList {QStringLiteral("English"), QStringLiteral("French"),
                                      QStringLiteral("Japanese")});
    // Codes after the names.
    QTest::newRow("a code where no name is")
        << QStringList {QStringLiteral("qqq"), QStringLiteral("aa"), QStringLiteral("ber-dz")}
        << QStringList {Ui("Afar", u"アファル語"), Ui("ber (Algeria)", u"ber (アルジェリア)"),
                        QStringLiteral("qqq")};
}

// Compares whole lists, so a wrong order or a repeated name fails as well as a wrong name.
void TestDetailFacts::languageList()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, names);
    QCOMPARE(FontFactsPanel::LanguageList(codes, w->language()), names);
}

// One label per row, given by its object name; the caption's object name is the same with "Title"
// added. Each row opens its own window in tableFacts(), so a failure points to a single fact.
void TestDetailFacts::tableFacts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("row");
    // Empty: the row is left out.
    QTest::addColumn<QString>("value");

    // The names and numbers as fontTools reads them from the fixtures.
    const QString rich = QStringLiteral("Facts Rich");
    QTest::newRow("version") << rich << "lblFactVersion"
                             << "Version 2.003; ttfautohint (v1.8)";
    QTest::newRow("designer") << rich << "lblFactDesigner"
                              << "Ada Designer, Bo Drawer";
    QTest::newRow("manufacturer") << rich << "lblFactManufacturer"
                                  << Ui("Facts Foundry (vendor code GLYM)",
                                        u"Facts Foundry (ベンダーコード GLYM)");
    QTest::newRow("copyright") << rich << "lblFactCopyright"
                               << "Copyright 2026 The Facts Project Authors";
    QTest::newRow("trademark") << rich << "lblFactTrademark"
                               << "Facts Rich is a trademark of Nobody";
    QTest::newRow("licence")
        << rich << "lblFactLicence"
        << "This Font Software is licensed under the SIL Open Font License, Version 1.1.";
    QTest::newRow("licence URL") << rich << "lblFactLicenceUrl"
                                 << "https://openfontlicense.org";
    QTest::newRow("vendor URL") << rich << "lblFactVendorUrl"
                                << "https://vendor.example.org/";
    // The number combines two OpenType flags: 0x0008 for editable embedding and 0x0100 for no
    // subsetting, together 0x0108. Both must appear in the words.
    QTest::newRow("embedding") << rich << "lblFactEmbedding"
                               << Ui("Editable, no subsetting (fsType 0x0108)",
                                     u"編集可能、サブセット化不可 (fsType 0x0108)");
    QTest::newRow("units per em") << rich << "lblFactUnitsPerEm"
                                  << "1,000";
    QTest::newRow("x-height") << rich << "lblFactXHeight"
                              << "480";
    QTest::newRow("cap height") << rich << "lblFactCapHeight"
                                << "690";
    // One row carries both vertical extents, with the part below the baseline as a negative
    // number.
    QTest::newRow("ascender") << rich << "lblFactAscender"
                              << "780 / -220";
    QTest::newRow("variable") << rich << "lblFactVariable"
                              << Ui("Yes, 2 axes, 4 named instances",
                                    u"はい、軸 2 個、名前付きインスタンス 4 個");
    // One line for each axis, with its range and default. The two lines agree with the "2 axes" of
    // the row above, as the four names in the next row agree with "4 named instances".
    QTest::newRow("axes") << rich << "lblFactAxes"
                          << Ui("Weight (wght): 100 to 900, default 400\n"
                                "Width (wdth): 75 to 125, default 100",
                                u"Weight (wght): 100〜900、既定値 400\n"
                                u"Width (wdth): 75〜125、既定値 100");
    QTest::newRow("instances") << rich << "lblFactInstances"
                               << Ui("Thin, Regular, Black, Condensed",
                                     u"Thin、Regular、Black、Condensed");
    // The three adjacent pieces form one string with a line for each script. The bracketed tag is
    // a language system within the script, here TRK under latn, with its own set of features.
    QTest::newRow("features") << rich << "lblFactFeatures"
                              << "DFLT: kern, liga\ngrek: kern, liga\n"
                                 "latn (TRK): kern, liga, locl, smcp";
    // The same label has a value for Facts Colour below, so the two rows together show that it
    // appears only where there is something to say.
    QTest::newRow("no colour") << rich << "lblFactColour"
                               << "";

    const QString colour = QStringLiteral("Facts Colour");
    QTest::newRow("colour formats") << colour << "lblFactColour"
                                    << "COLR v0, CPAL";
    QTest::newRow("static") << colour << "lblFactVariable" << Ui("No", u"いいえ");
    QTest::newRow("no axes") << colour << "lblFactAxes"
                             << "";
    QTest::newRow("installable") << colour << "lblFactEmbedding"
                                 << Ui("Preview and print (fsType 0x0004)",
                                       u"プレビューと印刷 (fsType 0x0004)");
    QTest::newRow("no licence") << colour << "lblFactLicence"
                                << "";
    QTest::newRow("no licence URL") << colour << "lblFactLicenceUrl"
                                    << "";
    QTest::newRow("no features") << colour << "lblFactFeatures"
                                 << "";
    QTest::newRow("x-height never measured") << colour << "lblFactXHeight"
                                             << "";
    QTest::newRow("CFF face") << "Facts Serif"
                              << "lblFactUnitsPerEm"
                              << "1,000";
    QTest::newRow("collection face") << "Facts Pair"
                                     << "lblFactAscender"
                                     << "800 / -200";
}

// Opens the font, waits until the file has been read and then checks one row: either its text, or
// that both the value and its caption are hidden.
void TestDetailFacts::tableFacts()
{
    QFETCH(QString, family);
    QFETCH(QString, row);
    QFETCH(QString, value);
    TfrmDetailDialog *dialog = Open(*w, Font(family));
    QVERIFY(dialog);
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *label = facts->findChild<QLabel *>(row);
    // The object name comes from the data table, so a misspelt row name fails here instead of
    // crashing below.
    QVERIFY(label);
    // The variable row has a value for static fonts too ("No"), so it serves as the sign that the
    // file's facts have arrived. Without this wait, rows expected to be hidden would pass before
    // anything had been read.
    QTRY_VERIFY(AppTest::Part<QLabel>(*facts, "lblFactVariable")->isVisibleTo(facts));
    if (value.isEmpty()) {
        QVERIFY(!label->isVisibleTo(facts));
        // The caption has to go with its value, or a title with nothing beside it would remain.
        QVERIFY(!facts->findChild<QLabel *>(row + QStringLiteral("Title"))->isVisibleTo(facts));
        return;
    }
    QVERIFY(label->isVisibleTo(facts));
    QCOMPARE(label->text(), value);
    // Laid out with room for its text, caption beside it.
    QTRY_VERIFY2(label->height() >= label->fontMetrics().height(),
                 qPrintable(QString::number(label->height())));
}

// Goes over all the value rows visible for Facts Rich and checks that each is read as its own text
// and labelled by its own caption.
void TestDetailFacts::tableFactsForScreenReaders()
{
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Rich")));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(AppTest::Part<QLabel>(*facts, "lblFactFeatures")->isVisibleTo(facts));
    int read = 0;
    // Labels are collected by their object names, so a new row that follows the naming is covered
    // without changing this test. The pattern also matches the captions and the "nothing known"
    // message, which the loop skips along with hidden rows.
    const auto values = facts->findChildren<QLabel *>(
        QRegularExpression(QStringLiteral("^lblFact[A-Za-z]+$")));
    for (QLabel *value : values) {
        if (value == AppTest::Part<QLabel>(*facts, "lblFactNone")
            || value->objectName().endsWith(QLatin1String("Title")) || !value->isVisibleTo(facts))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(value);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), value->text());
        QTRY_VERIFY2(value->height() >= value->fontMetrics().height(),
                     qPrintable(value->objectName()));
        const auto labels = face->relations(QAccessible::Label);
        QVERIFY2(labels.size() == 1, qPrintable(value->objectName()));
        // Found by the naming rule, then compared with the label relation, which catches a value
        // tied to another row's caption. In a Japanese run the caption must contain at least one
        // character outside ASCII, with "OpenType" as the one exception.
        auto *title = facts->findChild<QLabel *>(value->objectName() + QStringLiteral("Title"));
        QVERIFY(title);
        QCOMPARE(labels.front().first->text(QAccessible::Name), title->text());
        // Every caption in the interface language.
        if (Japanese())
            QVERIFY2(title->text().contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7F]")))
                         || title->text() == QLatin1String("OpenType"),
                     qPrintable(title->text()));
        ++read;
    }
    // Keeps the loop from passing without checking much: if the names stopped matching or rows
    // went missing, the count would fall below this.
    QVERIFY(read >= 22);
}

void TestDetailFacts::links_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("url");
    QTest::newRow("licence, click")
        << "lblFactLicenceUrl" << false << "https://openfontlicense.org";
    QTest::newRow("licence, Enter") << "lblFactLicenceUrl" << true << "https://openfontlicense.org";
    QTest::newRow("vendor, click") << "lblFactVendorUrl" << false << "https://vendor.example.org/";
}

// Activates a link by mouse or keyboard with the desktop's handler replaced, then switches to a
// font without that entry.
void TestDetailFacts::links()
{
    QFETCH(QString, row);
    QFETCH(bool, byKey);
    QFETCH(QString, url);
    UrlSink sink;
    // Addresses with the https scheme now go to the sink instead of a real browser. Another scheme
    // would not be caught.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "Open");
    // A failed check returns from the function at once, so the handler is removed by a scope
    // guard. The guard is declared after the sink and therefore runs before the sink is destroyed,
    // leaving no handler that points to a dead object.
    const auto restore = qScopeGuard(
        [] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Rich")));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *link = facts->findChild<QLabel *>(row);
    QTRY_VERIFY(link->isVisibleTo(facts));
    // A link is a stop on the Tab chain, read as a link.
    QVERIFY(link->focusPolicy() & Qt::TabFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(link)->role(), QAccessible::Link);
    if (byKey) {
        // Keyboard focus takes effect in the active window, so the dialog is activated before the
        // link is focused.
        dialog->activateWindow();
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, Qt::Key_Return);
    } else {
        // Near the left end instead of the centre, because a label can be wider than its text and
        // a click beside the link would open nothing.
        const QPoint at(6, link->height() / 2);
        // Scrolls to the link and reports whether the point to be clicked is really showing. It is
        // retried as a whole, since rows that are still being laid out can move the link away
        // again after a scroll.
        auto shown = [&] {
            AppTest::Part<QScrollArea>(*facts, "layoutFontFactsBody")->ensureWidgetVisible(link);
            return link->visibleRegion().contains(at);
        };
        QTRY_VERIFY(shown());
        QTest::mouseMove(link, at);
        QTest::mouseClick(link, Qt::LeftButton, {}, at);
    }
    // Compared without waiting, so the address must have been handed over by the time the click or
    // key press returns.
    QCOMPARE(sink.Opened, QList<QUrl> {QUrl(url)});
    // The notice is for failures; an address that was taken must not bring it up.
    QVERIFY(!AppTest::Part<Glyphmere::BrowserNotice>(*facts, "rectNoBrowser")->isVisible());

    // A face without the entry: the row is gone, and no longer a stop.
    facts->SetFont(Font(QStringLiteral("Facts Colour")), Tovi::TTextSettings());
    QTRY_VERIFY(AppTest::Part<QLabel>(*facts, "lblFactVariable")->isVisibleTo(facts));
    QVERIFY(!link->isVisibleTo(facts));
    QCOMPARE(link->focusPolicy(), Qt::NoFocus);
}

// Follows a link when no program can open it and checks the notice that appears in the section.
void TestDetailFacts::linkWithoutBrowser()
{
    // The path does not exist, so starting it fails whatever browsers the machine has. It must be
    // set before the key press below.
    Tovi::setUrlOpener(QStringLiteral("/nonexistent/glyphmere-test-opener"));
    // The opener is not tied to a window, so a new main window would not reset it. The guard
    // clears it even when a check fails, so that later tests are not left with the broken path.
    const auto restore = qScopeGuard([] { Tovi::setUrlOpener({}); });
    TfrmDetailDialog *dialog = Open(*w, Font(QStringLiteral("Facts Rich")));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(AppTest::Part<QLabel>(*facts, "lblFactLicenceUrl")->isVisibleTo(facts));
    // Hidden beforehand, so its appearance further down can only come from following the link.
    QVERIFY(!AppTest::Part<Glyphmere::BrowserNotice>(*facts, "rectNoBrowser")->isVisible());
    dialog->activateWindow();
    AppTest::Part<QLabel>(*facts, "lblFactLicenceUrl")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(AppTest::Part<QLabel>(*facts, "lblFactLicenceUrl"), Qt::Key_Return);
    // Said in the window, with the address to copy; no dialog.
    QVERIFY(AppTest::Part<Glyphmere::BrowserNotice>(*facts, "rectNoBrowser")->isVisible());
    QCOMPARE(AppTest::Part<QLabel>(*facts, "lblNoBrowser")->text(),
             Ui("No web browser found", u"Web ブラウザが見つかりません"));
    QCOMPARE(AppTest::Part<QLineEdit>(*facts, "edtNoBrowserAddress")->text(),
             QStringLiteral("https://openfontlicense.org"));
    // The address field takes the focus, so the text can be copied from the keyboard straight
    // away.
    QVERIFY(AppTest::Part<QLineEdit>(*facts, "edtNoBrowserAddress")->hasFocus());
    QVERIFY(!QApplication::activeModalWidget());
    // The notice takes up room as well, so the editor may be smaller here than the 100 pixels
    // asked for in sitsUnderTheTitle(), but it must stay usable.
    QVERIFY(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->geometry().height() > 60);
}

// The moc output included below is needed because the Q_OBJECT classes are declared in this source
// file and not in a header. Without it their meta-object code would be missing when linking.
GLYPHMERE_APP_TEST_MAIN(TestDetailFacts)
#include "tst_detailfacts.moc"
