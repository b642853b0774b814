// What a screen reader is told of changes it would otherwise miss: the
// Copied notice, the favorites' menu, the About window's links, the colour
// picker, size shortcuts and characters put in the detail window's editor.
#include "AppTest.h"
#include "Part.h"
#include "UrlSink.h"
#include "WindowParts.h"

#include "AccessibleWalk.h"

#include "ComparisonImage.h"
#include "GlyphMap.h"
#include "GlyphPanel.h"
#include "uDetailDialog.h"
#include "uVersionDialog.h"

#include "ColorButton.h"
#include "ColorPanel.h"
#include "Lang.h"
#include "WidgetListBox.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Glyphmere;
using AppTest::rowOf;

namespace {

// Drives a real main window with key presses and checks what assistive technology would get: the
// events sent and the names, roles and descriptions read back. One handler, installed for the
// whole run, appends every accessibility event to gEvents, and the helpers below filter that list
// by object. init() starts each test with a loaded window and empty records. The tests empty
// gEvents again right before the step they check, so that set-up events can't satisfy a check.
// Links that get pressed end up in m_sink instead of a browser.
const QString kSans = QStringLiteral("Glyphtest Sans");

struct Event
{
    // Only compared with other pointers, never followed, so an entry may outlive its object.
    QObject *Object;
    QAccessible::Event Type;
    // Filled for TextInserted alone; empty for other event types.
    QString Text;
};
// Global because Qt takes the update handler as a plain function pointer, which can't carry a test
// object with it.
QList<Event> gEvents;

// Qt lends the event for the length of the call, so whatever a test needs later is copied out
// here. The cast is valid only after the type check.
void recordEvent(QAccessibleEvent *event)
{
    QString text;
    if (event->type() == QAccessible::TextInserted)
        text = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
    gEvents.append({event->object(), event->type(), text});
}

// Keeps the order of arrival and any repeats; copiedIsReadAtEveryCopy() depends on that order.
QList<QAccessible::Event> eventsOf(QObject *object)
{
    QList<QAccessible::Event> types;
    for (const Event &event : std::as_const(gEvents)) {
        if (event.Object == object)
            types << event.Type;
    }
    return types;
}

// Gives one entry per insert event, so text that arrives in two steps shows up as two strings and
// not as one.
QStringList insertedInto(QObject *object)
{
    QStringList texts;
    for (const Event &event : std::as_const(gEvents)) {
        if (event.Object == object && event.Type == QAccessible::TextInserted)
            texts << event.Text;
    }
    return texts;
}

// Expected texts go through the window's own translation, so the comparisons hold in whichever
// language it runs.
QString Tr(const TfrmMain &w, const char *text)
{
    return w.language()->Translate(QString::fromLatin1(text));
}

// Asks anew on each call, so calls before and after a key press can be compared. The object must
// have an accessible interface, as the result is used unchecked.
QString Description(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

} // namespace

class TestAnnouncements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void copiedIsReadAtEveryCopy();
    void favoritesMenuIsInTheTreeWhileOpen();
    void aboutLinksArePressable();
    void aboutWindowTellsItsVersion();
    void colourPickerSpeaksItsColour();
    void sizeShortcutsChangeTheValue_data();
    void sizeShortcutsChangeTheValue();
    void insertedCharactersReachTheEditor_data();
    void insertedCharactersReachTheEditor();
    void glyphMapInsertReachesTheEditor();

private:
    // Gives nullptr if the dialog wasn't created or wasn't exposed in time; callers check before
    // using it.
    TfrmDetailDialog *openDetail();

    // Made anew for each test. The detail dialog is found among its children, so it is destroyed
    // along with it.
    std::unique_ptr<TfrmMain> w;
    // A member, so that it stays alive for all the tests while the URL handlers point to it.
    UrlSink m_sink;
};

void TestAnnouncements::initTestCase()
{
    QAccessible::installUpdateHandler(&recordEvent);
    QVERIFY(AccessibleWalk::switchAccessibilityOn());
    // Both web schemes are diverted; Qt calls the sink's "Open" method by name.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_sink, "Open");
}

