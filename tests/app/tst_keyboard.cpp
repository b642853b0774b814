/*
 * Drives the application's main window mostly through key presses and checks that its controls,
 * favourites list, colour popup and dialogs work without a mouse. Each test gets a new window from
 * init(), shown, with its fonts loaded and the focus on the name list, and cleanup() destroys it.
 * The helpers Key() and Tab() send to whichever widget has the focus at that moment, so a focus
 * check is often also the precondition of the next key press. Tests that need favourites start
 * with tickByKeyboard(), which fixes the row order they count on: the top row at 0, then Sans,
 * Mono and Gothic at 1 to 3.
 */
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "FaceChoice.h"
#include "uColorDialog.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "ColorButton.h"
#include "ColorPanel.h"
#include "WidgetListBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowFonts;
using AppTest::rowOf;

namespace {

// Looked up in the name list with rowOf() and compared as exact strings with the favourite rows
// and the clipboard, so the font catalogue of the test run has to contain families under these
// names.
const QString kSans = QStringLiteral("Glyphtest Sans");
const QString kMono = QStringLiteral("Glyphtest Mono");
const QString kGothic = QStringLiteral("Glyphtest Gothic");

// Presses Tab on whatever has the focus, as the keyboard would.
QWidget *Tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focus widget the result is null, which fails the caller's comparison instead of
    // sending a key to nothing.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // Shift+Tab goes out as Key_Tab with the Shift modifier; QWidget treats that as a step
    // backwards, just like Key_Backtab. The focus is read again afterwards because the key press
    // has moved it.
    QTest::keyClick(focus, Qt::Key_Tab, modifiers);
    return QApplication::focusWidget();
}

QWidget *Focus() { return QApplication::focusWidget(); }

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    // QVERIFY returns from this helper only: the failure is recorded, but the calling test carries
    // on with its next statement.
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tabReachesEveryControlInOrder();
    void favoritesUpDownDelete();
    void enterOpensDetail();
    void ctrlCCopiesName();
    void insertAddsSelectedFont_data();
    void insertAddsSelectedFont();
    void colourPickedByKeyboard();
    void sizeShortcuts();
    void ctrlFFocusesFilter();
    void detailAndAboutByTab();
    void ctrlQQuits();

private:
    // Selects a font and ticks three, all from the keyboard.
    void tickByKeyboard();

    // Holds the only strong reference to the window. Widgets found through it are plain pointers
    // that must not be used once cleanup() has run.
    std::unique_ptr<TfrmMain> w;
};

