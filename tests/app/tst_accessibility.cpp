/*
 * Tests what a screen reader gets from the program's windows: names, roles, descriptions, states
 * and the notices of their changes. init gives each test a fresh main window with its list loaded;
 * several tests then fill the favorites with tickRows and open a detail window with openDetail.
 * Whole windows are judged by a walk whose report goes to Verify, which adds the top-level and
 * translation faults. Single notices are collected in gEvents by a handler installed once, so a
 * test clears that list just before the step it looks at.
 */
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "AccessibleWalk.h"

#include "FontFactsPanel.h"
#include "GlyphMap.h"
#include "GlyphPanel.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "ColorButton.h"
#include "ColorPanel.h"
#include "Image.h"
#include "Lang.h"
#include "WidgetListBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

// Families the tests look up by name. If one is not listed, rowOf gives -1 and clicking that row
// fails the test.
const QString kSans = QStringLiteral("Glyphtest Sans");
const QString kMono = QStringLiteral("Glyphtest Mono");
const QString kGothic = QStringLiteral("Glyphtest Gothic");

// What is kept of a notice, since the QAccessibleEvent itself is not to be held after the handler
// returns. Object is only ever compared, never followed, because its widget may be gone by then.
struct Event
{
    QObject *Object;
    QAccessible::Event Type;
    int Child;
    bool CheckedChanged;
};
// Global because the update handler is a plain function with no place for a test object.
QList<Event> gEvents;

void recordEvent(QAccessibleEvent *event)
{
    // The type is tested before the cast, as only a StateChanged notice has changedStates. The
    // flag tells that the tick changed, not which way it went.
    const bool checked = event->type() == QAccessible::StateChanged
        && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    gEvents.append({event->object(), event->type(), event->child(), checked});
}

// True for one match anywhere in the list. Neither order nor number counts, so an old notice would
// do as well unless gEvents was cleared first.
bool hasEvent(QObject *object, QAccessible::Event type)
{
    for (const Event &event : std::as_const(gEvents)) {
        if (event.Object == object && event.Type == type)
            return true;
    }
    return false;
}

// Expected texts pass through the window's own table, so the same comparisons hold in the English
// and the Japanese run.
QString Tr(const TfrmMain &w, const char *text)
{
    return w.language()->Translate(QString::fromLatin1(text));
}

// A row reads as the font's name with the markers it shows, and its sample
// as the row paints it.
AccessibleWalk::ExtraCheck rowCheck(const TfrmMain &w)
{
    // The check keeps a reference to the main window and must not outlive it. The walk may hand it
    // other objects than favorites rows; those are passed over.
    return [&w](QAccessibleInterface *iface, QStringList &faults) {
        auto *row = qobject_cast<TFavoriteListItem *>(iface->object());
        if (!row)
            return;
        const QString name = iface->text(QAccessible::Name);
        const QString description = iface->text(QAccessible::Description);
        if (iface->role() != QAccessible::ListItem)
            faults << QStringLiteral("row '%1' is not a list item").arg(name);
        const auto *fontName = row->findChild<Tovi::TText *>(QStringLiteral("fontname"));
        // A row that stands for no font has no name to read and is excused.
        if (row->FontProperty() && fontName && !name.contains(fontName->Text()))
            faults << QStringLiteral("row '%1' does not read its font name '%2'")
                          .arg(name, fontName->Text());
        const auto *mono = row->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
        // The marker is hidden by opacity, so isVisible would not tell. Both directions are
        // tested: a marker seen but not read, and one read but not seen.
        if (mono && mono->Opacity() > 0 && !name.contains(Tr(w, "monospace")))
            faults << QStringLiteral("row '%1' shows MONO but does not say so").arg(name);
        if (mono && mono->Opacity() <= 0 && name.contains(Tr(w, "monospace")))
            faults << QStringLiteral("row '%1' says monospace but does not show MONO").arg(name);
        const auto *flag = row->findChild<Tovi::Image *>(QStringLiteral("imageJapanese"));
        if (flag && flag->Opacity() > 0 && !name.contains(Tr(w, "Japanese")))
            faults << QStringLiteral("row '%1' shows the flag but does not say so").arg(name);
        const auto *missing = row->findChild<Tovi::TText *>(QStringLiteral("textMissing"));
        if (missing && missing->isVisible() && !name.contains(missing->Text()))
            faults << QStringLiteral("row '%1' shows '%2' but does not say so")
                          .arg(name, missing->Text());
        const auto *sample = row->findChild<Tovi::TText *>(QStringLiteral("text"));
        // The painted sample has padding in front that the description leaves out: with a padding
        // of two spaces and the description "Hi", the row must show "  Hi".
        if (row->isVisible() && sample && sample->Text() != row->PadSpaces() + description)
            faults << QStringLiteral("row '%1' reads the sample '%2' but shows '%3'")
                          .arg(name, description.left(60), sample->Text().left(60));
    };
}

