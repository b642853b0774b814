/*
 * Opens the About window again and again over one shared main window and checks its focus, ways of
 * closing, size, links, look and texts. A test passes a step to showWith, which runs it while the
 * modal window is up. The step copies what it sees into locals, and the test mostly judges them
 * after the window has gone, because a failing check inside a lambda leaves only the lambda. A
 * sink registered for https records the addresses that links open; NoBrowser takes it away for a
 * while to bring up the notice instead.
 */
#include "AppTest.h"
#include "UrlSink.h"
#include "WindowParts.h"

#include "BrowserNotice.h"
#include "uVersionDialog.h"

#include "Lang.h"
#include "Shapes.h"
#include "StyleBook.h"
#include "Tovi.Utils.Browser.h"
#include "Tovi.Utils.WebLabel.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using Glyphmere::TfrmVersion;

namespace {

// allWidgets() lists hidden widgets too, so a count of 0 means that the windows were destroyed and
// not merely closed.
int countVersionWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<TfrmVersion *>(widget) ? 1 : 0;
    return count;
}

// Whether a pixel of exactly color shows in the widget as drawn on screen.
bool Shows(QWidget *widget, QRgb color)
{
    // Format_RGB32 gives one 32-bit value a pixel, which is what makes the cast to QRgb below
    // valid.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pixels of that format carry 0xFF as alpha, so the wanted colour gets the same: 0x0000FFFF is
    // looked for as 0xFF00FFFF.
    const QRgb wanted = color | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One exact hit is enough. The smoothed edges of letters are blends and do not match,
            // but a fully covered pixel does.
            if (line[x] == wanted)
                return true;
        }
    }
    return false;
}

// A point of a control, in the coordinates of its window.
QPoint inWindow(QWidget *control, QPoint at) { return control->mapTo(control->window(), at); }

} // namespace

// Qt Test runs the slots in the order they are declared here, so moving a declaration changes what
// a test finds already done to the main window.
class TestVersionDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void opensWithCloseFocused();
    void enterCloses();
    void escCloses();
    void closeBoxCloses();
    void cannotBeResized();
    void eachShowingIsFresh();
    void badgeOpensProductPage();
    void titleClickOpensHomePage();
    void titleFollowsThePointer();
    void centredOverOwner();
    void takesTheOwnersLook();
    void noBrowserNotice_data();
    void noBrowserNotice();
    // Last: the table in force renames the main window's captions too.
    void japaneseCloseButton();
    void noBrowserNoticeInJapanese();

private:
    // Runs step inside the modal window of one New call over the main
    // window; a step that fails and leaves the window open gets it closed.
    // Returns whether the window was found.
    bool showWith(const std::function<void(TfrmVersion *)> &step, bool styled = true);

    // The defaults of the flags are the failing answers: if the step stops early or the window
    // never shows, the checks on the result fail instead of passing by accident.
    struct Notice
    {
        bool Hidden = false; // before the click
        bool Shown = false;
        bool WindowOpen = false;
        bool Inside = false;
        bool OverCredits = false;
        QString Caption;
        QString Address;
        bool ReadOnly = false;
        QString Selected;
        bool Focused = false;
        QString Copied;
    };
    // The About window with no browser anywhere: the desktop knows none and
    // no opener can be started. Activates the title or the badge (by a click
    // or a key) and reads the notice.
    Notice NoBrowser(const QString &link, bool byKey);

    // Shared by all the tests, so whatever a test changes in it stays changed for the next ones.
    std::unique_ptr<Glyphmere::TfrmMain> m_main;
    // QDesktopServices keeps only a pointer to the sink, so the handler has to be unset before
    // this object goes.
    UrlSink m_sink;
};

void TestVersionDialog::initTestCase()
{
    // The handler is called by its name, so "Open" has to stay a slot of the sink that takes a
    // QUrl. It is set before any window exists, so that no https link reaches a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "Open");
    m_main = std::make_unique<Glyphmere::TfrmMain>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QVERIFY(AppTest::waitLoaded(*m_main));
}