void TestAnnouncements::init()
{
    gEvents.clear();
    m_sink.m_opened.clear();
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestAnnouncements::cleanup() { w.reset(); }

TfrmDetailDialog *TestAnnouncements::openDetail()
{
    AppTest::clickRow(*w, rowOf(*w, kSans));
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus();
    // Takes the last favorite: with three rows, Count() - 1 selects index 2. The list must not be
    // empty, or the index would be -1.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")
        ->SetCurrentIndex(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
    QTest::keyClick(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"), Qt::Key_Return);
    // Looked up at once without waiting, so the dialog has to exist by the time the key press
    // returns.
    auto *detail = w->findChild<TfrmDetailDialog *>();
    if (detail && !QTest::qWaitForWindowExposed(detail))
        return nullptr;
    return detail;
}

void TestAnnouncements::copiedIsReadAtEveryCopy()
{
    AppTest::clickRow(*w, rowOf(*w, kSans));
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus();
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(
        AppTest::Part<Tovi::TRectangle>(*w, "rectCopied"));
    // Orca reads a notification when it shows; it drops alerts of Qt's.
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), Tr(*w, "Copied"));

    gEvents.clear();
    QTest::keyClick(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"), Qt::Key_C,
                    Qt::ControlModifier);
    // Checked without a wait: the notice must be up as soon as the key has been handled.
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible());
    QVERIFY(eventsOf(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied"))
                .contains(QAccessible::ObjectShow));

    // Again while it still shows: hidden and shown once more, in that order.
    gEvents.clear();
    QTest::keyClick(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"), Qt::Key_C,
                    Qt::ControlModifier);
    const QList<QAccessible::Event> again = eventsOf(
        AppTest::Part<Tovi::TRectangle>(*w, "rectCopied"));
    // The search for the show starts at the hide. Events of hide, show give 0 and 1 and pass;
    // show, hide gives 1 and -1 and fails, as the notice would then be left hidden.
    const qsizetype hidden = again.indexOf(QAccessible::ObjectHide);
    QVERIFY(hidden >= 0);
    QVERIFY(again.indexOf(QAccessible::ObjectShow, hidden) > hidden);
    QVERIFY(!notice->state().invisible);
}

void TestAnnouncements::favoritesMenuIsInTheTreeWhileOpen()
{
    AppTest::clickRow(*w, rowOf(*w, kSans));
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus();
    // The menu exists before it is opened, so the same pointer serves for the closed, open and
    // closed again checks.
    auto *menu = w->findChild<QMenu *>(QStringLiteral("menuFavorites"));
    QVERIFY(menu);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(qApp);
    // Gives the menu's place among the application's accessible children, or -1 if it isn't there.
    // Children without an interface are passed over.
    const auto listed = [root, menu] {
        for (int k = 0; k < root->childCount(); ++k) {
            if (root->child(k) && root->child(k)->object() == menu)
                return k;
        }
        return -1;
    };
    // Sets the baseline: without it, a menu that is listed all the time would pass the check made
    // while it is open.
    QCOMPARE(listed(), -1);

    gEvents.clear();
    // What the menu key arrives as.
    QContextMenuEvent request(
        QContextMenuEvent::Keyboard, QPoint(10, 10),
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->mapToGlobal(QPoint(10, 10)));
    // Must return while the menu is still open; if it blocked until the menu closed, the checks
    // below would come too late.
    QApplication::sendEvent(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"), &request);
    QTRY_VERIFY(menu->isVisible());
    const int index = listed();
    QVERIFY(index >= 0);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(iface->role(), QAccessible::PopupMenu);
    // The tree has to agree in both directions: the child's index seen from the root, and the root
    // seen as the child's parent. Otherwise a reader walking up would land somewhere else than one
    // walking down.
    QCOMPARE(root->indexOfChild(iface), index);
    QCOMPARE(iface->parent()->object(), qApp);
    QVERIFY(iface->childCount() >= 1);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), Tr(*w, "Copy comparison as image"));
    // Told that the application has a new child, where it is.
    QVERIFY(eventsOf(menu).contains(QAccessible::ObjectCreated));

    gEvents.clear();
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(listed(), -1);
    QVERIFY(eventsOf(menu).contains(QAccessible::ObjectHide));
}

