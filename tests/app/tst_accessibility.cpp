/*
 * Checks what a screen reader would get from the program's windows: roles, names, descriptions,
 * states and change events. Each test drives a fresh main window with mouse and keys, then reads
 * the accessible interfaces directly or walks the whole tree and collects faults as text. Events
 * reach the shared list gEvents through a handler installed once in initTestCase, so a test clears
 * the list just before the action it wants to observe. Expected texts pass through the window's
 * own translator, which lets the same tests run in English and in Japanese.
 */
#include "AppTest.h"
#include "WindowParts.h"

#include "AccessibleWalk.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "Tovi.ColorButton.h"
#include "Tovi.ColorPanel.h"
#include "Tovi.Image.h"
#include "Tovi.Lang.h"
#include "Tovi.WidgetListBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Glyphmere;
using AppTest::FavoriteRow;
using AppTest::RowOf;

namespace {

// These families must be in the name list when the tests run; otherwise RowOf gives -1 and the
// click on that row fails the test.
const QString kSans = QStringLiteral("Glyphtest Sans");
const QString kMono = QStringLiteral("Glyphtest Mono");
const QString kGothic = QStringLiteral("Glyphtest Gothic");

// Keeps the two values of an event that the tests need, as the event itself is not kept. Object is
// only compared, never followed, so it does no harm if the object has since been deleted.
struct TEvent
{
    QObject *Object;
    QAccessible::Event Type;
};
// Shared by all tests. init empties it, and tests empty it again so that earlier events cannot
// satisfy a later check.
QList<TEvent> gEvents;

void RecordEvent(QAccessibleEvent *event) { gEvents.append({event->object(), event->type()}); }

// True if the event came at least once since the last clear; neither count nor order is looked at.
bool HasEvent(QObject *object, QAccessible::Event type)
{
    for (const TEvent &event : std::as_const(gEvents)) {
        if (event.Object == object && event.Type == type)
            return true;
    }
    return false;
}

// The text is the English key, and it must be Latin-1.
QString Tr(const TfrmMain &w, const char *text)
{
    return w.Lang()->Translate(QString::fromLatin1(text));
}

// A row reads as the font's name with the markers it shows, and its sample
// as the row paints it.
AccessibleWalk::TExtraCheck RowCheck(const TfrmMain &w)
{
    // The window is captured by reference, so the check must not outlive it. Elements that are not
    // favorite rows, or have no object, drop out at the cast.
    return [&w](QAccessibleInterface *iface, QStringList &faults) {
        auto *row = qobject_cast<TFavoriteListItem *>(iface->object());
        if (!row)
            return;
        const QString name = iface->text(QAccessible::Name);
        const QString description = iface->text(QAccessible::Description);
        if (iface->role() != QAccessible::ListItem)
            faults << QStringLiteral("row '%1' is not a list item").arg(name);
        // Parts are found by object name, and a part the row does not have skips its check.
        const auto *fontName = row->findChild<Tovi::TText *>(QStringLiteral("fontname"));
        if (row->FontProperty() && fontName && !name.contains(fontName->Text()))
            faults << QStringLiteral("row '%1' does not read its font name '%2'")
                          .arg(name, fontName->Text());
        // The marker is hidden by opacity, not by visibility, so opacity decides here. Both
        // directions are checked: a shown marker must be read, and one not shown must not be.
        const auto *mono = row->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
        if (mono && mono->Opacity() > 0 && !name.contains(Tr(w, "monospace")))
            faults << QStringLiteral("row '%1' shows MONO but does not say so").arg(name);
        if (mono && mono->Opacity() <= 0 && name.contains(Tr(w, "monospace")))
            faults << QStringLiteral("row '%1' says monospace but does not show MONO").arg(name);
        const auto *flag = row->findChild<Tovi::TImage *>(QStringLiteral("imageJapanese"));
        if (flag && flag->Opacity() > 0 && !name.contains(Tr(w, "Japanese")))
            faults << QStringLiteral("row '%1' shows the flag but does not say so").arg(name);
        const auto *missing = row->findChild<Tovi::TText *>(QStringLiteral("textMissing"));
        if (missing && missing->isVisible() && !name.contains(missing->Text()))
            faults << QStringLiteral("row '%1' shows '%2' but does not say so")
                          .arg(name, missing->Text());
        // The row paints its sample behind padding spaces that a reader should not hear. If
        // PadSpaces() were two spaces, the part would hold "  Hi" and the description "Hi".
        const auto *sample = row->findChild<Tovi::TText *>(QStringLiteral("text"));
        if (row->isVisible() && sample && sample->Text() != row->PadSpaces() + description)
            faults << QStringLiteral("row '%1' reads the sample '%2' but shows '%3'")
                          .arg(name, description.left(60), sample->Text().left(60));
    };
}

// In the Japanese interface no name, description or tooltip is left as an
// English text the table translates. Window titles stay as they are, and a
// window reads as its title.
QStringList UntranslatedFaults(QWidget *window, const TfrmMain &w)
{
    QStringList faults;
    // Outside Japanese the list is empty, so callers can add it without asking for the language.
    if (!w.IsJapanese())
        return faults;
    const QHash<QString, QString> table = w.Lang()->Table(QStringLiteral("ja"));
    // A text counts as left in English only if the table has a translation that differs from it.
    // Unknown texts, and words that are the same in both languages, pass.
    const auto english = [&table](const QString &text) {
        return !text.isEmpty() && !table.value(text).isEmpty() && table.value(text) != text;
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        // Font names and samples may happen to match a table entry and still have to stay as they
        // are.
        if (Tovi::TLang::IsShownAsSet(widget))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        const QString texts[] = {widget->toolTip(),
                                 iface ? iface->text(QAccessible::Name) : QString(),
                                 iface ? iface->text(QAccessible::Description) : QString()};
        for (const QString &text : texts) {
            if (english(text))
                faults << QStringLiteral("%1 reads '%2' in English")
                              .arg(AccessibleWalk::Describe(iface), text);
        }
    }
    return faults;
}

} // namespace