void TestVersionDialog::cleanupTestCase()
{
    // The main window goes while the sink is still registered; the handler is withdrawn last.
    m_main.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// Runs before each test and each data row, so a test that compares the opened addresses sees only
// its own.
void TestVersionDialog::init() { m_sink.m_opened.clear(); }

bool TestVersionDialog::showWith(const std::function<void(TfrmVersion *)> &step, bool styled)
{
    // The first lambda opens the window, the second works in it. With styled false the window gets
    // a null style book.
    return AppTest::whileModal<TfrmVersion>(
        this, [&] { TfrmVersion::New(m_main.get(), styled ? m_main->StyleBook() : nullptr); },
        step);
}

// Both ways to a browser are cut before the window opens, then the chosen link is activated and
// the notice read while the window is still up.
TestVersionDialog::Notice TestVersionDialog::NoBrowser(const QString &link, bool byKey)
{
    // With the sink still registered the link would open successfully and no notice would be due.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    Tovi::setUrlOpener(QStringLiteral("/nonexistent/glyphmere-test-opener"));
    // Puts the sink back on every way out, so later tests can record addresses again.
    const auto restore = qScopeGuard([this] {
        Tovi::setUrlOpener({});
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "Open");
    });
    Notice notice;
    const bool shown = showWith([&](TfrmVersion *form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        Glyphmere::BrowserNotice *rect = AppTest::Part<Glyphmere::BrowserNotice>(*form,
                                                                                 "rectNoBrowser");
        // Read before the link is activated; without it, a notice that was visible from the start
        // would look like a success.
        notice.Hidden = !rect->isVisible();
        QWidget *target = link == QLatin1String("title")
            ? static_cast<QWidget *>(AppTest::Part<QLabel>(*form, "textTitle"))
            : AppTest::Part<QWidget>(*form, "imgBuiltWith");
        if (byKey) {
            // The link holds the focus first, so Focused below shows that the notice took it over.
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            // Events go to the window and not to the control, so Qt itself finds the control under
            // the point, as with a real pointer.
            const QPoint at = inWindow(target, target->rect().center());
            QTest::mouseMove(form->windowHandle(), at);
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        }
        notice.Shown = rect->isVisible();
        // The second half also rules out a message box: that would be the active modal widget in
        // place of the form.
        notice.WindowOpen = form->isVisible() && QApplication::activeModalWidget() == form;
        notice.Inside = form->rect().contains(rect->geometry());
        notice.OverCredits = rect->geometry().contains(
            AppTest::Part<QWidget>(*form, "layoutCopyrightBase")->geometry().center());
        notice.Caption = AppTest::Part<QLabel>(*rect, "lblNoBrowser")->text();
        QLineEdit *address = AppTest::Part<QLineEdit>(*rect, "edtNoBrowserAddress");
        notice.Address = address->text();
        notice.ReadOnly = address->isReadOnly();
        notice.Selected = address->selectedText();
        notice.Focused = address->hasFocus();
        // Emptied first because two data rows share each address: the text left by the clicked row
        // would otherwise pass for the copy of the row by Enter.
        QApplication::clipboard()->clear();
        QTest::keyClick(address, Qt::Key_C, Qt::ControlModifier);
        notice.Copied = QApplication::clipboard()->text();
    });
    // QVERIFY returns without a value and cannot be used in a function that returns a Notice. The
    // warning gives the cause, and the default Notice makes the caller's checks fail.
    if (!shown)
        qWarning("The About window did not show");
    return notice;
}

void TestVersionDialog::noBrowserNotice_data()
{
    // Names and types have to match the QFETCH lines of the test. Any link other than "title"
    // means the badge.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("address");

    const QString home = QStringLiteral(GLYPHMERE_HOME_URL);
    const QString toolkit = QStringLiteral(GLYPHMERE_TOOLKIT_URL);
    QTest::newRow("title clicked") << "title" << false << home;
    QTest::newRow("title by Enter") << "title" << true << home;
    QTest::newRow("badge clicked") << "badge" << false << toolkit;
    QTest::newRow("badge by Enter") << "badge" << true << toolkit;
}

