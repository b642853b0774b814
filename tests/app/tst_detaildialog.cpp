// The detail window: layout and names, the character-code input, the editor
// (typing, pasting, wrapping, huge texts), owner and closing rules. Over 400
// lines because every case opens the same window from the same row.
#include "DetailStyleChooser.h"
#include "FontFactsPanel.h"
#include "Part.h"
#include "uDetailDialog.h"
#include "uMain.h"

#include "CircleButton.h"
#include "Lang.h"
#include "StyleBook.h"
#include "Tovi.FontList.Default.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "Tovi.LimitSize.Platform.h"
#include "Tovi.LimitSize.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

using Glyphmere::TfrmDetailDialog;

// Each case opens its windows through Open, on an owner that init makes anew and cleanup deletes,
// so windows left open by a case go with it. The font list, by contrast, is set up once for the
// whole run. Input goes through real key and mouse events, so the window's own filtering and focus
// rules are part of what is tested.
class TestDetailDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layoutAndNames();
    void charCode_data();
    void charCode();
    void enterRepeatsAndArrowButton();
    void surrogateHalves();
    void selectionIsNotReplaced();
    void typingFilter_data();
    void typingFilter();
    void pasteIsNotFiltered();
    void typedWithModifiers_data();
    void typedWithModifiers();
    void longPaste_data();
    void longPaste();
    void minimumSize();
    void wrapsAlthoughRowDoesNot();
    void title_data();
    void title();
    void textSettings();
    void caretAtEnd_data();
    void caretAtEnd();
    void backColorPerWindow();
    void closeKeys_data();
    void closeKeys();
    void closeButtonFrees();
    void ownerDeletionTakesWindows();
    void mainWindowAsOwner();
    void japaneseCaptions();
    void refusedCodeSaysWhy_data();
    void refusedCodeSaysWhy();
    void megabyteText();
    void longUnbrokenText_data();
    void longUnbrokenText();
    void wrappedEditorNeverScrollsSideways_data();
    void wrappedEditorNeverScrollsSideways();

private:
    // The defaults give a short sample, no font property and therefore no title, and m_owner as
    // the parent; a case passes just what it is about.
    TfrmDetailDialog *Open(const QString &text = QStringLiteral("xy"),
                           Tovi::TFontProperty *fontProperty = nullptr,
                           const Tovi::TTextSettings &settings = Settings(),
                           QRgb backColor = 0xFF204060, QWidget *owner = nullptr);
    static Tovi::TTextSettings Settings();
    // With paste set the code travels through the clipboard, which gets round the filter that
    // drops typed characters other than hex digits.
    static void enterCode(TfrmDetailDialog *dialog, const QString &code, bool paste = false);
    static void clearCode(TfrmDetailDialog *dialog);
    static QRgb backPixel(TfrmDetailDialog *dialog);

    // Parent of the style book and of the windows opened without another owner. It is null between
    // tests and after a case has deleted it itself.
    QWidget *m_owner = nullptr;
    // A child of m_owner and deleted by it; this pointer must not be deleted on its own.
    Tovi::TStyleBook *m_book = nullptr;
};

// The factories are registered ahead of initializeFontList; keep that order when adding a step.
void TestDetailDialog::initTestCase()
{
    Tovi::registerLimitSizeFactory();
    Tovi::registerFontListFactory();
    Tovi::initializeFontList();
}

void TestDetailDialog::cleanupTestCase()
{
    // Loads are stopped before the list is finalised, so that none is still under way while the
    // list is taken down.
    Tovi::stopLoads();
    Tovi::finalizeFontList();
}

void TestDetailDialog::init()
{
    m_owner = new QWidget;
    m_owner->resize(1000, 700);
    m_book = new Tovi::TStyleBook(m_owner);
    m_book->setObjectName(QStringLiteral("styleDark"));
    // The owner is styled before any window is opened on it. It is never shown itself; the detail
    // windows are windows of their own.
    m_book->ApplyTo(m_owner);
}

void TestDetailDialog::cleanup()
{
    // Takes the book and any windows still open along as children. After a case that deleted the
    // owner the pointer is null, and deleting null does nothing.
    delete m_owner;
    m_owner = nullptr;
    m_book = nullptr;
}

// Word wrap is not set here and keeps its default; cases that depend on it set it on their own
// copy.
Tovi::TTextSettings TestDetailDialog::Settings()
{
    Tovi::TTextSettings settings;
    settings.Family = QStringLiteral("Glyphtest Sans");
    settings.Size = 24;
    settings.FontColor = 0xFFFFFFFF;
    return settings;
}

TfrmDetailDialog *TestDetailDialog::Open(const QString &text, Tovi::TFontProperty *fontProperty,
                                         const Tovi::TTextSettings &settings, QRgb backColor,
                                         QWidget *owner)
{
    QWidget *parent = owner ? owner : m_owner;
    // Nothing is taken from this call; the window is found afterwards among the parent's children.
    TfrmDetailDialog::New(parent, text, fontProperty, settings, backColor);
    // Direct children only, so that windows belonging to something deeper are not picked up. Qt
    // appends a new child at the end, which makes the last one the newest, also when a case opens
    // several.
    const auto windows = parent->findChildren<TfrmDetailDialog *>(Qt::FindDirectChildrenOnly);
    // Null means that no window was opened; several cases check for it before going on.
    return windows.isEmpty() ? nullptr : windows.last();
}

// Uses the keys a user would press, select all and then Delete, so it also relies on the edit
// letting these through its filter. On an empty edit it changes nothing.
void TestDetailDialog::clearCode(TfrmDetailDialog *dialog)
{
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_A,
                    Qt::ControlModifier);
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Delete);
}