// Qt Test runs initTestCase once, and init and cleanup around every test and every data row.
// TickRows and Verify are not slots, so they are not run as tests.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void walkFindsFaults();
    void mainWindowWithRows();
    void colourPopupIsDialogWhileOpen();
    void styleListIsNamedOnceBuilt_data();
    void styleListIsNamedOnceBuilt();
    void detailWindow();
    void aboutWindow();
    void changedTextsAreAnnounced();
    void copiedNoticeIsAnnounced();

private:
    void TickRows();
    void Verify(QWidget *window, const AccessibleWalk::TReport &report);

    // Owns the window of the running test; widgets and interfaces taken from it are gone after
    // cleanup.
    std::unique_ptr<TfrmMain> w;
};

void TestAccessibility::initTestCase()
{
    // What a screen reader connected to the desktop bus would switch on.
    QAccessible::installUpdateHandler(&RecordEvent);
    // If this fails, Qt Test runs none of the tests, since without accessibility on they would
    // prove nothing.
    QVERIFY(AccessibleWalk::SwitchAccessibilityOn());
    const QByteArray expected = qgetenv("GLYPHMERE_EXPECT_LANGUAGE");
    // Built only to read the language, and never shown. With the variable unset, the run is
    // expected not to be Japanese.
    TfrmMain probe;
    QCOMPARE(probe.IsJapanese(), expected == "ja");
}

void TestAccessibility::init()
{
    gEvents.clear();
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The name list fills from a load that may still be running when the window shows; before it
    // ends, RowOf could miss a font.
    QVERIFY(AppTest::WaitLoaded(*w));
}

void TestAccessibility::cleanup() { w.reset(); }

// Leaves four rows: the selected font in row 0, then Sans, Mono and Gothic in the order they were
// ticked. The tests rely on these indexes. The last click makes Sans the selected font again,
// whatever the ticking did to the selection.
void TestAccessibility::TickRows()
{
    AppTest::ClickRow(*w, RowOf(*w, kSans));
    for (const QString &font : {kSans, kMono, kGothic})
        AppTest::ClickCheck(*w, RowOf(*w, font));
    AppTest::ClickRow(*w, RowOf(*w, kSans));
    QCOMPARE(w->lstbxFavorites->Count(), 4);
}