void TestKeyboard::init()
{
    // Text left by an earlier test could otherwise satisfy the clipboard checks in
    // ctrlCCopiesName().
    QApplication::clipboard()->clear();
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
    // The focus arrives through the event loop after the window is activated, hence the retrying
    // compare. Key() needs a focus widget, so no test may start before this holds.
    QTRY_COMPARE(Focus(),
                 static_cast<QWidget *>(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")));
}

// Resetting here, not just on the next assignment in init(), keeps two main windows from existing
// at once: make_unique would build the new one before the old one was destroyed.
void TestKeyboard::cleanup() { w.reset(); }

// Ticks Sans, Mono and Gothic in that order. The tests that call this rely on the resulting row
// numbers, so a change to the order moves the rows they address.
void TestKeyboard::tickByKeyboard()
{
    // Space ticks the current name; the arrows move through the names.
    for (const QString &font : {kSans, kMono, kGothic}) {
        // Set again for each font, since Key() sends to the focus widget and the arrows have to
        // reach the name list.
        AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->setFocus();
        const int target = rowOf(*w, font);
        // At most one of the two loops runs for a font, so the walk works whether the name lies
        // below or above the current row, without assuming how the list is sorted.
        while (AppTest::CurrentRow(*w) < target)
            Key(Qt::Key_Down);
        while (AppTest::CurrentRow(*w) > target)
            Key(Qt::Key_Up);
        Key(Qt::Key_Space);
    }
    QCOMPARE(rowFonts(*w), (QStringList {kSans, kMono, kGothic}));
}

void TestKeyboard::tabReachesEveryControlInOrder()
{
    // With three favourites present, the walk below also shows that the favourites list is a
    // single Tab stop, not one stop per row.
    tickByKeyboard();
    AppTest::Part<QPushButton>(*w, "btnVersion")->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> expected {AppTest::Part<QPushButton>(*w, "btnVersion"),
                                     AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace"),
                                     AppTest::Part<QCheckBox>(*w, "chbxFontJapanese"),
                                     AppTest::Part<QLineEdit>(*w, "edtFontFilter"),
                                     AppTest::Part<Tovi::CircleButton>(*w, "btnFontFilterClear"),
                                     AppTest::Part<QCheckBox>(*w, "chbxFontCoversSample"),
                                     AppTest::Part<QComboBox>(*w, "cmbbxFontLanguage"),
                                     AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames"),
                                     AppTest::Part<QPushButton>(*w, "btnOpenFonts"),
                                     AppTest::Part<QLineEdit>(*w, "edtSample"),
                                     AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor"),
                                     AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor"),
                                     AppTest::Part<QComboBox>(*w, "cmbbxFontStyle"),
                                     AppTest::Part<QComboBox>(*w, "cmbbxFontWeight"),
                                     AppTest::Part<QComboBox>(*w, "cmbbxFontWidth"),
                                     AppTest::Part<QCheckBox>(*w, "chbxFontItalic"),
                                     AppTest::Part<QSpinBox>(*w, "spinFontSize"),
                                     AppTest::Part<QPushButton>(*w, "btnFeatures"),
                                     AppTest::Part<QComboBox>(*w, "cmbbxSizeBasis"),
                                     AppTest::Part<QCheckBox>(*w, "chbxMetricLines"),
                                     AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")};
    // The starting widget is entered by hand and the loop adds one widget per Tab. With 21
    // expected stops that makes 22 entries: the first 21 must match the order and the last must be
    // the start again.
    QList<QWidget *> reached {Focus()};
    for (qsizetype k = 1; k <= expected.size(); ++k)
        reached << Tab();
    // Round the window and back to the start.
    QCOMPARE(reached.mid(0, expected.size()), expected);
    // Also the precondition for the backward walk: from the first stop, Shift+Tab has to wrap to
    // the last one, the favourites list.
    QCOMPARE(reached.last(), static_cast<QWidget *>(AppTest::Part<QPushButton>(*w, "btnVersion")));
    // Shift+Tab walks back the same way.
    QCOMPARE(Tab(Qt::ShiftModifier),
             static_cast<QWidget *>(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")));
    QCOMPARE(Tab(Qt::ShiftModifier),
             static_cast<QWidget *>(AppTest::Part<QCheckBox>(*w, "chbxMetricLines")));
    QCOMPARE(Tab(Qt::ShiftModifier),
             static_cast<QWidget *>(AppTest::Part<QComboBox>(*w, "cmbbxSizeBasis")));
    QCOMPARE(Tab(Qt::ShiftModifier),
             static_cast<QWidget *>(AppTest::Part<QPushButton>(*w, "btnFeatures")));
    QCOMPARE(Tab(Qt::ShiftModifier),
             static_cast<QWidget *>(AppTest::Part<QSpinBox>(*w, "spinFontSize")));

    // Each control works from the keyboard where it is reached.
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    QVERIFY(AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->isChecked());
    // Ticking the box changes the filter and loads the names anew, so the test waits for that to
    // settle before it drives other controls.
    QVERIFY(AppTest::waitLoaded(*w));
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Up);
    // The size starts at 20, so one step up gives 21.
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 21);
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Down);
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->currentIndex(), 1);
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mono"));
    AppTest::Part<Tovi::CircleButton>(*w, "btnFontFilterClear")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    QVERIFY(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->text().isEmpty());
}

void TestKeyboard::favoritesUpDownDelete()
{
    tickByKeyboard();
    Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    list->setFocus(Qt::TabFocusReason);
    // Index 0 is the top row, which is there without any tick. It makes the count below 4 for
    // three ticked fonts.
    QCOMPARE(list->CurrentIndex(), 0);
    // Delete on the top row removes nothing.
    Key(Qt::Key_Delete);
    QCOMPARE(list->Count(), 4);
    // Two steps take the index from 0 to 2, the Mono row.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    QCOMPARE(list->CurrentItem(), static_cast<QWidget *>(favoriteRow(*w, 2)));
    // A frame marks the row the keyboard is on.
    auto *frame = list->findChild<QWidget *>(QStringLiteral("focusframe"));
    QVERIFY(frame && frame->isVisible());
    // Geometry is relative to the parent widget, so this comparison relies on the frame and the
    // row being placed in the same coordinates.
    QCOMPARE(frame->geometry(), favoriteRow(*w, 2)->geometry());
    Key(Qt::Key_Delete);
    QCOMPARE(rowFonts(*w), (QStringList {kSans, kGothic}));
    // Removing a favourite must also clear its tick in the name list, as the two show the same
    // state.
    QCOMPARE(AppTest::isTicked(*w, rowOf(*w, kMono)), false);
    // The next row takes the removed one's place, and the list keeps the keyboard.
    QCOMPARE(list->CurrentItem(), static_cast<QWidget *>(favoriteRow(*w, 2)));
    QCOMPARE(Focus(), static_cast<QWidget *>(list));
    // Gothic is now the last row, so there is no next row to take its place and the selection
    // falls back from 2 to 1.
    Key(Qt::Key_Delete);
    QCOMPARE(rowFonts(*w), QStringList {kSans});
    QCOMPARE(list->CurrentIndex(), 1);
    // One step goes from 1 to 0 and the second has to stay there: the list doesn't wrap round at
    // the top.
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    QCOMPARE(list->CurrentIndex(), 0);
    Key(Qt::Key_End);
    QCOMPARE(list->CurrentIndex(), 1);
    // Without the focus, the frame goes.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus(Qt::TabFocusReason);
    QVERIFY(!frame->isVisible());
}

void TestKeyboard::enterOpensDetail()
{
    tickByKeyboard();
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    // From the top row, two steps down reach row 2, Mono, whose family the detail window must then
    // show.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    auto *detail = w->findChild<TfrmDetailDialog *>();
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QCOMPARE(detail->memoTextSettings().Family, kMono);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")->toPlainText(),
             TfrmMain::defaultSampleText());
    detail->activateWindow();
    // Window activation is asynchronous, so the focus is polled. Esc below is sent to the focus
    // widget and would go to the main window if this were skipped.
    QTRY_COMPARE(Focus(),
                 static_cast<QWidget *>(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")));
    // Esc closes it again.
    Key(Qt::Key_Escape);
    // Waits until the dialog object is gone from the window's children, not merely hidden; its
    // deletion may need a turn of the event loop.
    QTRY_VERIFY(!w->findChild<TfrmDetailDialog *>());
}

void TestKeyboard::ctrlCCopiesName()
{
    tickByKeyboard();
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    // End jumps to the last row, Gothic at index 3.
    Key(Qt::Key_End);
    Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), kGothic);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible());
    Key(Qt::Key_Home);
    Key(Qt::Key_C, Qt::ControlModifier);
    // The top row follows the name list, whose current font is the last ticked.
    QCOMPARE(QApplication::clipboard()->text(), w->Current()->FontProperty()->RealName());
}