// In the Japanese interface no name, description or tooltip is left as an
// English text the table translates. Window titles stay as they are, and a
// window reads as its title.
QStringList untranslatedFaults(QWidget *window, const TfrmMain &w)
{
    QStringList faults;
    // With the English interface an English text is right, so there is nothing to find.
    if (!w.IsJapanese())
        return faults;
    const QHash<QString, QString> table = w.language()->Table(QStringLiteral("ja"));
    const auto english = [&table](const QString &text) {
        // A text is a fault only if the table has a translation for it that differs. A text
        // missing from the table gives an empty value and passes, and so does one translated as
        // itself.
        return !text.isEmpty() && !table.value(text).isEmpty() && table.value(text) != text;
    };
    // The window itself is not among its children, which is what keeps its title out of this
    // check.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        if (Tovi::Lang::isShownAsSet(widget))
            continue;
        // A widget may have no interface; its name and description then count as empty and only
        // the tooltip is judged.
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

// Qt Test runs the private slots in the order declared, with init and cleanup around each test and
// each data row. The helpers stand outside the slots so that they are not run as tests.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void walkFindsFaults();
    void mainWindowWithRows();
    void nameListTicksRead();
    void focusNoticesFollowTheKeyboard();
    void enteringAListReadsItsCurrentItem();
    void colourPopupIsDialogWhileOpen();
    void styleListIsNamedOnceBuilt_data();
    void styleListIsNamedOnceBuilt();
    void detailWindow();
    void factsRead();
    void aboutWindow();
    void changedTextsAreAnnounced();
    void copiedNoticeIsAnnounced();

private:
    void tickRows();
    // Answers through detail because QVERIFY can only return from a void function, and leaves just
    // this helper. Callers pass null and stop if it is still null.
    void openDetail(int row, TfrmDetailDialog *&detail);
    void Verify(QWidget *window, const AccessibleWalk::Report &report);

    // Lives for one test: init makes it and cleanup destroys it.
    std::unique_ptr<TfrmMain> w;
};

void TestAccessibility::initTestCase()
{
    // What a screen reader connected to the desktop bus would switch on.
    QAccessible::installUpdateHandler(&recordEvent);
    QVERIFY(AccessibleWalk::switchAccessibilityOn());
    // The run is told through the environment which language to expect; any value but "ja", or
    // none, expects an interface that is not Japanese. This catches a run meant for Japanese that
    // would quietly test English.
    const QByteArray expected = qgetenv("GLYPHMERE_EXPECT_LANGUAGE");
    TfrmMain probe;
    QCOMPARE(probe.IsJapanese(), expected == "ja");
}

void TestAccessibility::init()
{
    // Cleared before the window is built, so notices from its start-up are in the list when the
    // test begins. Tests that look for one of their own clear it again.
    gEvents.clear();
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The name list is filled by a load that may still run after the window shows. Without the
    // wait rowOf could find none of the fonts.
    QVERIFY(AppTest::waitLoaded(*w));
}

// Takes along a detail window that a failed test left open, since that is a child of the main
// window.
void TestAccessibility::cleanup() { w.reset(); }

void TestAccessibility::tickRows()
{
    // Leaves four favorites: row 0 shows the selected font, rows 1 to 3 the fonts in the order
    // they are ticked here. Other tests reach the rows by these numbers, so a change of order
    // breaks them.
    AppTest::clickRow(*w, rowOf(*w, kSans));
    for (const QString &font : {kSans, kMono, kGothic})
        AppTest::clickCheck(*w, rowOf(*w, font));
    // Puts the selection back on the first font, wherever the clicks on the boxes have moved it,
    // because row 0 follows it.
    AppTest::clickRow(*w, rowOf(*w, kSans));
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), 4);
}