void TestVersionDialog::noBrowserNotice()
{
    QFETCH(QString, link);
    QFETCH(bool, byKey);
    QFETCH(QString, address);

    const Notice notice = NoBrowser(link, byKey);
    QVERIFY(notice.Hidden);
    QVERIFY(notice.Shown);
    // Nothing to dismiss: the window goes on as before.
    QVERIFY(notice.WindowOpen);
    QVERIFY(notice.Inside);
    QVERIFY(notice.OverCredits);
    QCOMPARE(notice.Caption, QStringLiteral("No web browser found"));
    QCOMPARE(notice.Address, address);
    QVERIFY(notice.ReadOnly);
    // The whole address has to be selected, as this is what lets a bare Ctrl+C copy it.
    QCOMPARE(notice.Selected, address);
    QVERIFY(notice.Focused);
    QCOMPARE(notice.Copied, address);
    QVERIFY(m_sink.m_opened.isEmpty());
}

void TestVersionDialog::opensWithCloseFocused()
{
    // Becomes null by itself when the button is destroyed, which shows that the window did not
    // outlive its showing.
    QPointer<QPushButton> close;
    bool hadFocus = false;
    bool isDefault = false;
    QVERIFY(showWith([&](TfrmVersion *form) {
        close = AppTest::Part<QPushButton>(*form, "btnVersionClose");
        // The control that takes the keyboard as the window becomes active.
        hadFocus = form->focusWidget() == AppTest::Part<QPushButton>(*form, "btnVersionClose");
        isDefault = AppTest::Part<QPushButton>(*form, "btnVersionClose")->isDefault();
    }));
    QVERIFY(close.isNull());
    QVERIFY(hadFocus);
    QVERIFY(isDefault);
}

void TestVersionDialog::enterCloses()
{
    bool closed = false;
    QVERIFY(showWith([&](TfrmVersion *form) {
        // Sent to whichever control has the focus, so this also depends on the focus starting in
        // the right place.
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        // Has to be read inside the step, as the form no longer exists once showWith returns.
        closed = !form->isVisible();
    }));
    QVERIFY(closed);
    QCOMPARE(countVersionWindows(), 0);
}

void TestVersionDialog::escCloses()
{
    bool closed = false;
    QVERIFY(showWith([&](TfrmVersion *form) {
        // A push button that is not held down does not use Escape, so the key has to travel on
        // from the focused control to the window.
        QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
        closed = !form->isVisible();
    }));
    QVERIFY(closed);
    QCOMPARE(countVersionWindows(), 0);
}

void TestVersionDialog::closeBoxCloses()
{
    bool closed = false;
    QVERIFY(showWith([&](TfrmVersion *form) {
        // What the window manager's close box sends.
        QVERIFY(form->windowHandle());
        // Closes by way of the window system's window, without touching the Close button or a key.
        form->windowHandle()->close();
        closed = !form->isVisible();
    }));
    QVERIFY(closed);
    QCOMPARE(countVersionWindows(), 0);
}

void TestVersionDialog::cannotBeResized()
{
    QSize size, minimum, maximum, afterResize;
    Qt::WindowFlags flags;
    QString caption;
    QVERIFY(showWith([&](TfrmVersion *form) {
        size = form->size();
        minimum = form->minimumSize();
        maximum = form->maximumSize();
        flags = form->windowFlags();
        caption = form->windowTitle();
        // A resize from outside is refused as well.
        form->resize(600, 400);
        // Qt clamps a resize between minimum and maximum. As both are 432 by 201, the request for
        // 600 by 400 changes nothing.
        afterResize = form->size();
    }));
    QCOMPARE(size, QSize(432, 201));
    QCOMPARE(afterResize, QSize(432, 201));
    QCOMPARE(minimum, QSize(432, 201));
    QCOMPARE(maximum, QSize(432, 201));
    // Window types share bits: a Qt::Tool window contains all those of Qt::Dialog, so the masked
    // value is compared as a whole instead of with testFlag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(caption, QStringLiteral("Version"));
}