// Adds the faults of the top-level windows and of untranslated texts to those of the walk. The
// walked lines are printed before the check, because a failing QVERIFY2 returns at once.
void TestAccessibility::Verify(QWidget *window, const AccessibleWalk::TReport &report)
{
    QStringList faults = report.Faults;
    faults << AccessibleWalk::TopLevelFaults() << UntranslatedFaults(window, *w);
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("GLYPHMERE_PRINT_WALK"))
        qWarning().noquote() << report.Lines.join(QLatin1Char('\n'));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // A walk that reached almost nothing would also report no faults, so a minimum number of
    // visited elements is required.
    QVERIFY(report.Visited > 5);
}

// Shows that the checks can fail at all: both faults are built in on purpose and must be reported.
// Without this, an empty fault list in the other tests would mean little.
void TestAccessibility::walkFindsFaults()
{
    // The walk itself: a plain top-level widget and an unnamed button in it.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    auto *button = new QPushButton(&plain);
    // The button has no text, and taking the focus makes it a control that needs a name.
    button->setFocusPolicy(Qt::StrongFocus);
    plain.show();
    const AccessibleWalk::TReport report = AccessibleWalk::Walk(&plain);
    const QString faults = report.Faults.join(QLatin1Char('\n'));
    QVERIFY2(faults.contains(QStringLiteral("not window or dialog")), qPrintable(faults));
    QVERIFY2(faults.contains(QStringLiteral("interactive but has no name")), qPrintable(faults));
    QVERIFY(!AccessibleWalk::TopLevelFaults().isEmpty());
}

void TestAccessibility::mainWindowWithRows()
{
    TickRows();
    const AccessibleWalk::TReport report = AccessibleWalk::Walk(w.get(), RowCheck(*w));
    Verify(w.get(), report);

    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(w.get());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Glyphmere"));

    // The favorites read as a list of their rows, in list order.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w->lstbxFavorites);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), Tr(*w, "Favorites"));
    QCOMPARE(list->childCount(), 4);
    // What the row shows of the characters its font lacks, after the markers.
    const auto missing = [this](int k) {
        auto *marker = FavoriteRow(*w, k)->findChild<Tovi::TText *>(QStringLiteral("textMissing"));
        return marker && marker->isVisible() ? QStringLiteral(", ") + marker->Text() : QString();
    };
    // Row 1 must lack some characters of the sample, so that the comparisons below cover a marker
    // that is not empty.
    QVERIFY(!missing(1).isEmpty());
    // Only row 0 has the prefix, which tells it from row 1, as both show Sans.
    QCOMPARE(list->child(0)->text(QAccessible::Name),
             Tr(*w, "Selected font") + QStringLiteral(": ") + kSans + missing(0));
    QCOMPARE(list->child(1)->text(QAccessible::Name), kSans + missing(1));
    // The markers follow the name in a fixed order: first monospace, then the missing characters.
    QCOMPARE(list->child(2)->text(QAccessible::Name),
             kMono + QStringLiteral(", ") + Tr(*w, "monospace") + missing(2));
    QVERIFY(FavoriteRow(*w, 3)->FontProperty()->IsJapanese());
    // The display name can differ from the family name used to find the font, so it is taken from
    // the row. Only start and end are compared, which leaves room for other markers between them.
    QVERIFY(
        list->child(3)
            ->text(QAccessible::Name)
            .startsWith(FavoriteRow(*w, 3)->FontProperty()->DisplayName() + QStringLiteral(", ")));
    QVERIFY(list->child(3)
                ->text(QAccessible::Name)
                .endsWith(QStringLiteral(", ") + Tr(*w, "Japanese") + missing(3)));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(list->child(k)->text(QAccessible::Description), TfrmMain::DefaultSampleText());

    // The MONO marker reads only where it is seen.
    auto *mono = FavoriteRow(*w, 2)->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
    QAccessibleInterface *monoIface = QAccessible::queryAccessibleInterface(mono);
    QCOMPARE(monoIface->text(QAccessible::Name), QStringLiteral("MONO"));
    QVERIFY(!monoIface->state().invisible);
    auto *noMono = FavoriteRow(*w, 1)->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
    // The part exists in every row that lacks the marker too, so a reader must be told by its
    // state that it is not seen.
    QVERIFY(QAccessible::queryAccessibleInterface(noMono)->state().invisible);
}