// Opens a favorites row's detail window with Return, as a user would.
void TestAccessibility::openDetail(int row, TfrmDetailDialog *&detail)
{
    auto *favorites = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    QVERIFY(favorites);
    // The key goes to the current row, so focus and row are set before it is sent.
    favorites->setFocus();
    favorites->SetCurrentIndex(row);
    QTest::keyClick(favorites, Qt::Key_Return);
    // The window must exist as soon as the key has been handled; only its activation is waited
    // for.
    auto *opened = w->findChild<TfrmDetailDialog *>();
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowActive(opened));
    detail = opened;
}

void TestAccessibility::Verify(QWidget *window, const AccessibleWalk::Report &report)
{
    // Takes a finished walk, so that the caller chooses the extra checks, and adds the faults that
    // the walk does not look for.
    QStringList faults = report.Faults;
    faults << AccessibleWalk::topLevelFaults() << untranslatedFaults(window, *w);
    // The whole walk is printed when something is wrong, to show where in the window the fault
    // lies, or on request through the environment.
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("GLYPHMERE_PRINT_WALK"))
        qWarning().noquote() << report.Lines.join(QLatin1Char('\n'));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // A walk that reached next to nothing would have no faults either, so a minimum of visited
    // items is asked for.
    QVERIFY(report.Visited > 5);
}