// Addresses of the two windows are not compared, since memory may be reused. The first window and
// its link must be gone before the second opens, and a kept one would make the count 2.
void TestVersionDialog::eachShowingIsFresh()
{
    QPointer<TfrmVersion> first, second;
    QPointer<Tovi::TWebLabel> firstLink, secondLink;
    int countWhileShown = 0;

    QVERIFY(showWith([&](TfrmVersion *form) {
        first = form;
        firstLink = form->WebLabel();
        countWhileShown = countVersionWindows();
        QTest::mouseClick(AppTest::Part<QPushButton>(*form, "btnVersionClose"), Qt::LeftButton);
    }));
    QCOMPARE(countWhileShown, 1);
    QVERIFY(first.isNull());
    QVERIFY(firstLink.isNull());
    QCOMPARE(countVersionWindows(), 0);

    bool secondHasLink = false;
    QVERIFY(showWith([&](TfrmVersion *form) {
        second = form;
        secondLink = form->WebLabel();
        // Noted while the window is open: afterwards the pointer is null whether the link was
        // destroyed or never existed.
        secondHasLink = !secondLink.isNull();
        countWhileShown = countVersionWindows();
        QTest::mouseClick(AppTest::Part<QPushButton>(*form, "btnVersionClose"), Qt::LeftButton);
    }));
    QVERIFY(secondHasLink);
    QCOMPARE(countWhileShown, 1);
    QVERIFY(second.isNull());
    QVERIFY(secondLink.isNull());
    QCOMPARE(countVersionWindows(), 0);
}

void TestVersionDialog::badgeOpensProductPage()
{
    bool hand = false;
    QString tip, name;
    bool stillOpen = false;
    QVERIFY(showWith([&](TfrmVersion *form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QWidget *badge = AppTest::Part<QWidget>(*form, "imgBuiltWith");
        hand = badge->cursor().shape() == Qt::PointingHandCursor;
        tip = badge->toolTip();
        name = badge->accessibleName();
        // Where the user clicks: the badge lies over the bottom band.
        const QPoint at = inWindow(badge, badge->rect().center());
        // childAt gives the topmost child, so this fails if something covers the badge. It also
        // ends the step, leaving stillOpen false.
        QCOMPARE(form->childAt(at), badge);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        stillOpen = form->isVisible();
    }));
    QVERIFY(hand);
    QVERIFY(!tip.isEmpty());
    QVERIFY(!name.isEmpty());
    QVERIFY(stillOpen);
    // Comparing the whole list also catches an address opened twice.
    QCOMPARE(m_sink.m_opened, QList<QUrl> {QUrl(QStringLiteral(GLYPHMERE_TOOLKIT_URL))});
}

void TestVersionDialog::titleClickOpensHomePage()
{
    QVERIFY(showWith([&](TfrmVersion *form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QLabel *title = AppTest::Part<QLabel>(*form, "textTitle");
        const QPoint at = inWindow(title, title->rect().center());
        QCOMPARE(form->childAt(at), title);
        QWindow *window = form->windowHandle();
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // Released 5 to the right and 2 below the press: a hand that moves a little still makes a
        // click.
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(5, 2));
    }));
    QCOMPARE(m_sink.m_opened, QList<QUrl> {QUrl(QStringLiteral(GLYPHMERE_HOME_URL))});
}

void TestVersionDialog::titleFollowsThePointer()
{
    // Color 0 and Drawn false match none of the expected states, so one that was never taken
    // fails.
    struct State
    {
        QRgb Color = 0;
        bool Underline = true;
        bool Drawn = false;
    };
    State rest, over, pressed, released;
    bool hand = false;

    QVERIFY(showWith([&](TfrmVersion *form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QLabel *title = AppTest::Part<QLabel>(*form, "textTitle");
        QWindow *window = form->windowHandle();
        // Takes the palette and font as set, and also looks for the colour in the drawn pixels,
        // since a style sheet can paint something other than the palette says.
        const auto take = [title](State &state, QRgb color) {
            state.Color = title->palette().color(title->foregroundRole()).rgba();
            state.Underline = title->font().underline();
            state.Drawn = Shows(title, color);
        };
        hand = title->cursor().shape() == Qt::PointingHandCursor;
        take(rest, 0xFFFFFFFF);

        const QPoint at = inWindow(title, QPoint(40, title->height() / 2));
        QTest::mouseMove(window, at);
        take(over, 0xFF00FFFF);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        take(pressed, 0xFFFF00FF);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        // The pointer has not left the title, yet the resting look is expected: a release ends the
        // hover look too.
        take(released, 0xFFFFFFFF);
    }));
    QVERIFY(hand);
    QCOMPARE(rest.Color, QRgb(0xFFFFFFFF));
    QVERIFY(!rest.Underline);
    QVERIFY(rest.Drawn);
    QCOMPARE(over.Color, QRgb(0xFF00FFFF));
    QVERIFY(over.Underline);
    QVERIFY(over.Drawn);
    QCOMPARE(pressed.Color, QRgb(0xFFFF00FF));
    QVERIFY(pressed.Underline);
    QVERIFY(pressed.Drawn);
    QCOMPARE(released.Color, QRgb(0xFFFFFFFF));
    QVERIFY(!released.Underline);
    QVERIFY(released.Drawn);
    // Press and release at one point also make a click, which opens exactly one address.
    QCOMPARE(m_sink.m_opened.size(), 1);
}