void TestDetailDialog::enterCode(TfrmDetailDialog *dialog, const QString &code, bool paste)
{
    // Clearing first keeps an earlier code from being joined to the new one: 41 followed by 42
    // would otherwise be read as 4142.
    clearCode(dialog);
    if (paste) {
        QApplication::clipboard()->setText(code);
        QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_V,
                        Qt::ControlModifier);
    } else {
        QTest::keyClicks(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), code);
    }
    // Return is pressed in the edit itself, even for an empty code, since that case has to be
    // harmless as well.
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Return);
}

QRgb TestDetailDialog::backPixel(TfrmDetailDialog *dialog)
{
    QPlainTextEdit *memo = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail");
    // A rendered picture shows the colour that is really painted, which a palette value would not
    // prove when a style sheet is in force.
    const QImage image = memo->grab().toImage();
    // Well inside the frame and below the short sample.
    return image.pixel(image.width() / 2, image.height() - 8);
}

void TestDetailDialog::layoutAndNames()
{
    TfrmDetailDialog *dialog = Open();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->parentWidget(), m_owner);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Font detail"));
    QCOMPARE(dialog->size(), QSize(640, 480));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));

    // Looks a widget up by its object name alone, whatever its class. The comparisons below show
    // that the name leads to the same widget as the typed lookup does.
    const auto named = [dialog](const char *name) {
        return dialog->findChild<QWidget *>(QString::fromLatin1(name));
    };
    QCOMPARE(named("lblFontName"), AppTest::Part<QLabel>(*dialog, "lblFontName"));
    QCOMPARE(named("memoDetail"), AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"));
    QCOMPARE(named("layoutBottom"), AppTest::Part<QWidget>(*dialog, "layoutBottom"));
    QCOMPARE(named("Label1"), AppTest::Part<QLabel>(*dialog, "Label1"));
    QCOMPARE(named("edtInputUnicode"), AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"));
    QCOMPARE(named("btnInputUnicode"),
             AppTest::Part<Tovi::CircleButton>(*dialog, "btnInputUnicode"));
    QCOMPARE(named("Path1"), AppTest::Part<QWidget>(*dialog, "Path1"));
    QCOMPARE(named("btnDetailClose"), AppTest::Part<QPushButton>(*dialog, "btnDetailClose"));
    QCOMPARE(named("Layout1"), AppTest::Part<QWidget>(*dialog, "Layout1"));
    QCOMPARE(named("SizeGrip1"), AppTest::Part<QSizeGrip>(*dialog, "SizeGrip1"));

    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->geometry(), QRect(0, 0, 640, 41));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->font().pixelSize(), 20);
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // The closed facts section sits between the title and the editor.
    const QRect facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts")
                            ->geometry();
    QCOMPARE(facts.top(), 41);
    QVERIFY(facts.height() > 0 && facts.height() <= 30);
    // The editor's corner is mapped to the window, as its own geometry is relative to its parent.
    // It keeps 4 pixels on each side, 640 - 8 = 632. With a facts section 30 high it would start
    // at 71 and be 480 - 41 - 30 - 50 = 359 high.
    QCOMPARE(
        QRect(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->mapTo(dialog, QPoint(0, 0)),
              AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->size()),
        QRect(4, 41 + facts.height(), 632, 480 - 41 - facts.height() - 50));
    // The bar is 50 high and sits at the bottom edge: 480 - 50 = 430.
    QCOMPARE(AppTest::Part<QWidget>(*dialog, "layoutBottom")->geometry(), QRect(0, 430, 640, 50));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "Label1")->geometry(), QRect(8, 18, 73, 15));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "Label1")->text(), QStringLiteral("Char code"));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "Label1")->font().pixelSize(), 14);
    // The edit and its button move right only by what the caption needs
    // not to run under the edit.
    const int caption = QFontMetrics(AppTest::Part<QLabel>(*dialog, "Label1")->font())
                            .horizontalAdvance(AppTest::Part<QLabel>(*dialog, "Label1")->text());
    // The caption starts at 8 and the edit normally at 76. A caption 60 wide ends at 68, which
    // gives no shift; one 75 wide ends at 83, so edit and button both move right by 7.
    const int shift = std::max(0, 8 + caption - 76);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->geometry(),
             QRect(76 + shift, 16, 69, 22));
    QCOMPARE(AppTest::Part<Tovi::CircleButton>(*dialog, "btnInputUnicode")->geometry(),
             QRect(148 + shift, 16, 22, 22));
    QCOMPARE(Tovi::styleLookup(AppTest::Part<Tovi::CircleButton>(*dialog, "btnInputUnicode")),
             QStringLiteral("transparentcirclebuttonstyle"));
    // The arrow is a child of the button, 2 pixels in from each side of its 22, which leaves 18.
    QCOMPARE(AppTest::Part<QWidget>(*dialog, "Path1")->parentWidget(),
             AppTest::Part<Tovi::CircleButton>(*dialog, "btnInputUnicode"));
    QCOMPARE(AppTest::Part<QWidget>(*dialog, "Path1")->geometry(), QRect(2, 2, 18, 18));
    // Clicks on the arrow must fall through to the button; otherwise the middle of the button
    // would not respond.
    QVERIFY(
        AppTest::Part<QWidget>(*dialog, "Path1")->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnDetailClose")->text(),
             QStringLiteral("&Close"));
    // Centred both ways: (640 - 114) / 2 = 263 from the left, and 12 above and below the height of
    // 26 in a bar of 50.
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnDetailClose")->geometry(),
             QRect((640 - 114) / 2, 12, 114, 26));
    QVERIFY(AppTest::Part<QPushButton>(*dialog, "btnDetailClose")->isDefault());
    QCOMPARE(AppTest::Part<QWidget>(*dialog, "Layout1")->geometry(), QRect(640 - 24, 0, 24, 50));
    QCOMPARE(AppTest::Part<QSizeGrip>(*dialog, "SizeGrip1")->parentWidget(),
             AppTest::Part<QWidget>(*dialog, "Layout1"));
    // The grip fills the lower end of its 24 by 50 holder, 26 + 24 = 50, and so touches the
    // window's corner.
    QCOMPARE(AppTest::Part<QSizeGrip>(*dialog, "SizeGrip1")->geometry(), QRect(0, 26, 24, 24));

    // The bar follows the window's width.
    dialog->resize(900, 600);
    // Lets posted layout requests run, so that the geometries read next are those for the new
    // width.
    QCoreApplication::processEvents();
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnDetailClose")->geometry(),
             QRect((900 - 114) / 2, 12, 114, 26));
    QCOMPARE(AppTest::Part<QWidget>(*dialog, "Layout1")->geometry(), QRect(900 - 24, 0, 24, 50));

    // Only the editor, the code edit, its insert button, the close button,
    // the named styles, the facts section's switch and the glyph map's
    // toggle take the focus,
    // in that order; the editor has it.
    QCOMPARE(dialog->focusWidget(), AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"));
    const QList<QWidget *> noFocus {
        AppTest::Part<QLabel>(*dialog, "lblFontName"),
        AppTest::Part<QWidget>(*dialog, "layoutBottom"), AppTest::Part<QLabel>(*dialog, "Label1"),
        AppTest::Part<QWidget>(*dialog, "Layout1"), AppTest::Part<QSizeGrip>(*dialog, "SizeGrip1")};
    // Tests the Tab bit of the policy only; a widget that took the focus by click alone would
    // pass.
    for (QWidget *control : noFocus)
        QVERIFY2(!(control->focusPolicy() & Qt::TabFocus), qPrintable(control->objectName()));
    QList<QWidget *> chain;
    // Qt's focus chain is a ring that also holds widgets which cannot take the focus. The walk
    // starts after the editor, ends on coming back to it and keeps only visible widgets that Tab
    // reaches.
    for (QWidget *w = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->nextInFocusChain();
         w != AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog))
            chain << w;
    }
    QList<QWidget *> expected {AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"),
                               AppTest::Part<Tovi::CircleButton>(*dialog, "btnInputUnicode"),
                               AppTest::Part<QPushButton>(*dialog, "btnDetailClose")};
    // Shown for a font with named styles.
    if (AppTest::Part<Glyphmere::DetailStyleChooser>(*dialog, "layoutDetailStyle")
            ->isVisibleTo(dialog))
        expected << AppTest::Part<QComboBox>(*dialog, "cmbbxDetailStyle");
    // These come last, so the style box, when there is one, stands between the close button and
    // the facts switch.
    expected << AppTest::Part<QToolButton>(*dialog, "btnFontFacts")
             << AppTest::Part<QPushButton>(*dialog, "btnGlyphMap");
    QCOMPARE(chain, expected);
}