// Qt Test runs insertAddsSelectedFont() once for each row here, with its own init() and cleanup(),
// so both shortcuts start from a window without favourites.
void TestKeyboard::insertAddsSelectedFont_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers();
    // Screen readers take Insert as their own modifier.
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestKeyboard::insertAddsSelectedFont()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Makes Mono current without ticking it. The focus then goes to the favourites list, so the
    // shortcut has to take its font from the name list while the keyboard is elsewhere.
    AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->setItemIndex(rowOf(*w, kMono));
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key(key), modifiers);
    QCOMPARE(rowFonts(*w), QStringList {kMono});
    QCOMPARE(AppTest::isTicked(*w, rowOf(*w, kMono)), true);
    // A second press on a font that is already a favourite neither adds a duplicate row nor
    // removes the first.
    Key(Qt::Key(key), modifiers);
    QCOMPARE(rowFonts(*w), QStringList {kMono});
}

void TestKeyboard::colourPickedByKeyboard()
{
    // Created before the popup opens so that it counts every change the picker makes.
    QSignalSpy picked(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor"),
                      &Tovi::TColorButton::colorChanged);
    AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->setFocus(Qt::TabFocusReason);
    // Enter opens the popup for the button; the picker takes the keyboard.
    Key(Qt::Key_Return);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup")->isVisible());
    // One popup serves both colour buttons; Sender() tells which of them it is editing.
    QCOMPARE(w->ColorDialog()->Sender(), AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor"));
    QCOMPARE(Focus(),
             static_cast<QWidget *>(AppTest::Part<Tovi::TColorPanel>(*w, "colorColorPopup")));
    // White: down darkens, page down turns the hue, right saturates.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color(),
             AppTest::Part<Tovi::TColorPanel>(*w, "colorColorPopup")->Color());
    QVERIFY(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color() != 0xFFFFFFFFu);
    // Moves the colour away from grey first. A hue change on a grey leaves it as it is, so the
    // Page Down check below needs a saturated colour to show a difference.
    for (int k = 0; k < 5; ++k)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    const QRgb saturated = AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color();
    // Red, green and blue are all equal exactly when both comparisons fail, so this rejects any
    // grey.
    QVERIFY(qRed(saturated) != qBlue(saturated) || qGreen(saturated) != qBlue(saturated));
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    QVERIFY(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color() != saturated);
    Key(Qt::Key_Left, Qt::ControlModifier);
    // Ctrl+Left lowers the opacity: 251 is four below the fully opaque 255.
    QCOMPARE(qAlpha(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color()), 251);
    // Eight key presses went to the picker. Asking for only four signals leaves room for presses
    // that don't change the colour.
    QVERIFY(picked.count() >= 4);
    // Tab goes to the code edit and stays inside the popup.
    QCOMPARE(Tab(), static_cast<QWidget *>(AppTest::Part<QLineEdit>(*w, "edtColorPopupCode")));
    QCOMPARE(Tab(), static_cast<QWidget *>(AppTest::Part<QPushButton>(*w, "btnColorPupupClose")));
    QCOMPARE(Tab(),
             static_cast<QWidget *>(AppTest::Part<Tovi::TColorPanel>(*w, "colorColorPopup")));
    QCOMPARE(Tab(Qt::ShiftModifier),
             static_cast<QWidget *>(AppTest::Part<QPushButton>(*w, "btnColorPupupClose")));
    // From the close button, the first Tab wraps to the picker and the second reaches the code
    // edit.
    Tab();
    Tab();
    QCOMPARE(Focus(), static_cast<QWidget *>(AppTest::Part<QLineEdit>(*w, "edtColorPopupCode")));
    // Selected so that the typed code replaces the present one instead of being added to it.
    AppTest::Part<QLineEdit>(*w, "edtColorPopupCode")->selectAll();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtColorPopupCode"), QStringLiteral("ff336699"));
    // The code reads as alpha, red, green, blue: ff336699 is opaque with red 33, green 66 and blue
    // 99. It takes effect while typing, without Enter.
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color(), 0xFF336699u);
    // Esc closes it and gives the keyboard back to the button.
    Key(Qt::Key_Escape);
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup")->isVisible());
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(*w, "rectDisabler")->isVisible());
    QCOMPARE(Focus(),
             static_cast<QWidget *>(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")));
    // Esc only closes the popup; the colour chosen before it is kept, not rolled back.
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color(), 0xFF336699u);
    // Space opens it too, for the text colour.
    AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup")->isVisible());
    QCOMPARE(w->ColorDialog()->Sender(), AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor"));
    // The text colour starts at opaque black, so this goes up, the opposite of the key used on
    // white above.
    Key(Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor")->Color() != 0xFF000000u);
    // The picked colour must reach the text settings of the current row as well as the button.
    QCOMPARE(w->Current()->TextSettings().FontColor,
             AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor")->Color());
    Key(Qt::Key_Escape);
    QCOMPARE(Focus(),
             static_cast<QWidget *>(AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor")));
}

void TestKeyboard::sizeShortcuts()
{
    // The shortcuts have to work even while a text edit holds the keyboard. The sizes run 20, 21,
    // 22, then three steps down to 19, and Ctrl+0 returns to 20.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 21);
    // On many keyboard layouts plus is Shift with the equals key, so Ctrl with the unshifted key
    // counts as larger too.
    Key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 22);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 19);
    Key(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 20);
    // The rows follow.
    QCOMPARE(w->Current()->TextSettings().Size, 20.0f);
    // 128 is the upper limit: another step up leaves the value unchanged, and Ctrl+0 still goes
    // back to 20 from there.
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(128);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 128);
    Key(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), 20);
}

void TestKeyboard::ctrlFFocusesFilter()
{
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(QStringLiteral("Sans"));
    // Takes the focus away from the filter, so that the shortcut has to bring it back.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(Focus(), static_cast<QWidget *>(AppTest::Part<QLineEdit>(*w, "edtFontFilter")));
    // The old filter is selected, so typing replaces it.
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->selectedText(), QStringLiteral("Sans"));
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("Mono"));
    // Without the selection the typed text would join the old filter instead of replacing it.
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtFontFilter")->text(), QStringLiteral("Mono"));
}