void TestAnnouncements::aboutLinksArePressable()
{
    // Gathered inside the callback and compared after it. A failing QCOMPARE returns from the
    // lambda alone, which would skip reject() and leave the window open.
    QStringList roles, actions;
    AppTest::whileAboutWindow(this, *w, [&](TfrmVersion *form) {
        for (QWidget *link : {static_cast<QWidget *>(AppTest::Part<QLabel>(*form, "textTitle")),
                              AppTest::Part<QWidget>(*form, "imgBuiltWith")}) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
            roles << AccessibleWalk::roleName(iface->role());
            QAccessibleActionInterface *action = iface->actionInterface();
            // Leaves the list one short, so a link without actions fails the size check below
            // instead of crashing here.
            if (!action)
                continue;
            // One string per link, its action names joined with a plus sign and split again for
            // the check.
            actions << action->actionNames().join(QLatin1Char('+'));
            action->doAction(QAccessibleActionInterface::pressAction());
        }
        form->reject();
    });
    QCOMPARE(roles, QStringList({QStringLiteral("link"), QStringLiteral("link")}));
    QCOMPARE(actions.size(), 2);
    for (const QString &names : std::as_const(actions))
        QVERIFY2(names.split(QLatin1Char('+')).contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(names));
    // Order counts: the title is pressed first, then the toolkit image, and each may open its
    // address only once.
    QCOMPARE(m_sink.m_opened,
             QList<QUrl>({QUrl(QStringLiteral(GLYPHMERE_HOME_URL)),
                          QUrl(QStringLiteral(GLYPHMERE_TOOLKIT_URL))}));
}

void TestAnnouncements::aboutWindowTellsItsVersion()
{
    QString description, version;
    AppTest::whileAboutWindow(this, *w, [&](TfrmVersion *form) {
        // Copied to strings outside the lambda, as the form is only used while the window is open.
        description = Description(form);
        version = QAccessible::queryAccessibleInterface(
                      AppTest::Part<Tovi::TText>(*form, "textVersion"))
                      ->text(QAccessible::Name);
        form->reject();
    });
    QVERIFY2(description.contains(QStringLiteral(GLYPHMERE_VERSION)), qPrintable(description));
    QVERIFY2(description.contains(version), qPrintable(description));
}

void TestAnnouncements::colourPickerSpeaksItsColour()
{
    AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor")->setFocus();
    QTest::keyClick(AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor"), Qt::Key_Space);
    QTRY_VERIFY(AppTest::Part<Tovi::TColorPanel>(*w, "colorColorPopup")->isVisible());
    auto *panel = qobject_cast<Tovi::TColorPanel *>(
        AppTest::Part<Tovi::TColorPanel>(*w, "colorColorPopup"));
    QVERIFY(panel);
    panel->setFocus();
    // The colour is in ARGB order: 80, 60 and 40 in hex are the 128, 96 and 64 looked for in the
    // description.
    panel->SetColor(0xFF806040);
    const QString brown = Description(panel);
    for (const char *part : {"128", "96", "64", "100"})
        QVERIFY2(brown.contains(QLatin1String(part)), qPrintable(brown));

    // Each key starts from the colour the previous one left.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageUp}) {
        gEvents.clear();
        const QString before = Description(panel);
        QTest::keyClick(panel, key);
        const QString after = Description(panel);
        // A key that changes nothing fails here, so the starting colour must leave room for all
        // three moves.
        QVERIFY2(after != before, qPrintable(after));
        QVERIFY(eventsOf(panel).contains(QAccessible::DescriptionChanged));
        // The expected numbers come from the panel itself, so the test needn't know how far a key
        // moves the colour.
        const QColor color = QColor::fromRgba(panel->Color());
        for (const int part : {color.red(), color.green(), color.blue()})
            QVERIFY2(after.contains(QString::number(part)), qPrintable(after));
    }
}

void TestAnnouncements::sizeShortcutsChangeTheValue_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+plus") << QKeyCombination(Qt::ControlModifier, Qt::Key_Plus) << 20 << 21;
    // On many keyboards plus is the shifted equals key, so Ctrl with the unshifted key has to
    // enlarge too.
    QTest::newRow("Ctrl+equal") << QKeyCombination(Qt::ControlModifier, Qt::Key_Equal) << 20 << 21;
    QTest::newRow("Ctrl+minus") << QKeyCombination(Qt::ControlModifier, Qt::Key_Minus) << 20 << 19;
    // Starts at 33 because a reset from 20 to 20 would change nothing and send no ValueChanged.
    QTest::newRow("Ctrl+0") << QKeyCombination(Qt::ControlModifier, Qt::Key_0) << 33 << 20;
}