void TestDetailDialog::charCode_data()
{
    QTest::addColumn<QString>("code");
    // Pasting is needed for texts such as 4G or 0x41, whose odd characters would be dropped if
    // they were typed.
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("41") << "41" << false << "A";
    QTest::newRow("lower case") << "abcd" << false << QString(QChar(0xABCD));
    QTest::newRow("3042") << "3042" << false << QString(QChar(0x3042));
    // The last code that fits one UTF-16 unit; the next row is the first that needs a surrogate
    // pair.
    QTest::newRow("FFFF") << "FFFF" << false << QString(QChar(0xFFFF));
    QTest::newRow("10000") << "10000" << false << QString::fromUcs4(U"\U00010000", 1);
    QTest::newRow("1F600") << "1F600" << false << QString::fromUcs4(U"\U0001F600", 1);
    // Cut to 16 bits this code would be 0041, the letter A; the whole value must be used.
    QTest::newRow("10041, not A") << "10041" << false << QString::fromUcs4(U"\U00010041", 1);
    QTest::newRow("10FFFF") << "10FFFF" << false << QString::fromUcs4(U"\U0010FFFF", 1);
    // One past the highest code point, 10FFFF, so nothing goes in.
    QTest::newRow("110000") << "110000" << false << "";
    // Leading zeros do not count towards the size of a code, even where there are more than eight
    // digits.
    QTest::newRow("nine digits, leading zeros") << "000000041" << false << "A";
    QTest::newRow("leading zeros, above FFFF")
        << "0001F600" << false << QString::fromUcs4(U"\U0001F600", 1);
    // Tab and line feed are the control characters that do go in; carriage return, further down,
    // does not.
    QTest::newRow("9, tab") << "9" << false << "\t";
    QTest::newRow("a, line feed") << "a" << false << "\n";
    QTest::newRow("20, space") << "20" << false << " ";
    // Control characters go in as nothing, as a code beyond 10FFFF does.
    QTest::newRow("0") << "0" << false << "";
    QTest::newRow("12") << "12" << false << "";
    QTest::newRow("d, carriage return") << "d" << false << "";
    QTest::newRow("1B, escape") << "1B" << false << "";
    // The controls do not end at 1F: 7F and the range up to 9F are refused too.
    QTest::newRow("7F") << "7F" << false << "";
    QTest::newRow("85") << "85" << false << "";
    QTest::newRow("9F") << "9F" << false << "";
    QTest::newRow("pasted 0012") << "0012" << true << "";
    QTest::newRow("7FFFFFFF") << "7FFFFFFF" << false << "";
    QTest::newRow("empty") << "" << false << "";
    // Needs 33 bits; cut to 32 it would become 0. The two rows below would turn negative in a
    // signed 32-bit number.
    QTest::newRow("over 32 bits") << "100000000" << false << "";
    QTest::newRow("80000000") << "80000000" << false << "";
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << false << "";
    // A single wrong character refuses the whole code; the valid 4 in front is not used on its
    // own.
    QTest::newRow("pasted non-hex") << "4G" << true << "";
    QTest::newRow("pasted space") << " 41" << true << "";
    QTest::newRow("pasted 0x") << "0x41" << true << "";
    QTest::newRow("pasted hex") << "42" << true << "B";
}