// The interface is fetched while the popup is still closed, and the same one must then change from
// invisible to visible.
void TestAccessibility::colourPopupIsDialogWhileOpen()
{
    QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(w->rectColorPopup);
    QCOMPARE(popup->role(), QAccessible::Dialog);
    QVERIFY(popup->state().invisible);
    w->btnFontColor->setFocus();
    QTest::keyClick(w->btnFontColor, Qt::Key_Space);
    QVERIFY(w->rectColorPopup->isVisible());
    QVERIFY(!popup->state().invisible);
    QCOMPARE(popup->text(QAccessible::Name), Tr(*w, "Colour"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->colorColorPopup)->text(QAccessible::Value),
             QStringLiteral("#FF000000"));
    // Walked with the popup open, so that its contents are checked too and it appears in the
    // report as a named dialog.
    const AccessibleWalk::TReport report = AccessibleWalk::Walk(w.get(), RowCheck(*w));
    Verify(w.get(), report);
    QVERIFY(report.Lines.join(QLatin1Char('\n'))
                .contains(QStringLiteral("dialog '") + Tr(*w, "Colour")));
}

void TestAccessibility::styleListIsNamedOnceBuilt_data()
{
    // The list can come into being in two ways, and its name must be there in both.
    QTest::addColumn<bool>("byReader");
    QTest::newRow("asked for by a reader") << true;
    QTest::newRow("opened from the keyboard") << false;
}

void TestAccessibility::styleListIsNamedOnceBuilt()
{
    QFETCH(bool, byReader);
    QComboBox *combo = w->cmbbxFontStyle;
    // Nothing builds the popup list before it is needed.
    QVERIFY(!combo->findChild<QAbstractItemView *>());
    // view() would itself create the list, so until it exists the test looks for it with findChild
    // only. Asking the combo's interface for its child is what builds it on the reader's way.
    if (byReader) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(iface && iface->childCount() > 0);
        QAccessibleInterface *list = iface->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), Tr(*w, "Font style"));
    } else {
        combo->setFocus();
        // Alt+Down is the usual key for opening a drop-down. The list may need a few turns of the
        // event loop to appear, hence the retrying check.
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(combo->findChild<QAbstractItemView *>()
                    && combo->findChild<QAbstractItemView *>()->isVisible());
    }
    QAbstractItemView *list = combo->findChild<QAbstractItemView *>();
    // By now the list exists, so view() creates nothing and must return the very list that was
    // found.
    QCOMPARE(list, combo->view());
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
             Tr(*w, "Font style"));
    combo->hidePopup();
    // The name is set on the list itself and has to outlast the closing of the popup.
    QCOMPARE(list->accessibleName(), Tr(*w, "Font style"));
}

void TestAccessibility::detailWindow()
{
    TickRows();
    w->lstbxFavorites->setFocus();
    // Row 3 is Gothic, the last one ticked by TickRows.
    w->lstbxFavorites->SetCurrentIndex(3);
    QTest::keyClick(w->lstbxFavorites, Qt::Key_Return);
    auto *detail = w->findChild<TfrmDetailDialog *>();
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(detail);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Font detail"));
    Verify(detail, AccessibleWalk::Walk(detail));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(detail->edtInputUnicode)->text(QAccessible::Name),
        Tr(*w, "Char code"));
    detail->close();
}