void TestKeyboard::detailAndAboutByTab()
{
    // The detail window: editor, code edit, insert button, close button.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    // Nothing is ticked here, so Enter acts on the top row, which is enough to open a detail
    // window.
    Key(Qt::Key_Return);
    auto *detail = w->findChild<TfrmDetailDialog *>();
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    detail->activateWindow();
    QTRY_COMPARE(Focus(),
                 static_cast<QWidget *>(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")));
    // QPlainTextEdit by default takes Tab as text; here it has to move the focus on, or the
    // keyboard could not leave the editor this way.
    QCOMPARE(Tab(), static_cast<QWidget *>(AppTest::Part<QLineEdit>(*detail, "edtInputUnicode")));
    // The code is read as hexadecimal: 41 is 65 in decimal, the letter A.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*detail, "edtInputUnicode"), QStringLiteral("41"));
    QCOMPARE(Tab(),
             static_cast<QWidget *>(AppTest::Part<Tovi::CircleButton>(*detail, "btnInputUnicode")));
    // Taken just before the button is pressed, so the comparison covers that single insertion,
    // which is expected at the end of the text.
    const QString before = AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")->toPlainText();
    Key(Qt::Key_Space);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")->toPlainText(),
             before + QLatin1Char('A'));
    QCOMPARE(Tab(), static_cast<QWidget *>(AppTest::Part<QPushButton>(*detail, "btnDetailClose")));
    Key(Qt::Key_Space);
    QTRY_VERIFY(!w->findChild<TfrmDetailDialog *>());

    // The About window: Close first, then the title link and the badge.
    w->activateWindow();
    // The detail window had the activation. The main window has to be active again before its
    // button can become the focus widget that Key() uses.
    QTRY_VERIFY(w->isActiveWindow());
    QStringList reached;
    bool closedByEsc = false;
    // The first function opens the dialog with Space and the second works in it while it is open.
    // Results go into local variables and are compared afterwards, since a failed check inside a
    // lambda would only leave the lambda.
    AppTest::whileModal<TfrmVersion>(
        this,
        [&] {
            AppTest::Part<QPushButton>(*w, "btnVersion")->setFocus(Qt::TabFocusReason);
            Key(Qt::Key_Space);
        },
        [&](TfrmVersion *window) {
            // Turns null if the dialog is deleted while this function runs, so the test after Esc
            // can look at it without touching a dead object.
            QPointer<TfrmVersion> form = window;
            form->activateWindow();
            // If the focus doesn't arrive within five seconds, the list stays empty and
            // closedByEsc stays false, so the checks below fail instead of pressing keys
            // elsewhere.
            if (QTest::qWaitFor([&] { return Focus() && Focus()->window() == form; }, 5000)) {
                // Names only: the window and its controls are gone afterwards.
                const auto name = [](QWidget *widget) {
                    return widget ? widget->objectName() : QString();
                };
                reached << name(Focus());
                // Three stops make the round, so the third Tab lands on the close button again and
                // its name appears first and last.
                for (int k = 0; k < 3; ++k)
                    reached << name(Tab());
                QTest::keyClick(Focus(), Qt::Key_Escape);
                closedByEsc = !form || !form->isVisible();
            }
        });
    QCOMPARE(reached,
             (QStringList {QStringLiteral("btnVersionClose"), QStringLiteral("textTitle"),
                           QStringLiteral("imgBuiltWith"), QStringLiteral("btnVersionClose")}));
    QVERIFY(closedByEsc);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestKeyboard::ctrlQQuits()
{
    // A detail window open: the shortcut works from there as well.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    auto *detail = w->findChild<TfrmDetailDialog *>();
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    bool quit = false;
    // The lambda writes to a local variable by reference, so the connection must not outlive this
    // function.
    QMetaObject::Connection done = connect(qApp, &QCoreApplication::aboutToQuit, this,
                                           [&] { quit = true; });
    // Queued before exec() so that the key press happens inside the running event loop, where a
    // quit request can end it. If no widget has the focus, the active window gets the key.
    QTimer::singleShot(0, this, [] {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Q,
                        Qt::ControlModifier);
    });
    // Keeps a shortcut without effect from hanging the run: after five seconds the loop ends with
    // code 2, which the comparison with 0 below reports.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); });
    const int code = QCoreApplication::exec();
    // Done before the checks, because a failing QCOMPARE returns at once and would leave the
    // connection pointing at a variable that no longer exists.
    disconnect(done);
    QCOMPARE(code, 0);
    QVERIFY(quit);
}

GLYPHMERE_APP_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