void TestDetailDialog::charCode()
{
    QFETCH(QString, code);
    QFETCH(bool, paste);
    QFETCH(QString, inserted);

    TfrmDetailDialog *dialog = Open(QStringLiteral("xy"));
    QVERIFY(dialog);
    // The caret starts behind the sample, which the expected text and position below rely on.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(), 2);

    enterCode(dialog, code, paste);
    // The code stays in the edit after Enter, whether it was accepted or not.
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(), code);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy") + inserted);
    // Positions count UTF-16 units: A moves the caret from 2 to 3, while 1F600 takes two units and
    // moves it to 4.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(),
             2 + inserted.size());
    // Nothing inserted leaves nothing to undo.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->document()->isUndoAvailable(),
             !inserted.isEmpty());
    // Enter in the code edit never reaches the close button.
    QVERIFY(dialog->isVisible());
}

void TestDetailDialog::enterRepeatsAndArrowButton()
{
    TfrmDetailDialog *dialog = Open(QString());
    enterCode(dialog, QStringLiteral("41"));
    // The keypad's Enter is a key of its own in Qt, apart from Return. As the code is still in the
    // edit, pressing it inserts the same character again.
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Enter,
                    Qt::KeypadModifier);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("AA"));
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(), 2);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(), QStringLiteral("41"));

    // The button takes the same path as Enter, so a third A follows and the caret moves to 3.
    QTest::mouseClick(AppTest::Part<Tovi::CircleButton>(*dialog, "btnInputUnicode"),
                      Qt::LeftButton);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("AAA"));
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(), 3);

    QVERIFY(dialog->isVisible());

    // An insertion is undone like typing; the sample itself stays.
    TfrmDetailDialog *other = Open(QStringLiteral("xy"));
    enterCode(other, QStringLiteral("3042"));
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*other, "memoDetail")->toPlainText(),
             QStringLiteral(u"xyあ"));
    // One undo removes the inserted character and no more, so the sample the window was opened
    // with remains.
    QTest::keyClick(AppTest::Part<QPlainTextEdit>(*other, "memoDetail"), Qt::Key_Z,
                    Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*other, "memoDetail")->toPlainText(),
             QStringLiteral("xy"));
}

// Two codes entered one after the other can build a character beyond FFFF: D83D and DE00 are the
// high and low halves of U+1F600.
void TestDetailDialog::surrogateHalves()
{
    TfrmDetailDialog *dialog = Open(QString());
    // A lone half is kept as it is, neither refused nor replaced; otherwise the second half would
    // have nothing to join.
    enterCode(dialog, QStringLiteral("D83D"));
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QString(QChar(0xD83D)));
    enterCode(dialog, QStringLiteral("DE00"));
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QString::fromUtf16(u"\U0001F600"));
    // The pair shows as one character but is two units, hence 2.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(), 2);
}

void TestDetailDialog::selectionIsNotReplaced()
{
    TfrmDetailDialog *dialog = Open(QStringLiteral("hello"));
    QPlainTextEdit *memo = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail");
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Right);
    // From position 1 the selection grows to 3 and covers "el".
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("el"));

    enterCode(dialog, QStringLiteral("41"));
    // The character goes in at the start of the selection, position 1, and the selected letters
    // stay. The caret ends behind it at 2 with nothing selected.
    QCOMPARE(memo->toPlainText(), QStringLiteral("hAello"));
    QCOMPARE(memo->textCursor().position(), 2);
    QVERIFY(!memo->textCursor().hasSelection());

    // A selection made backwards starts at its other end.
    QTest::keyClick(memo, Qt::Key_End);
    // The caret moves from 6 back to 4, so the anchor is at the end. The insertion must use the
    // smaller position, 4, which gives "hAel" + "B" + "lo" and a caret at 5.
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    enterCode(dialog, QStringLiteral("42"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("hAelBlo"));
    QCOMPARE(memo->textCursor().position(), 5);
}

void TestDetailDialog::typingFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // G is the first letter past the hex digits, so it marks the edge of the filter.
    QTest::newRow("beyond F") << "xyzG"
                              << "";
    QTest::newRow("hex digits") << "aF09"
                                << "aF09";
    // Dropped characters leave the others alone and in order: x, the blank, g and H vanish, and 1,
    // 2 and 3 remain.
    QTest::newRow("mixed") << "1x2 g3H"
                           << "123";
    QTest::newRow("punctuation") << "$-+#."
                                 << "";
}

void TestDetailDialog::typingFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    TfrmDetailDialog *dialog = Open();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), typed);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(), kept);

    // Editing keys still work.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), QStringLiteral("12"));
    // With 12 typed behind the kept text, Left puts the caret between the two digits and Backspace
    // removes the 1, so the 2 stays.
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Left);
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Backspace);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(),
             kept + QStringLiteral("2"));
    // Typing alone does not touch the editor; a code needs Enter or the button.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy"));
}