void TestAnnouncements::sizeShortcutsChangeTheValue()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, from);
    QFETCH(int, to);
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(from);
    // Focus is in the sample field and not in the spin box, so the key has to work as a shortcut
    // and not as the box's own input.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus();
    // Comes after setValue(), whose own ValueChanged would otherwise pass for the shortcut's.
    gEvents.clear();
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtSample"), key.key(), key.keyboardModifiers());
    QCOMPARE(AppTest::Part<QSpinBox>(*w, "spinFontSize")->value(), to);
    QVERIFY(
        eventsOf(AppTest::Part<QSpinBox>(*w, "spinFontSize")).contains(QAccessible::ValueChanged));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(
        AppTest::Part<QSpinBox>(*w, "spinFontSize"));
    QVERIFY(iface->valueInterface());
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), to);
}

void TestAnnouncements::insertedCharactersReachTheEditor_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("inserted");
    // True where the code is refused and the field must explain it; the inserted text is empty in
    // those rows.
    QTest::addColumn<bool>("reason");
    QTest::newRow("hiragana a") << "3042" << QStringLiteral(u"\u3042") << false;
    // Needs two UTF-16 units, D83D and DE00, which must arrive together in a single insert event.
    QTest::newRow("beyond FFFF") << "1F600" << QString::fromUcs4(U"\U0001F600") << false;
    // The first value after 10FFFF, the last Unicode code point.
    QTest::newRow("past 10FFFF") << "110000" << QString() << true;
    // This is 2 to the power of 31, which becomes -2147483648 in a signed 32-bit number and would
    // slip past a check for too large values alone.
    QTest::newRow("wraps negative") << "80000000" << QString() << true;
}

void TestAnnouncements::insertedCharactersReachTheEditor()
{
    QFETCH(QString, code);
    QFETCH(QString, inserted);
    QFETCH(bool, reason);
    TfrmDetailDialog *detail = openDetail();
    QVERIFY(detail);
    QLineEdit *field = AppTest::Part<QLineEdit>(*detail, "edtInputUnicode");
    field->setFocus();
    // Read before typing, as the yardstick for whether the field's description has changed.
    const QString normal = Description(field);
    QTest::keyClicks(field, code);
    gEvents.clear();
    QTest::keyClick(field, Qt::Key_Return);
    // For a refused code the list must be empty: not even an insert event with empty text may be
    // sent.
    QCOMPARE(insertedInto(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")),
             inserted.isEmpty() ? QStringList() : QStringList({inserted}));
    // And read out as a notice, which Orca speaks.
    auto *notice = detail->findChild<QWidget *>(QStringLiteral("ntcCharCode"));
    QVERIFY(notice);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(read->role(), QAccessible::Notification);
    // Holds for accepted and refused codes alike; only the notice's text differs.
    QVERIFY(eventsOf(notice).contains(QAccessible::ObjectShow));
    if (reason) {
        // Not dropped silently: the field says why.
        QVERIFY2(Description(field) != normal, qPrintable(Description(field)));
        QVERIFY(Description(field).contains(QStringLiteral("10FFFF")));
        // The tooltip, the description and the notice must carry the same reason, so sighted users
        // and screen reader users are told the same.
        QCOMPARE(field->toolTip(), Description(field));
        QCOMPARE(read->text(QAccessible::Name), Description(field));
    } else {
        // The field keeps its own help; the notice says what went in.
        QCOMPARE(Description(field), normal);
        QVERIFY2(read->text(QAccessible::Name).contains(inserted),
                 qPrintable(read->text(QAccessible::Name)));
    }
    detail->close();
}

void TestAnnouncements::glyphMapInsertReachesTheEditor()
{
    TfrmDetailDialog *detail = openDetail();
    QVERIFY(detail);
    GlyphPanel *panel = AppTest::Part<Glyphmere::GlyphPanel>(*detail, "pnlGlyphs");
    AppTest::Part<QPushButton>(*detail, "btnGlyphMap")->setFocus();
    QTest::keyClick(AppTest::Part<QPushButton>(*detail, "btnGlyphMap"), Qt::Key_Space);
    QTRY_VERIFY(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->isVisible());
    AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->setFocus();
    // Moves on from the starting cell. Which character that reaches isn't fixed here, so the
    // checks use the one the insert event reports.
    QTest::keyClick(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs"), Qt::Key_Right);
    gEvents.clear();
    QTest::keyClick(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs"), Qt::Key_Return);
    const QStringList inserted = insertedInto(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail"));
    // One key press, one event, and a single UTF-16 unit: the cell reached must hold a character
    // up to FFFF.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().size(), 1);
    QVERIFY(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")
                ->toPlainText()
                .contains(inserted.first()));
    detail->close();
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
GLYPHMERE_APP_TEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