void TestAccessibility::aboutWindow()
{
    // What the form says is copied into locals and compared after it has closed. A failing check
    // inside the callback would return before reject() and leave the modal window open.
    AccessibleWalk::TReport report;
    QString role, name, version;
    AppTest::WhileModal<TfrmVersion>(
        this,
        [&] {
            w->btnVersion->setFocus();
            QTest::keyClick(w->btnVersion, Qt::Key_Space);
        },
        [&](TfrmVersion *form) {
            report = AccessibleWalk::Walk(form);
            report.Faults << AccessibleWalk::TopLevelFaults() << UntranslatedFaults(form, *w);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form);
            role = AccessibleWalk::RoleName(iface->role());
            name = iface->text(QAccessible::Name);
            version = QAccessible::queryAccessibleInterface(form->textVersion)
                          ->text(QAccessible::Name);
            form->reject();
        });
    QVERIFY2(report.Faults.isEmpty(),
             qPrintable(report.Faults.join(QLatin1Char('\n')) + QLatin1Char('\n')
                        + report.Lines.join(QLatin1Char('\n'))));
    QVERIFY(report.Visited > 5);
    QCOMPARE(role, QStringLiteral("dialog"));
    QCOMPARE(name, QStringLiteral("Version"));
    // The two literals are joined by the compiler, so GLYPHMERE_VERSION has to be a string
    // literal: "1.0" would give "version 1.0".
    QCOMPARE(version, QStringLiteral("version " GLYPHMERE_VERSION));
}

void TestAccessibility::changedTextsAreAnnounced()
{
    AppTest::ClickRow(*w, RowOf(*w, kSans));
    // The first selection sends events as well, and they must not count for the second.
    gEvents.clear();
    // The top row follows the selection: its name part and the row say so.
    AppTest::ClickRow(*w, RowOf(*w, kMono));
    auto *fontName = w->Current()->findChild<Tovi::TText *>(QStringLiteral("fontname"));
    QCOMPARE(fontName->Text(), kMono);
    QVERIFY(HasEvent(fontName, QAccessible::NameChanged));
    QVERIFY(HasEvent(w->Current(), QAccessible::NameChanged));
    QCOMPARE(QAccessible::queryAccessibleInterface(fontName)->text(QAccessible::Name), kMono);

    gEvents.clear();
    // The row's description holds just the typed text, while the sample part reads exactly what it
    // paints. That is why the part is compared with its own Text() and not with "Hi".
    QTest::keyClicks(w->edtSample, QStringLiteral("Hi"));
    auto *sample = w->Current()->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(HasEvent(sample, QAccessible::NameChanged));
    QVERIFY(HasEvent(w->Current(), QAccessible::DescriptionChanged));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->Current())->text(QAccessible::Description),
             QStringLiteral("Hi"));
    QCOMPARE(QAccessible::queryAccessibleInterface(sample)->text(QAccessible::Name),
             sample->Text());

    // Moving in the favorites tells which row the keyboard is on.
    AppTest::ClickCheck(*w, RowOf(*w, kSans));
    w->lstbxFavorites->setFocus();
    gEvents.clear();
    // Ticking Sans has given the list a second row for Down to move to. The event tells a reader
    // about the move, and the state answers one that asks later.
    QTest::keyClick(w->lstbxFavorites, Qt::Key_Down);
    QVERIFY(HasEvent(FavoriteRow(*w, 1), QAccessible::Focus));
    QVERIFY(QAccessible::queryAccessibleInterface(FavoriteRow(*w, 1))->state().focused);
}

void TestAccessibility::copiedNoticeIsAnnounced()
{
    AppTest::ClickRow(*w, RowOf(*w, kSans));
    w->lstbxFavorites->setFocus();
    gEvents.clear();
    QTest::keyClick(w->lstbxFavorites, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(w->rectCopied->isVisible());
    // The notice never takes the focus in this test, so the alert event is what draws a reader's
    // attention to it.
    QVERIFY(HasEvent(w->rectCopied, QAccessible::Alert));
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(w->rectCopied);
    QCOMPARE(notice->role(), QAccessible::AlertMessage);
    QCOMPARE(notice->text(QAccessible::Name), Tr(*w, "Copied"));
    // Compared with the label as well, so that what is read and what is on screen cannot drift
    // apart.
    QCOMPARE(notice->text(QAccessible::Name), w->lblCopied->text());
}

// The generated main builds the start-up object before the test object, so the program is set up
// before the first window.
GLYPHMERE_APP_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