// The filter works on typed keys. Pasted text is shown as it came, and its validity is judged when
// Enter is pressed, where it inserts nothing.
void TestDetailDialog::pasteIsNotFiltered()
{
    TfrmDetailDialog *dialog = Open();
    QApplication::clipboard()->setText(QStringLiteral("zz 9"));
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_V,
                    Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(), QStringLiteral("zz 9"));
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Return);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy"));
}

// Each row presses one key after a 4. Characters other than hex digits must be dropped whatever
// modifier is held, while b and the keypad's 7 still go in.
void TestDetailDialog::typedWithModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("kept");

    QTest::newRow("Alt+g") << int(Qt::Key_G) << int(Qt::AltModifier) << "4";
    QTest::newRow("Meta+q") << int(Qt::Key_Q) << int(Qt::MetaModifier) << "4";
    // Some platforms report AltGr as Ctrl+Alt, so this combination can produce text and must not
    // be taken for a plain shortcut.
    QTest::newRow("Ctrl+Alt+z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::AltModifier)
                                << "4";
    QTest::newRow("Shift+z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << "4";
    QTest::newRow("Alt+b") << int(Qt::Key_B) << int(Qt::AltModifier) << "4b";
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "47";
}

void TestDetailDialog::typedWithModifiers()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, kept);

    TfrmDetailDialog *dialog = Open();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), QStringLiteral("4"));
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key(key),
                    Qt::KeyboardModifiers(modifiers));
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(), kept);
    // Shortcuts still work.
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_A,
                    Qt::ControlModifier);
    // Select all has to get past the filter although A with Ctrl is also a key of a hex digit; the
    // selection then covers the whole text.
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->selectedText(), kept);
}

void TestDetailDialog::longPaste_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("inserted");

    // The zeros may be shortened, but the digits at the end must survive: simply keeping the first
    // characters would leave nothing but zeros.
    QTest::newRow("a million zeros, then 41")
        << QString(1000000, u'0') + QStringLiteral("41") << "A";
    // 12 zeros and 4 digits make exactly 16 characters, the most the edit holds.
    QTest::newRow("zeros to the limit, then 3042")
        << QString(12, u'0') + QStringLiteral("3042") << QString(QChar(0x3042));
    // Nine digits that are all significant: they fit the edit, but the value lies far beyond
    // 10FFFF.
    QTest::newRow("nine digits") << "123456789"
                                 << "";
    QTest::newRow("thirty digits") << QStringLiteral("1").repeated(30) << "";
    // The bad letter stands at the very end, behind far more text than the edit can hold; nothing
    // may be inserted.
    QTest::newRow("a million zeros, then z") << QString(1000000, u'0') + QStringLiteral("z") << "";
    QTest::newRow("a million letters") << QString(1000000, u'g') << "";
}

void TestDetailDialog::longPaste()
{
    QFETCH(QString, pasted);
    QFETCH(QString, inserted);

    TfrmDetailDialog *dialog = Open();
    enterCode(dialog, pasted, true);
    // Just the length is checked here; how the edit shortens a long paste is left open as long as
    // the result below is right.
    QVERIFY(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text().size() <= 16);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy") + inserted);

    // Typing stops at the limit, too.
    clearCode(dialog);
    // Of 40 typed zeros 16 remain; further keys have no effect.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), QString(40, u'0'));
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->text(), QString(16, u'0'));
}

void TestDetailDialog::minimumSize()
{
    TfrmDetailDialog *dialog = Open();
    QCOMPARE(dialog->minimumSize(), QSize(480, 240));
    // QWIDGETSIZE_MAX is Qt's value for no upper limit.
    QCOMPARE(dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    dialog->resize(200, 100);
    // A request below the minimum is raised in both directions instead of being ignored.
    QCOMPARE(dialog->size(), QSize(480, 240));
    dialog->resize(2000, 1500);
    QCOMPARE(dialog->size(), QSize(2000, 1500));
}

// The row's setting for wrapping does not apply in this window: it is given as false and must come
// out as true, both in the editor and in the settings the window reports.
void TestDetailDialog::wrapsAlthoughRowDoesNot()
{
    Tovi::TTextSettings settings = Settings();
    settings.WordWrap = false;
    // 480 characters with blanks and no line break, so every line beyond the first comes from
    // wrapping.
    const QString line = QStringLiteral("wrap me ").repeated(60);
    TfrmDetailDialog *dialog = Open(line, nullptr, settings);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->lineWrapMode(),
             QPlainTextEdit::WidgetWidth);
    QVERIFY(dialog->memoTextSettings().WordWrap);
    // Painting forces the text to be laid out; before that the block's layout might not have any
    // lines to count.
    dialog->grab();
    QTextLayout *layout =
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->document()->firstBlock().layout();
    QVERIFY(layout);
    QVERIFY(layout->lineCount() > 1);
}

// Rows for what goes into the title: names, the two flags with their labels, characters that look
// like markup, and length.
void TestDetailDialog::title_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("realName");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<bool>("japanese");

    QTest::newRow("plain") << "Glyphtest Sans"
                           << "Glyphtest Sans" << false << false;
    // Display name and real name differ and both flags are set, so the title has more to show than
    // a single name.
    QTest::newRow("labels") << QStringLiteral(u"グリフテストゴシック") << "Glyphtest Gothic" << true
                            << true;
    QTest::newRow("markup stays text") << "<b>Bold</b> & Co"
                                       << "<b>Bold</b> & Co" << false << false;
    // 10 characters plus 8 times 33 make 274, much more than a title 640 wide can show at 20
    // pixels.
    const QString longName = QStringLiteral("Glyphtest ")
        + QStringLiteral("Extraordinarily Long Family Name ").repeated(8);
    QTest::newRow("long name") << longName << longName << false << false;
}