// Checks the checker: windows with known faults must be reported, or the empty fault lists the
// other tests ask for would prove nothing.
void TestAccessibility::walkFindsFaults()
{
    // The walk itself: a plain top-level widget and an unnamed button in it.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    auto *button = new QPushButton(&plain);
    button->setFocusPolicy(Qt::StrongFocus);
    plain.show();
    const AccessibleWalk::Report report = AccessibleWalk::Walk(&plain);
    const QString faults = report.Faults.join(QLatin1Char('\n'));
    QVERIFY2(faults.contains(QStringLiteral("not window or dialog")), qPrintable(faults));
    QVERIFY2(faults.contains(QStringLiteral("interactive but has no name")), qPrintable(faults));
    QVERIFY(!AccessibleWalk::topLevelFaults().isEmpty());

    // A value that reads as its caption, and a focus notice for a control
    // the keyboard is not in.
    QWidget form;
    form.setWindowTitle(QStringLiteral("Form"));
    auto *caption = new QLabel(QStringLiteral("Origin"), &form);
    auto *value = new QLabel(QStringLiteral("/fonts/a.ttf"), &form);
    value->move(0, 30);
    value->setAccessibleName(caption->text());
    auto *field = new QLineEdit(&form);
    field->setAccessibleName(QStringLiteral("Field"));
    field->move(0, 60);
    auto *other = new QPushButton(QStringLiteral("Other"), &form);
    other->move(0, 90);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    field->setFocus();
    QString formFaults = AccessibleWalk::Walk(&form).Faults.join(QLatin1Char('\n'));
    QVERIFY2(formFaults.contains(QStringLiteral("reads as the caption 'Origin'")),
             qPrintable(formFaults));
    // Without a name of its own the label reads as its text again, so the same form must now pass.
    // This shows that the fault came from the name alone.
    value->setAccessibleName(QString());
    formFaults = AccessibleWalk::Walk(&form).Faults.join(QLatin1Char('\n'));
    QVERIFY2(!formFaults.contains(QStringLiteral("caption")), qPrintable(formFaults));
    {
        // Both notices are sent by hand. The field has the keyboard, so its notice is right; the
        // button does not, so its notice is a fault. Two are heard and one is faulty.
        AccessibleWalk::FocusWatch watch;
        QAccessibleEvent toField(field, QAccessible::Focus);
        QAccessible::updateAccessibility(&toField);
        QVERIFY2(watch.Faults().isEmpty(), qPrintable(watch.Faults().join(QLatin1Char('\n'))));
        QAccessibleEvent toOther(other, QAccessible::Focus);
        QAccessible::updateAccessibility(&toOther);
        QCOMPARE(watch.Faults().size(), 1);
        QCOMPARE(watch.Heard().size(), 2);
    }

    // A tickable item of a plain list, which Qt reads as a list item.
    QListWidget list;
    list.setWindowTitle(QStringLiteral("List"));
    list.setAccessibleName(QStringLiteral("List"));
    // Stays a list item to a reader although it has a tick, which is the fault looked for. The
    // name list is held to the check box role instead, in nameListTicksRead.
    auto *item = new QListWidgetItem(QStringLiteral("Item"), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    list.show();
    const QString listFaults = AccessibleWalk::Walk(&list).Faults.join(QLatin1Char('\n'));
    QVERIFY2(listFaults.contains(QStringLiteral("can be ticked but reads as a list item")),
             qPrintable(listFaults));
}

void TestAccessibility::mainWindowWithRows()
{
    tickRows();
    const AccessibleWalk::Report report = AccessibleWalk::Walk(w.get(), rowCheck(*w));
    Verify(w.get(), report);

    // The title is compared untranslated, as it is the same in both languages.
    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(w.get());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Glyphmere"));

    // The favorites read as a list of their rows, in list order.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"));
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), Tr(*w, "Favorites"));
    QCOMPARE(list->childCount(), 4);
    // What the row shows of the characters its font lacks, after the markers.
    const auto missing = [this](int k) {
        auto *marker = favoriteRow(*w, k)->findChild<Tovi::TText *>(QStringLiteral("textMissing"));
        return marker && marker->isVisible() ? QStringLiteral(", ") + marker->Text() : QString();
    };
    // Guards the comparisons that follow: if no row lacked a character, they would hold without a
    // marker ever being read.
    QVERIFY(!missing(1).isEmpty());
    QCOMPARE(list->child(0)->text(QAccessible::Name),
             Tr(*w, "Selected font") + QStringLiteral(": ") + kSans + missing(0));
    QCOMPARE(list->child(1)->text(QAccessible::Name), kSans + missing(1));
    // In English this reads "Glyphtest Mono, monospace", with the missing-character marker after
    // it if the row shows one.
    QCOMPARE(list->child(2)->text(QAccessible::Name),
             kMono + QStringLiteral(", ") + Tr(*w, "monospace") + missing(2));
    QVERIFY(favoriteRow(*w, 3)->FontProperty()->IsJapanese());
    // Start and end are compared apart, so other markers may stand between the font's name and the
    // Japanese one.
    QVERIFY(
        list->child(3)
            ->text(QAccessible::Name)
            .startsWith(favoriteRow(*w, 3)->FontProperty()->DisplayName() + QStringLiteral(", ")));
    QVERIFY(list->child(3)
                ->text(QAccessible::Name)
                .endsWith(QStringLiteral(", ") + Tr(*w, "Japanese") + missing(3)));
    // No sample has been typed yet, so the rows show the default text.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(list->child(k)->text(QAccessible::Description), TfrmMain::defaultSampleText());

    // The MONO marker reads only where it is seen.
    auto *mono = favoriteRow(*w, 2)->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
    QAccessibleInterface *monoIface = QAccessible::queryAccessibleInterface(mono);
    QCOMPARE(monoIface->text(QAccessible::Name), QStringLiteral("MONO"));
    QVERIFY(!monoIface->state().invisible);
    // The part exists in a row without the marker too, and must be told as invisible there.
    auto *noMono = favoriteRow(*w, 1)->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
    QVERIFY(QAccessible::queryAccessibleInterface(noMono)->state().invisible);
}