void TestVersionDialog::japaneseCloseButton()
{
    Tovi::Lang lang;
    QVERIFY(lang.loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang")));
    // Put in force before the window is made, so that its texts are read with the table already
    // active.
    lang.setLang(QStringLiteral("ja"));

    QString button, caption, title, version;
    QVERIFY(showWith([&](TfrmVersion *form) {
        button = AppTest::Part<QPushButton>(*form, "btnVersionClose")->text();
        caption = form->windowTitle();
        title = AppTest::Part<QLabel>(*form, "textTitle")->text();
        version = AppTest::Part<Tovi::TText>(*form, "textVersion")->Text();
    }));
    QCOMPARE(button, QStringLiteral(u"閉じる"));
    // Only the button is translated; caption, title and version stay as they are in English.
    QCOMPARE(caption, QStringLiteral("Version"));
    QCOMPARE(title, QStringLiteral("Glyphmere"));
    QCOMPARE(version, QStringLiteral("version " GLYPHMERE_VERSION));
}

void TestVersionDialog::noBrowserNoticeInJapanese()
{
    // The main window's own table, as a Japanese desktop puts it in force.
    auto *lang = m_main->findChild<Tovi::Lang *>(QStringLiteral("langMain"));
    // This Lang belongs to the shared main window, so Japanese stays in force after the test.
    QVERIFY(lang);
    QVERIFY(lang->loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang")));
    lang->setLang(QStringLiteral("ja"));
    const Notice notice = NoBrowser(QStringLiteral("title"), false);
    QVERIFY(notice.Shown);
    QCOMPARE(notice.Caption, QStringLiteral(u"Web ブラウザが見つかりません"));
    QCOMPARE(notice.Address, QStringLiteral(GLYPHMERE_HOME_URL));
}

void TestVersionDialog::centredOverOwner()
{
    QPoint centre;
    QVERIFY(showWith([&](TfrmVersion *form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        centre = form->geometry().center();
    }));
    const QPoint ownerCentre = m_main->geometry().center();
    // Allows for rounding of the centres. The distances in x and y are added: 2 and 2 pass, 3 and
    // 2 make 5 and fail.
    QVERIFY2((centre - ownerCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centre %1,%2 owner %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(ownerCentre.x())
                            .arg(ownerCentre.y())));
}

void TestVersionDialog::takesTheOwnersLook()
{
    QString sheet;
    QRgb window = 0;
    QVERIFY(showWith([&](TfrmVersion *form) {
        sheet = form->styleSheet();
        window = form->palette().color(QPalette::Window).rgba();
    }));
    QCOMPARE(sheet, m_main->StyleBook()->StyleSheet());
    QCOMPARE(window, Tovi::TStyleBook::darkPalette().color(QPalette::Window).rgba());

    // Without a book the window still opens and closes.
    QVERIFY(showWith([&](TfrmVersion *form) { sheet = form->styleSheet(); }, false));
    // The variable held the first window's sheet until the second step overwrote it.
    QVERIFY(sheet.isEmpty());
}

GLYPHMERE_APP_TEST_MAIN(TestVersionDialog)
#include "tst_versiondialog.moc"