void TestDetailDialog::title()
{
    QFETCH(QString, displayName);
    QFETCH(QString, realName);
    QFETCH(bool, mono);
    QFETCH(bool, japanese);

    Tovi::TFontProperty property(displayName, realName, mono, japanese, QStringLiteral("monospace"),
                                 QStringLiteral("Japanese available"));
    TfrmDetailDialog *dialog = Open(QStringLiteral("xy"), &property);
    // Compared with the property's own text, so the test does not fix how names and labels are put
    // together.
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->text(), property.ToString());
    // Plain text mode keeps <b> and & as characters; a label that detects rich text would show the
    // first as formatting.
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->textFormat(), Qt::PlainText);
    // However long the name, the window keeps its size.
    dialog->grab();
    QCOMPARE(dialog->size(), QSize(640, 480));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->width(), 640);

    // The title is set once: later changes of the property do not reach it.
    const QString before = AppTest::Part<QLabel>(*dialog, "lblFontName")->text();
    property.setJapaneseStr(QStringLiteral("changed"));
    property.setMonospaceStr(QStringLiteral("changed"));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFontName")->text(), before);

    // Without a font property the window still opens and its title is empty.
    TfrmDetailDialog *untitled = Open(QStringLiteral("xy"), nullptr);
    QVERIFY(untitled != dialog);
    QCOMPARE(AppTest::Part<QLabel>(*untitled, "lblFontName")->text(), QString());
}

// Sets values that are easy to tell apart and looks for each of them in the editor, then in the
// settings the window reports.
void TestDetailDialog::textSettings()
{
    Tovi::TTextSettings settings;
    settings.Family = QStringLiteral("Glyphtest Gothic");
    settings.Size = 37;
    settings.Bold = true;
    settings.Italic = true;
    settings.Underline = true;
    settings.FontColor = 0xFF12AB34;
    settings.HorzAlign = Qt::AlignRight;
    TfrmDetailDialog *dialog = Open(QStringLiteral(u"あいう"), nullptr, settings);
    QPlainTextEdit *memo = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail");
    // A style sheet changes font and palette when the widget is polished, so this has to come
    // before they are read.
    memo->ensurePolished();

    QCOMPARE(memo->font().family(), QStringLiteral("Glyphtest Gothic"));
    QCOMPARE(memo->font().pixelSize(), 37);
    QVERIFY(memo->font().bold());
    QVERIFY(memo->font().italic());
    QVERIFY(memo->font().underline());
    // Strikeout was not asked for, which shows that the styles are applied one by one.
    QVERIFY(!memo->font().strikeOut());
    QCOMPARE(memo->palette().color(QPalette::Text), QColor::fromRgba(0xFF12AB34));
    QCOMPARE(memo->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(memo->toPlainText(), QStringLiteral(u"あいう"));
    QCOMPARE(memo->textCursor().position(), 3);

    // Wrapping is the single field allowed to differ from what was passed in.
    Tovi::TTextSettings expected = settings;
    expected.WordWrap = true;
    QVERIFY(dialog->memoTextSettings() == expected);
}

void TestDetailDialog::caretAtEnd_data()
{
    QTest::addColumn<QString>("text");
    // Counted in UTF-16 units, as the editor's cursor does: a and a surrogate pair make 3.
    QTest::addColumn<int>("caret");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("plain") << "xy" << 2;
    QTest::newRow("pair") << QString::fromUtf16(u"a\U0001F600") << 3;
    QTest::newRow("two lines") << "a\nb" << 3;
    // The two units of a Windows line break make one.
    QTest::newRow("CR LF") << "a\r\nb" << 3;
}

void TestDetailDialog::caretAtEnd()
{
    QFETCH(QString, text);
    QFETCH(int, caret);

    TfrmDetailDialog *dialog = Open(text);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(), caret);
    QVERIFY(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().atEnd());
}

// Two windows open at once must each keep their own colour, so it cannot live in the style they
// share.
void TestDetailDialog::backColorPerWindow()
{
    TfrmDetailDialog *first = Open(QStringLiteral("a"), nullptr, Settings(), 0xFF204060);
    TfrmDetailDialog *second = Open(QStringLiteral("b"), nullptr, Settings(), 0xFF603020);
    QVERIFY(first && second && first != second);
    // The window reports the colour it was given; the pixels below show that it is also painted.
    QCOMPARE(first->BackColor(), 0xFF204060u);
    QCOMPARE(backPixel(first), QRgb(0xFF204060));
    QCOMPARE(backPixel(second), QRgb(0xFF603020));

    // A fresh look for the window leaves the editor's colour in place.
    m_book->ApplyTo(first);
    // Both are checked again, since restyling the first window must not reach the second either.
    QCOMPARE(backPixel(first), QRgb(0xFF204060));
    QCOMPARE(backPixel(second), QRgb(0xFF603020));

    // Without a style book the colour is still painted.
    QWidget bare;
    // The owner is a local widget without a book, so this window is deleted with it when the
    // function ends, not by cleanup.
    TfrmDetailDialog *plain = Open(QStringLiteral("c"), nullptr, Settings(), 0xFF0A0B0C, &bare);
    QVERIFY(plain);
    QCOMPARE(backPixel(plain), QRgb(0xFF0A0B0C));
}