// A name-list item reads its tick, tells when it changes, and describes
// what the status line says of the font.
void TestAccessibility::nameListTicksRead()
{
    Tovi::ListBox *names = AppTest::NameList(*w);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(names);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), AppTest::RowCount(*w));
    // The row is looked up once. It stays valid through the test because nothing here filters or
    // reloads the list.
    const int mono = rowOf(*w, kMono);
    QAccessibleInterface *item = list->child(mono);
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::CheckBox);
    // A reader moves up and down this tree, so child, index and parent have to agree with each
    // other.
    QCOMPARE(list->indexOfChild(item), mono);
    QCOMPARE(item->parent()->object(), names);
    QCOMPARE(item->text(QAccessible::Name), AppTest::textAt(*w, mono));
    QVERIFY(item->state().checkable);
    QVERIFY(!item->state().checked);
    // What the status line adds to the row's name.
    QVERIFY2(item->text(QAccessible::Description).contains(Tr(*w, "Monospace")),
             qPrintable(item->text(QAccessible::Description)));
    QVERIFY(!list->child(rowOf(*w, kSans))
                 ->text(QAccessible::Description)
                 .contains(Tr(*w, "Monospace")));
    const int gothic = rowOf(*w, kGothic);
    // The Japanese wording is written out here and not taken from the table.
    QVERIFY(list->child(gothic)
                ->text(QAccessible::Description)
                .contains(w->IsJapanese() ? QStringLiteral(u"日本語")
                                          : QStringLiteral("Japanese available")));
    AppTest::clickRow(*w, gothic);
    // The row was clicked first because the status line speaks of the selected font. Each
    // comma-separated part of the description must occur in it, in whatever order.
    const QStringList told =
        list->child(gothic)->text(QAccessible::Description).split(QStringLiteral(", "));
    for (const QString &part : told)
        QVERIFY2(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text().contains(part),
                 qPrintable(part + QStringLiteral(" / ")
                            + AppTest::Part<QLabel>(*w, "lblStatusInfo")->text()));

    // Space ticks the current item and says so; again unticks it.
    names->setFocus();
    names->setItemIndex(mono);
    for (const bool ticked : {true, false}) {
        // Cleared in each round, or the notice of the first tick would also serve for the untick.
        gEvents.clear();
        QTest::keyClick(names, Qt::Key_Space);
        QCOMPARE(AppTest::isTicked(*w, mono), ticked);
        QCOMPARE(bool(item->state().checked), ticked);
        bool announced = false;
        // The notice comes from the list and names the item by its row, so all three are compared:
        // sender, row and that the tick is what changed.
        for (const Event &event : std::as_const(gEvents))
            announced = announced
                || (event.Object == names && event.Child == mono && event.CheckedChanged);
        QVERIFY(announced);
        // The same interface stands for the item all along.
        QCOMPARE(list->child(mono), item);
    }
    // The keyboard has been in the list throughout, so the current item, and not just the list,
    // has to count as focused.
    QVERIFY(item->state().focused);
    QCOMPARE(list->focusChild(), item);
}