void TestDetailDialog::closeKeys_data()
{
    // An object name, looked up by findChild, so widgets of different classes can share one
    // column.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Esc in editor") << "memoDetail" << int(Qt::Key_Escape) << true;
    QTest::newRow("Esc in code edit") << "edtInputUnicode" << int(Qt::Key_Escape) << true;
    QTest::newRow("Esc on close button") << "btnDetailClose" << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter in editor") << "memoDetail" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in code edit") << "edtInputUnicode" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on close button") << "btnDetailClose" << int(Qt::Key_Return) << true;
    // A label does nothing with Enter, so the key goes up to the dialog, which presses its default
    // button, the close button.
    QTest::newRow("Enter on title") << "lblFontName" << int(Qt::Key_Return) << true;
}

void TestDetailDialog::closeKeys()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(bool, closes);

    // A guarded pointer becomes null when the window is deleted, which is how the test tells
    // closing from merely hiding.
    QPointer<TfrmDetailDialog> dialog = Open(QStringLiteral("xy"));
    QWidget *widget = dialog->findChild<QWidget *>(target);
    QVERIFY(widget);
    QTest::keyClick(widget, Qt::Key(key));
    // Closing only queues the deletion, and no event loop runs here to carry it out. Without this
    // line the window would still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (closes) {
        QVERIFY(dialog.isNull());
    } else {
        QVERIFY(!dialog.isNull());
        QVERIFY(dialog->isVisible());
    }
    // Enter in the editor is a new line; in the code edit it inserts nothing
    // here, as the edit is empty.
    if (!closes && target == QLatin1String("memoDetail"))
        QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
                 QStringLiteral("xy\n"));
    if (!closes && target == QLatin1String("edtInputUnicode"))
        QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
                 QStringLiteral("xy"));
}

void TestDetailDialog::closeButtonFrees()
{
    QPointer<TfrmDetailDialog> dialog = Open();
    // The size limiter is found among the window's children and must vanish with it, which the
    // second guarded pointer shows.
    QPointer<QObject> limiter = dialog->findChild<Tovi::TLimitSize *>();
    QVERIFY(limiter);
    QTest::mouseClick(AppTest::Part<QPushButton>(*dialog, "btnDetailClose"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    QVERIFY(limiter.isNull());
}

void TestDetailDialog::ownerDeletionTakesWindows()
{
    QPointer<TfrmDetailDialog> first = Open(QStringLiteral("one"));
    QPointer<TfrmDetailDialog> second = Open(QStringLiteral("two"));
    QVERIFY(first && second);
    // A closed one already queued for deletion goes too.
    QPointer<TfrmDetailDialog> closed = Open(QStringLiteral("three"));
    // Closed but not yet deleted: its deferred deletion is still in the queue when the owner goes.
    closed->close();
    delete m_owner;
    // Keeps cleanup from deleting the owner a second time. The style book went with it, and
    // cleanup resets that pointer.
    m_owner = nullptr;
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
    QVERIFY(closed.isNull());
    // Runs what is left in the queue, to show that the pending deletion of the closed window does
    // not strike an object already gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDetailDialog::mainWindowAsOwner()
{
    // Created on the heap because the case deletes it before its end. Windows opened on it are its
    // children, not those of m_owner.
    auto *main = new Glyphmere::TfrmMain;
    QPointer<TfrmDetailDialog> dialog = Open(QStringLiteral("sample"), nullptr, Settings(),
                                             0xFF336699, main);
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), main);
    // The window takes its look from the book of the main window that owns it, and still paints
    // its own back colour.
    QCOMPARE(dialog->styleSheet(), main->StyleBook()->StyleSheet());
    QCOMPARE(backPixel(dialog), QRgb(0xFF336699));
    QPointer<TfrmDetailDialog> other = Open(QStringLiteral("sample"), nullptr, Settings(),
                                            0xFF996633, main);
    QVERIFY(other && other != dialog);

    // Both windows are still open here and must be gone at once, without any event being
    // processed.
    delete main;
    QVERIFY(dialog.isNull());
    QVERIFY(other.isNull());
}

void TestDetailDialog::japaneseCaptions()
{
    // The language is chosen before the window is opened, so the captions are Japanese from the
    // start.
    Tovi::Lang lang;
    QVERIFY(lang.loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang")));
    lang.setLang(QStringLiteral("ja"));
    TfrmDetailDialog *dialog = Open();
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "Label1")->text(), QStringLiteral(u"文字コード"));
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnDetailClose")->text(),
             QStringLiteral(u"閉じる"));
    // The window title stays English under the Japanese table, unlike the captions.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Font detail"));
}

void TestDetailDialog::refusedCodeSaysWhy_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("inserted");
    // The text expected as the edit's tool tip after Enter: its normal help, or the reason why
    // nothing went in.
    QTest::addColumn<QString>("why");

    const QString en = QStringLiteral("en");
    const QString ja = QStringLiteral("ja");
    const QString help = QStringLiteral(
        "Hexadecimal code of a character; Enter inserts it at the caret");
    const QString helpJa = QStringLiteral(u"文字の 16 進コード。Enter でカーソル位置に挿入");
    QTest::newRow("41") << en << "41" << false << "A" << help;
    // An empty edit inserts nothing but is not an error either, so the help stays.
    QTest::newRow("empty") << en << "" << false << "" << help;
    // The message pads the code to four digits, 12 becoming U+0012, while a code beyond the range
    // is quoted as it was entered.
    QTest::newRow("12") << en << "12" << false << ""
                        << "U+0012 is a control character; it is not inserted";
    QTest::newRow("9F") << en << "9F" << false << ""
                        << "U+009F is a control character; it is not inserted";
    QTest::newRow("110000")
        << en << "110000" << false << ""
        << "110000 is beyond the last character code, 10FFFF; nothing is inserted";
    QTest::newRow("pasted 4G") << en << "4G" << true << ""
                               << "A code is hexadecimal digits only; nothing is inserted";
    QTest::newRow("ja 41") << ja << "41" << false << "A" << helpJa;
    QTest::newRow("ja 12") << ja << "12" << false << ""
                           << QStringLiteral(u"U+0012 は制御文字のため挿入しません");
    QTest::newRow("ja 110000")
        << ja << "110000" << false << ""
        << QStringLiteral(u"110000 は最後の文字コード 10FFFF を超えています。挿入しません");
    QTest::newRow("ja pasted 4G") << ja << "4G" << true << ""
                                  << QStringLiteral(
                                         u"コードには 16 進数字だけを使えます。挿入しません");
}