// Typing in the filter, ticking Monospace and searching the glyph map move
// the current items of lists the keyboard is not in: none of it reads as
// the focus going there.
void TestAccessibility::focusNoticesFollowTheKeyboard()
{
    tickRows();
    // Starts after tickRows, so that its clicks are not among the notices judged.
    AccessibleWalk::FocusWatch watch;
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setFocus();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("glyph"));
    // Each edit reloads the list, and the wait lets the notices of that reload arrive before the
    // next key.
    QVERIFY(AppTest::waitLoaded(*w));
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), Qt::Key_Backspace);
    QVERIFY(AppTest::waitLoaded(*w));
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->setFocus();
    QTest::keyClick(AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace"), Qt::Key_Space);
    QVERIFY(AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->isChecked());
    QVERIFY(AppTest::waitLoaded(*w));
    // The list has a current row while the keyboard is in the check box, which is the very case
    // where a wrong notice could be sent.
    QCOMPARE(AppTest::CurrentRow(*w), 0);
    QTest::keyClick(AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace"), Qt::Key_Space);
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY2(watch.Faults().isEmpty(), qPrintable(watch.Faults().join(QLatin1Char('\n'))));

    TfrmDetailDialog *detail = nullptr;
    openDetail(3, detail);
    // The failure is already recorded by openDetail; this only keeps null from being used.
    if (!detail)
        return;
    QTest::mouseClick(AppTest::Part<QPushButton>(*detail, "btnGlyphMap"), Qt::LeftButton);
    QVERIFY(AppTest::Part<Glyphmere::GlyphPanel>(*detail, "pnlGlyphs")->isVisible());
    QLineEdit *search = AppTest::Part<QLineEdit>(*detail, "edtGlyphSearch");
    search->setFocus();
    // The map needs a current cell before the search starts, or there would be none for the typing
    // to move.
    QVERIFY(AppTest::Part<Glyphmere::GlyphMap>(*detail, "grdGlyphs")->currentIndex().isValid());
    QTest::keyClicks(search, QStringLiteral("a"));
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClicks(search, QStringLiteral("latin"));
    QVERIFY2(watch.Faults().isEmpty(), qPrintable(watch.Faults().join(QLatin1Char('\n'))));
    detail->close();
}

// When the keyboard does enter a list, the last focus notice is for its
// current item, which a reader then reads after the list.
void TestAccessibility::enteringAListReadsItsCurrentItem()
{
    tickRows();
    AccessibleWalk::FocusWatch watch;
    // Gives an empty text when nothing was heard, so the retrying checks can call it from the
    // start.
    const auto lastHeard = [&watch] {
        return watch.Heard().isEmpty() ? QString() : watch.Heard().constLast();
    };
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setFocus();
    // Read before the key is sent: Down enters the list without going on to the next row, so the
    // name heard has to be that of the row already current.
    const int current = AppTest::CurrentRow(*w);
    QVERIFY(current >= 0);
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames"));
    // Retried, as the notice for the item may come after the key has been handled.
    QTRY_VERIFY2(lastHeard().startsWith(QStringLiteral("check box '")), qPrintable(lastHeard()));
    QVERIFY2(lastHeard().endsWith(QStringLiteral("'%1'").arg(AppTest::textAt(*w, current))),
             qPrintable(lastHeard()));

    // Without this a notice from the step before could satisfy the next check.
    watch.Clear();
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(lastHeard().contains(QStringLiteral("TFavoriteListItem")),
                 qPrintable(watch.Heard().join(QLatin1Char('\n'))));
    QVERIFY(lastHeard().contains(
        QAccessible::queryAccessibleInterface(
            AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->CurrentItem())
            ->text(QAccessible::Name)));

    TfrmDetailDialog *detail = nullptr;
    openDetail(3, detail);
    if (!detail)
        return;
    QTest::mouseClick(AppTest::Part<QPushButton>(*detail, "btnGlyphMap"), Qt::LeftButton);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*detail, "grdGlyphs");
    // Taken before the focus moves, to show that entering the map reads the cell it already had.
    const QModelIndex cell = grid->currentIndex();
    QVERIFY(cell.isValid());
    watch.Clear();
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(lastHeard().contains(cell.data(Qt::AccessibleTextRole).toString()),
                 qPrintable(watch.Heard().join(QLatin1Char('\n'))));
    QVERIFY2(watch.Faults().isEmpty(), qPrintable(watch.Faults().join(QLatin1Char('\n'))));

    // Back in the main window, the row the keys return to is read again.
    watch.Clear();
    QTest::keyClick(grid, Qt::Key_Escape);
    // Waits until the window is destroyed, not merely closed, so that it cannot take the
    // activation back.
    QTRY_VERIFY(!w->findChild<TfrmDetailDialog *>());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Nothing here sets the focus: the favorites had it when the detail window opened and must
    // have it again.
    QCOMPARE(QApplication::focusWidget(), AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"));
    QTRY_VERIFY2(lastHeard().contains(QStringLiteral("TFavoriteListItem")),
                 qPrintable(watch.Heard().join(QLatin1Char('\n'))));
    QVERIFY2(watch.Faults().isEmpty(), qPrintable(watch.Faults().join(QLatin1Char('\n'))));
}

void TestAccessibility::colourPopupIsDialogWhileOpen()
{
    // Asked for while the popup is closed and used again once it is open, so the role holds in
    // both states and only the visibility changes.
    QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(
        AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup"));
    QCOMPARE(popup->role(), QAccessible::Dialog);
    QVERIFY(popup->state().invisible);
    AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor")->setFocus();
    QTest::keyClick(AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor"), Qt::Key_Space);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup")->isVisible());
    QVERIFY(!popup->state().invisible);
    QCOMPARE(popup->text(QAccessible::Name), Tr(*w, "Colour"));
    QCOMPARE(QAccessible::queryAccessibleInterface(
                 AppTest::Part<Tovi::TColorPanel>(*w, "colorColorPopup"))
                 ->text(QAccessible::Value),
             QStringLiteral("#FF000000"));
    // Walked while the popup is open, because only then are its controls there for a reader to
    // meet.
    const AccessibleWalk::Report report = AccessibleWalk::Walk(w.get(), rowCheck(*w));
    Verify(w.get(), report);
    QVERIFY(report.Lines.join(QLatin1Char('\n'))
                .contains(QStringLiteral("dialog '") + Tr(*w, "Colour")));
}

// The list can come into being in two ways, and both have to leave it named. Each row gets its own
// window, so neither finds a list the other has built.
void TestAccessibility::styleListIsNamedOnceBuilt_data()
{
    QTest::addColumn<bool>("byReader");
    QTest::newRow("asked for by a reader") << true;
    QTest::newRow("opened from the keyboard") << false;
}

void TestAccessibility::styleListIsNamedOnceBuilt()
{
    QFETCH(bool, byReader);
    // The list is looked for with findChild because QComboBox::view() would build it. view() is
    // called only after the list exists.
    QComboBox *combo = AppTest::Part<QComboBox>(*w, "cmbbxFontStyle");
    // Nothing builds the popup list before it is needed.
    QVERIFY(!combo->findChild<QAbstractItemView *>());
    if (byReader) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
        // Asking for the children is what makes the list in this case; no popup opens.
        QVERIFY(iface && iface->childCount() > 0);
        QAccessibleInterface *list = iface->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), Tr(*w, "Font style"));
    } else {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(combo->findChild<QAbstractItemView *>()
                    && combo->findChild<QAbstractItemView *>()->isVisible());
    }
    QAbstractItemView *list = combo->findChild<QAbstractItemView *>();
    QCOMPARE(list, combo->view());
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
             Tr(*w, "Font style"));
    combo->hidePopup();
    // The name must still be on the list after the popup has closed, for the next time it opens.
    QCOMPARE(list->accessibleName(), Tr(*w, "Font style"));
}

void TestAccessibility::detailWindow()
{
    tickRows();
    TfrmDetailDialog *detail = nullptr;
    openDetail(3, detail);
    if (!detail)
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(detail);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    // Compared as it stands in both languages, unlike the field below, whose name goes through the
    // table.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Font detail"));
    Verify(detail, AccessibleWalk::Walk(detail));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(AppTest::Part<QLineEdit>(*detail, "edtInputUnicode"))
            ->text(QAccessible::Name),
        Tr(*w, "Char code"));
    detail->close();
}

// Each fact reads as its value, labelled by its caption.
void TestAccessibility::factsRead()
{
    tickRows();
    TfrmDetailDialog *detail = nullptr;
    openDetail(1, detail);
    if (!detail)
        return;
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*detail, "layoutFontFacts");
    // Clicked only if the panel is not open yet, as the facts have to be visible for the checks
    // below.
    if (!facts->IsOpen())
        QTest::mouseClick(AppTest::Part<QToolButton>(*facts, "btnFontFacts"), Qt::LeftButton);
    QVERIFY(AppTest::Part<QLabel>(*facts, "lblFactFile")->isVisible());
    QVERIFY(!AppTest::Part<QLabel>(*facts, "lblFactFile")->text().isEmpty());
    // The glyph fact shows a placeholder while the font file is read. Waiting for it to go means
    // the walk and the comparisons below see the final value.
    QTRY_VERIFY(AppTest::Part<QLabel>(*facts, "lblFactGlyphs")->text()
                != Tr(*w, "reading the file..."));
    Verify(detail, AccessibleWalk::Walk(detail));
    for (QLabel *value : {AppTest::Part<QLabel>(*facts, "lblFactFile"),
                          AppTest::Part<QLabel>(*facts, "lblFactFormat"),
                          AppTest::Part<QLabel>(*facts, "lblFactStyles"),
                          AppTest::Part<QLabel>(*facts, "lblFactCharacters"),
                          AppTest::Part<QLabel>(*facts, "lblFactGlyphs"),
                          AppTest::Part<QLabel>(*facts, "lblFactLanguages")}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(value);
        QCOMPARE(iface->text(QAccessible::Name), value->text());
        // The link is followed in both directions: from the value to its one caption through the
        // relation, and from the caption back through its buddy. A second label would make a
        // reader say two captions.
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        auto *caption = qobject_cast<QLabel *>(labels.front().first->object());
        QVERIFY(caption);
        QCOMPARE(caption->buddy(), value);
        QCOMPARE(labels.front().first->text(QAccessible::Name), caption->text());
        QVERIFY(!iface->state().invisible);
    }
    detail->close();
}