void TestDetailDialog::refusedCodeSaysWhy()
{
    QFETCH(QString, lang);
    QFETCH(QString, code);
    QFETCH(bool, paste);
    QFETCH(QString, inserted);
    QFETCH(QString, why);

    // Owned by m_owner, so the table is still there when Enter produces a message after the window
    // has opened.
    auto *table = new Tovi::Lang(m_owner);
    QVERIFY(table->loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang")));
    table->setLang(lang);
    TfrmDetailDialog *dialog = Open(QStringLiteral("xy"));
    // The text before any entry, kept in the run's language, to compare with once a code has been
    // accepted again.
    const QString help = AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->toolTip();
    enterCode(dialog, code, paste);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy") + inserted);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->toolTip(), why);
    // Assistive tools must get the same reason as the tool tip shows.
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->accessibleDescription(), why);
    // A code that goes in brings back what the field does.
    enterCode(dialog, QStringLiteral("42"));
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->toolTip(), help);
    QCOMPARE(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->accessibleDescription(), help);
}

void TestDetailDialog::megabyteText()
{
    // Six characters repeated 174763 times give 1048578, which is then cut to exactly 1048576.
    const QString text = QStringLiteral("glyph ").repeated((1 << 20) / 6 + 1).left(1 << 20);
    TfrmDetailDialog *dialog = Open(text);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(),
             text.size());
    // The document counts its closing paragraph separator as a character, hence one less.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->document()->characterCount() - 1,
             text.size());
    dialog->grab();
    enterCode(dialog, QStringLiteral("41"));
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(),
             text.size() + 1);
    // Reads the single character at the old end instead of copying the whole megabyte out again.
    QCOMPARE(
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->document()->characterAt(text.size()),
        QChar(u'A'));
}

void TestDetailDialog::longUnbrokenText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("64 KB of one letter") << QString(1 << 16, u'x');
    QTest::newRow("1 MB of one letter") << QString(1 << 20, u'x');
    // The only place to break is the blank just before "end", so the digits form one enormous
    // word.
    QTest::newRow("1 MB of digits, one break")
        << QStringLiteral("0123456789").repeated(1 << 16) + QStringLiteral(" end");
    // Kana may be broken between characters, which makes this the opposite of the runs of x.
    QTest::newRow("1 MB of kana") << QString(1 << 20, QChar(0x3042));
}

void TestDetailDialog::longUnbrokenText()
{
    // Wrapped layout of a long line without break opportunities once took
    // minutes; the window must open at once and keep every character.
    QFETCH(QString, text);
    TfrmDetailDialog *dialog = Open(text);
    QVERIFY(dialog);
    dialog->grab();
    // The text must come back exactly, so no break characters may be put into it to speed up the
    // layout.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(), text);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(),
             text.size());
    // It still wraps: nothing runs off to the right.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->horizontalScrollBar()->maximum(),
             0);
    enterCode(dialog, QStringLiteral("41"));
    QCOMPARE(
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->document()->characterAt(text.size()),
        QChar(u'A'));
    // Painted again, because inserting a character makes the long line need a new layout.
    dialog->grab();
}

void TestDetailDialog::wrappedEditorNeverScrollsSideways_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("italic");
    QTest::newRow("sample") << QStringLiteral("The quick brown fox jumps over the lazy dog") << 20
                            << false;
    // Slanted glyphs can reach beyond their advance, so a line that fits by its advances may still
    // stick out at the right.
    QTest::newRow("italic, large") << QStringLiteral("ff fi fl ffi Wf Vf") << 128 << true;
    // 400 letters without a blank are much wider than the window, so the wrap has to break inside
    // the word.
    QTest::newRow("one long word") << QStringLiteral("W").repeated(400) << 40 << false;
}

void TestDetailDialog::wrappedEditorNeverScrollsSideways()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(bool, italic);
    Tovi::TTextSettings settings = Settings();
    settings.Size = size;
    // The row does not wrap, yet the window has to, at every size tried below.
    settings.WordWrap = false;
    if (italic)
        settings.setStyles(Tovi::fsItalic);
    TfrmDetailDialog *dialog = Open(text, nullptr, settings);
    QVERIFY(dialog);
    // A scroll bar in a window that is not shown is never visible, so without this wait the check
    // below would pass for no reason.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The opening size, the smallest allowed and a larger one: the text is wrapped anew when
    // shrinking and when growing.
    for (const QSize window : {QSize(640, 480), QSize(480, 240), QSize(900, 600)}) {
        dialog->resize(window);
        QCoreApplication::processEvents();
        QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->lineWrapMode(),
                 QPlainTextEdit::WidgetWidth);
        QVERIFY(!AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")
                     ->horizontalScrollBar()
                     ->isVisible());
        // Even a hidden bar could hold an offset that shifts the text, so its value is checked as
        // well.
        QCOMPARE(
            AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->horizontalScrollBar()->value(),
            0);
    }
    dialog->close();
}

QTEST_MAIN(TestDetailDialog)
#include "tst_detaildialog.moc"