void TestAccessibility::aboutWindow()
{
    // Results are carried out of the callback and checked afterwards. A QVERIFY failing inside
    // would return before form->reject(), and the form would stay open.
    AccessibleWalk::Report report;
    QString role, name, version;
    AppTest::whileAboutWindow(this, *w, [&](TfrmVersion *form) {
        report = AccessibleWalk::Walk(form);
        // The same faults as in Verify are gathered by hand, because Verify checks at once.
        report.Faults << AccessibleWalk::topLevelFaults() << untranslatedFaults(form, *w);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form);
        role = AccessibleWalk::roleName(iface->role());
        name = iface->text(QAccessible::Name);
        version = QAccessible::queryAccessibleInterface(
                      AppTest::Part<Tovi::TText>(*form, "textVersion"))
                      ->text(QAccessible::Name);
        form->reject();
    });
    QVERIFY2(report.Faults.isEmpty(),
             qPrintable(report.Faults.join(QLatin1Char('\n')) + QLatin1Char('\n')
                        + report.Lines.join(QLatin1Char('\n'))));
    // The same minimum as in Verify, so that an almost empty walk does not pass.
    QVERIFY(report.Visited > 5);
    QCOMPARE(role, QStringLiteral("dialog"));
    QCOMPARE(name, QStringLiteral("Version"));
    QCOMPARE(version, QStringLiteral("version " GLYPHMERE_VERSION));
}

void TestAccessibility::changedTextsAreAnnounced()
{
    AppTest::clickRow(*w, rowOf(*w, kSans));
    // The first click only sets a starting point. Its notices are dropped, so those found below
    // come from the change to the other font.
    gEvents.clear();
    // The top row follows the selection: its name part and the row say so.
    AppTest::clickRow(*w, rowOf(*w, kMono));
    auto *fontName = w->Current()->findChild<Tovi::TText *>(QStringLiteral("fontname"));
    QCOMPARE(fontName->Text(), kMono);
    QVERIFY(hasEvent(fontName, QAccessible::NameChanged));
    QVERIFY(hasEvent(w->Current(), QAccessible::NameChanged));
    QCOMPARE(QAccessible::queryAccessibleInterface(fontName)->text(QAccessible::Name), kMono);

    gEvents.clear();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtSample"), QStringLiteral("Hi"));
    // Looked up in the row that is current now. One edit has to be told twice: the sample part
    // changes its name, the row its description.
    auto *sample = w->Current()->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(hasEvent(sample, QAccessible::NameChanged));
    QVERIFY(hasEvent(w->Current(), QAccessible::DescriptionChanged));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->Current())->text(QAccessible::Description),
             QStringLiteral("Hi"));
    // Compared with the part's own text and not with "Hi", since the painted sample may have
    // padding in front.
    QCOMPARE(QAccessible::queryAccessibleInterface(sample)->text(QAccessible::Name),
             sample->Text());

    // Moving in the favorites tells which row the keyboard is on.
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    // One ticked font gives the list a row 1 below the selected font's row 0, so Down has
    // somewhere to go.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus();
    gEvents.clear();
    QTest::keyClick(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"), Qt::Key_Down);
    QVERIFY(hasEvent(favoriteRow(*w, 1), QAccessible::Focus));
    QVERIFY(QAccessible::queryAccessibleInterface(favoriteRow(*w, 1))->state().focused);
}

void TestAccessibility::copiedNoticeIsAnnounced()
{
    AppTest::clickRow(*w, rowOf(*w, kSans));
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->setFocus();
    // Cleared after the focus has moved, so that only what the key causes is left.
    gEvents.clear();
    QTest::keyClick(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites"), Qt::Key_C,
                    Qt::ControlModifier);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible());
    // The keyboard stays in the favorites, so a focus notice would not make a reader speak of the
    // copy; the alert does.
    QVERIFY(hasEvent(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied"), QAccessible::Alert));
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(
        AppTest::Part<Tovi::TRectangle>(*w, "rectCopied"));
    QCOMPARE(notice->role(), QAccessible::Notification);
    // Compared with the translation and with the label on screen, so what is heard can differ from
    // neither.
    QCOMPARE(notice->text(QAccessible::Name), Tr(*w, "Copied"));
    QCOMPARE(notice->text(QAccessible::Name), AppTest::Part<QLabel>(*w, "lblCopied")->text());
}

// Supplies main, which builds the program's start-up object before the test object, so an
// application exists by the time initTestCase makes a window. The moc file included next is needed
// because the class with Q_OBJECT is defined in a source file.
GLYPHMERE_APP_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
