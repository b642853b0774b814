// The favorites rows through the real main window: ticking, the four buttons,
// the top row, shared sample settings, copy, pad spaces, marker fit. Over 400
// lines because every case needs the same window and its rows; grouped by
// what the user does.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "uColorDialog.h"
#include "uFavoriteListItem.h"

#include "CircleButton.h"
#include "ColorButton.h"
#include "Lang.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowFonts;
using AppTest::rowOf;

namespace {

// Clicks a row's button where the user would: the click goes to whatever
// the window has on top at the button's centre.
void clickPart(TFavoriteListItem *row, const char *name)
{
    // Looked up by name at each click, so callers need not hold on to a button across style
    // changes. A failed check returns from this helper alone, with the test marked as failed.
    auto *button = row->findChild<Tovi::CircleButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isVisible(), name);
    QWidget *window = button->window();
    const QPoint at = button->mapTo(window, button->rect().center());
    // The click below is sent straight to the button, so it is this comparison that proves nothing
    // covers the button's centre.
    QCOMPARE(window->childAt(at), static_cast<QWidget *>(button));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The favorites' scroll bar shows exactly when the rows need more room
// than the list has, and its range is what they need; why says what differs.
bool scrollBarFitsRows(const TfrmMain &w, QString *why)
{
    const Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites");
    const QScrollBar *bar = list->verticalScrollBar();
    // 16 rows of 56 need 896. In a viewport 400 high the bar must show, with a range of 0 to 496
    // and a page of 400. Rows that need exactly the height there is still fit, so the bar then
    // stays hidden with a maximum of 0.
    const int need = list->Count() * list->ItemHeight();
    const int room = list->viewport()->height();
    const bool overflow = need > room;
    *why = QStringLiteral("%1 rows of %2 in %3: bar %4, range 0..%5")
               .arg(list->Count())
               .arg(list->ItemHeight())
               .arg(room)
               .arg(bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
               .arg(bar->maximum());
    return bar->isVisible() == overflow && bar->minimum() == 0
        && bar->maximum() == std::max(0, need - room) && bar->pageStep() == room;
}

// A font the list does not show counts as not ticked. Where a filter may hide the font, a test has
// to check rowOf as well before it reads anything into a false.
bool Checked(const TfrmMain &w, const QString &realName)
{
    const int k = rowOf(w, realName);
    return k >= 0 && AppTest::isTicked(w, k);
}

// The three families differ in what their rows show: Sans pads its sample, Mono is monospace and
// unpadded, and Gothic is both monospace and Japanese. Tests pick among them for these traits.
const QString kSans = QStringLiteral("Glyphtest Sans");
const QString kMono = QStringLiteral("Glyphtest Mono");
const QString kGothic = QStringLiteral("Glyphtest Gothic");

} // namespace

// Each test starts from a new window with nothing ticked and works on the real widgets, found by
// object name. In the favorites list, row 0 follows the font selected on the left and the ticked
// fonts come below it, so the first tick gives row 1.
class TestFavorites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tickAddsRowAtBottomUntickRemoves();
    void buttonsOfTopAndOtherRows();
    void addButtonLeavesExactlyOneRow();
    void deleteRemovesRowThenUnticks();
    void buttonsFireOnceAfterStyleReapplied();
    void deleteWhileFilterHidesFont();
    void filterReloadReTicksWithoutNewRows();
    void topRowFollowsSelection();
    void rowHeight_data();
    void rowHeight();
    void sampleTextReachesEveryRow();
    void styleReachesEveryRow();
    void backgroundColourReachesList();
    void copyPutsRealNameOnClipboard();
    void copyOnEmptyTopRowCopiesNothing();
    void secondCopyRestartsFade();
    void specialFontFactor_data();
    void specialFontFactor();
    void padSpaces_data();
    void padSpaces();
    void ampersandShownAsIs();
    void fontDataNeverTranslated();
    void megabyteSample();
    void scrollBarShowsExactlyWhenRowsOverflow();
    void monoMarkerFitsItsFont();

private:
    std::unique_ptr<TfrmMain> w;
};

void TestFavorites::init()
{
    // The clipboard outlives the window, so an earlier test's copy is removed before the next one
    // starts.
    QApplication::clipboard()->clear();
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The fonts are loaded after the window is built. Before that, rowOf would find none of the
    // test families.
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestFavorites::cleanup() { w.reset(); }

void TestFavorites::tickAddsRowAtBottomUntickRemoves()
{
    // The top row is there before any tick. rowFonts leaves it out, which is why two ticks give
    // two names and not three.
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), 1);
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kMono));
    QCOMPARE(rowFonts(*w), (QStringList {kSans, kMono}));
    QVERIFY(Checked(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    QCOMPARE(rowFonts(*w), (QStringList {kMono}));
    QVERIFY(!Checked(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    // Sans, ticked again, comes after Mono: rows stand in the order of ticking, not in that of the
    // font list, and an unticked font does not keep its old place.
    QCOMPARE(rowFonts(*w), (QStringList {kMono, kSans}));
    // A tick by the program counts as well.
    const int gothic = rowOf(*w, kGothic);
    // Makes a missing test font fail here, before its row number is used.
    QVERIFY(gothic >= 0);
    AppTest::tickByProgram(*w, gothic, true);
    QCOMPARE(rowFonts(*w), (QStringList {kMono, kSans, kGothic}));
}

void TestFavorites::buttonsOfTopAndOtherRows()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kMono));
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k) {
        TFavoriteListItem *row = favoriteRow(*w, k);
        // isVisibleTo asks whether the part would show if the row did, so the answer does not
        // depend on the row being scrolled into view.
        const auto part = [row](const char *name) {
            auto *b = row->findChild<QWidget *>(QString::fromLatin1(name));
            return b && b->isVisibleTo(row);
        };
        QCOMPARE(part("buttonadd"), k == 0);
        QCOMPARE(part("buttondelete"), k != 0);
        QVERIFY(part("buttoncopy"));
        QVERIFY(part("buttondetail"));
        const auto *add = row->findChild<QWidget *>(QStringLiteral("buttonadd"));
        const auto *del = row->findChild<QWidget *>(QStringLiteral("buttondelete"));
        // Add and delete take the same place in the row, and which of them shows depends on the
        // row alone.
        QCOMPARE(add->geometry(), del->geometry());
        QVERIFY(
            !row->findChild<QWidget *>(QStringLiteral("buttoncopy"))->accessibleName().isEmpty());
    }
}

void TestFavorites::addButtonLeavesExactlyOneRow()
{
    // Selecting a font puts it into the top row without ticking it, so the tick checked below
    // comes from the add button.
    AppTest::clickRow(*w, rowOf(*w, kMono));
    QCOMPARE(w->Current()->FontProperty()->RealName(), kMono);
    clickPart(w->Current(), "buttonadd");
    QCOMPARE(rowFonts(*w), (QStringList {kMono}));
    QVERIFY(Checked(*w, kMono));
    // Pressing add again for a font that has its row must neither add a second one nor untick the
    // font.
    clickPart(w->Current(), "buttonadd");
    QCOMPARE(rowFonts(*w), (QStringList {kMono}));
}

void TestFavorites::deleteRemovesRowThenUnticks()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kMono));
    TFavoriteListItem *row = favoriteRow(*w, 1);
    // When the row raises OnDelete, it has already left the list, and the
    // unticking is left to the window: with the window not listening, the
    // font stays ticked.
    QObject::disconnect(row, &TFavoriteListItem::OnDelete, w.get(), nullptr);
    // Stays at -1 if the signal never arrives, so the later comparison with 2 fails in that case
    // as well.
    int countSeen = -1;
    bool stillTicked = false;
    QSignalSpy deleted(row, &TFavoriteListItem::OnDelete);
    // The connection is direct, so this runs in the middle of the click and records the list and
    // the tick as they are when the signal is raised.
    connect(row, &TFavoriteListItem::OnDelete, this,
            [&](TFavoriteListItem *sender, Tovi::TFontProperty *p) {
                QCOMPARE(sender, row);
                countSeen = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count();
                stillTicked = Checked(*w, kSans);
                QCOMPARE(p->RealName(), kSans);
            });
    clickPart(row, "buttondelete");
    QCOMPARE(deleted.count(), 1);
    // There were three rows: the top one, Sans and Mono. Seeing 2 here means the row was out of
    // the list before its signal.
    QCOMPARE(countSeen, 2);
    QVERIFY(stillTicked);
    QCOMPARE(rowFonts(*w), (QStringList {kMono}));
    QVERIFY(Checked(*w, kSans));

    // The window, hearing it, unticks the font.
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    // Sans was left ticked but without a row. The click above unticks it, and this one ticks it
    // again, which makes a new row at the bottom whose signal the window does hear.
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    QCOMPARE(rowFonts(*w), (QStringList {kMono, kSans}));
    // Index 2, since Mono has moved up to 1 and the new Sans row follows it.
    clickPart(favoriteRow(*w, 2), "buttondelete");
    QCOMPARE(rowFonts(*w), (QStringList {kMono}));
    QVERIFY(!Checked(*w, kSans));
    QVERIFY(Checked(*w, kMono));
}

void TestFavorites::buttonsFireOnceAfterStyleReapplied()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::clickRow(*w, rowOf(*w, kMono));
    TFavoriteListItem *top = w->Current();
    TFavoriteListItem *row = favoriteRow(*w, 1);
    // Applying the style again looks up the buttons anew. If that connected them a second time,
    // one click would raise a signal more than once, which the counts of 1 below would show.
    for (int k = 0; k < 3; ++k) {
        top->ApplyStyleLookup();
        row->ApplyStyleLookup();
    }
    QSignalSpy copied(row, &TFavoriteListItem::OnCopied);
    QSignalSpy detail(row, &TFavoriteListItem::OnDetail);
    QSignalSpy added(top, &TFavoriteListItem::OnAdd);
    QSignalSpy deleted(row, &TFavoriteListItem::OnDelete);
    clickPart(row, "buttoncopy");
    QCOMPARE(copied.count(), 1);
    QCOMPARE(copied.at(0).at(0).value<TFavoriteListItem *>(), row);
    clickPart(row, "buttondetail");
    QCOMPARE(detail.count(), 1);
    // The signal carries the row first and its font second.
    QCOMPARE(detail.at(0).at(1).value<Tovi::TFontProperty *>()->RealName(), kSans);
    clickPart(top, "buttonadd");
    QCOMPARE(added.count(), 1);
    QCOMPARE(rowFonts(*w), (QStringList {kSans, kMono}));
    // Deletion comes last because it takes the row out of the list, and the clicks before it need
    // the row.
    clickPart(row, "buttondelete");
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(rowFonts(*w), (QStringList {kMono}));
}

void TestFavorites::deleteWhileFilterHidesFont()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("mono"));
    QVERIFY(AppTest::waitLoaded(*w));
    // The filter takes the font out of the font list while its row stays among the favorites, so
    // the delete below has no tick in view to clear.
    QCOMPARE(rowOf(*w, kSans), -1);
    clickPart(favoriteRow(*w, 1), "buttondelete");
    QCOMPARE(rowFonts(*w), QStringList {});
    QTest::mouseClick(AppTest::Part<Tovi::CircleButton>(*w, "btnFontFilterClear"), Qt::LeftButton);
    QVERIFY(AppTest::waitLoaded(*w));
    // Has to come before the next check, since Checked is false as well for a font that is not
    // listed.
    QVERIFY(rowOf(*w, kSans) >= 0);
    QVERIFY(!Checked(*w, kSans));
    // The reload after clearing the filter must not bring the deleted row back.
    QCOMPARE(rowFonts(*w), QStringList {});
}

void TestFavorites::filterReloadReTicksWithoutNewRows()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kMono));
    // A reload fills the font list anew, and fonts that have a row must come back ticked. If each
    // restored tick counted as a new one, the rows would double or change their order.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("glyphtest"));
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(Checked(*w, kSans));
    QVERIFY(Checked(*w, kMono));
    QVERIFY(!Checked(*w, kGothic));
    QCOMPARE(rowFonts(*w), (QStringList {kSans, kMono}));
    AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")->click();
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(Checked(*w, kMono));
    // The monospace filter has taken Sans out of the font list, so no tick of it can be checked,
    // but its row keeps its place before Mono.
    QCOMPARE(rowFonts(*w), (QStringList {kSans, kMono}));
}

void TestFavorites::topRowFollowsSelection()
{
    AppTest::clickRow(*w, rowOf(*w, kGothic));
    QCOMPARE(w->Current()->FontProperty()->RealName(), kGothic);
    QCOMPARE(w->Current()->TextSettings().Family, kGothic);
    // Gothic is monospace and Japanese, so both markers are fully opaque. For Sans below, both go
    // to 0.
    QCOMPARE(w->Current()->findChild<Tovi::TText *>(QStringLiteral("textMonospace"))->Opacity(),
             1.0);
    QCOMPARE(w->Current()
                 ->findChild<QWidget *>(QStringLiteral("imageJapanese"))
                 ->property("opacity")
                 .toReal(),
             1.0);
    AppTest::clickRow(*w, rowOf(*w, kSans));
    QCOMPARE(w->Current()->FontProperty()->RealName(), kSans);
    QCOMPARE(w->Current()
                 ->findChild<QWidget *>(QStringLiteral("textMonospace"))
                 ->property("opacity")
                 .toReal(),
             0.0);
    QCOMPARE(w->Current()
                 ->findChild<QWidget *>(QStringLiteral("imageJapanese"))
                 ->property("opacity")
                 .toReal(),
             0.0);
    // Selecting fonts changes the top row alone and adds none.
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), 1);
}

// The expected heights are 3.5 times the size with a floor of 56: 20 gives 70, 64 gives 224 and
// 128 gives 448. Size 16 lands exactly on 56, and size 1 is lifted to it.
void TestFavorites::rowHeight_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("1") << 1 << 56;
    QTest::newRow("16") << 16 << 56;
    QTest::newRow("20") << 20 << 70;
    QTest::newRow("64") << 64 << 224;
    QTest::newRow("128") << 128 << 448;
}

void TestFavorites::rowHeight()
{
    QFETCH(int, size);
    QFETCH(int, height);
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(size);
    // The list's own figure and the real height of the rows are compared separately, since the
    // list places its rows by the first.
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->ItemHeight(), height);
    QCOMPARE(favoriteRow(*w, 0)->height(), height);
    QCOMPARE(favoriteRow(*w, 1)->height(), height);
    // Size is a qreal, and QCOMPARE wants both sides of the same type.
    QCOMPARE(favoriteRow(*w, 1)->TextSettings().Size, qreal(size));
    QCOMPARE(favoriteRow(*w, 0)->TextSettings().Size, qreal(size));
}

void TestFavorites::sampleTextReachesEveryRow()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    AppTest::clickCheck(*w, rowOf(*w, kMono));
    // Starts at 0, so the top row is held to the same rule: its padding first, then the sample.
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k)
        QCOMPARE(favoriteRow(*w, k)->Text(),
                 favoriteRow(*w, k)->PadSpaces() + TfrmMain::defaultSampleText());
    QString typed;
    for (QChar c : QStringLiteral("Hamburgefonstiv")) {
        QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtSample"), c.toLatin1());
        typed += c;
        // Checked after each key, so the rows have to follow the typing and not just its end.
        for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k)
            QCOMPARE(favoriteRow(*w, k)->Text(), favoriteRow(*w, k)->PadSpaces() + typed);
    }
    // Sans pads its sample, Mono does not.
    QVERIFY(!favoriteRow(*w, 1)->PadSpaces().isEmpty());
    QVERIFY(favoriteRow(*w, 2)->PadSpaces().isEmpty());
    AppTest::Part<QLineEdit>(*w, "edtSample")->clear();
    // An empty field does not blank the rows but brings the default sample back. Mono is used
    // because it has no padding to add.
    QCOMPARE(favoriteRow(*w, 2)->Text(), TfrmMain::defaultSampleText());
}

void TestFavorites::styleReachesEveryRow()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    // Index 3 stands for bold and italic together, and index 1, used further down, for bold alone.
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(3);
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k) {
        QVERIFY(favoriteRow(*w, k)->TextSettings().Bold);
        QVERIFY(favoriteRow(*w, k)->TextSettings().Italic);
        QVERIFY(!favoriteRow(*w, k)->TextSettings().Underline);
    }
    // Looks at the font of the widget that draws the sample, not just at the settings handed to
    // the row. The family must still come first after the change of style.
    auto *text = favoriteRow(*w, 1)->findChild<QWidget *>(QStringLiteral("text"));
    QVERIFY(text->font().bold());
    QVERIFY(text->font().italic());
    QCOMPARE(text->font().families().value(0), kSans);
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(1);
    QVERIFY(favoriteRow(*w, 0)->TextSettings().Bold);
    QVERIFY(!favoriteRow(*w, 0)->TextSettings().Italic);
}

void TestFavorites::backgroundColourReachesList()
{
    auto *background = qobject_cast<Tovi::TRectangle *>(
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")
            ->findStyleResource(QStringLiteral("background")));
    // The cast gives null if the resource is missing or of another type.
    QVERIFY(background);
    // Colours are written with the alpha byte first, so this is opaque white. The code typed below
    // has the same order.
    QCOMPARE(background->FillColor(), 0xFFFFFFFFu);
    QTest::mouseClick(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor"), Qt::LeftButton);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup")->isVisible());
    // Two buttons share one popup, and Sender says which of them gets the colour.
    QCOMPARE(w->ColorDialog()->Sender(), AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor"));
    // Selects the old code so that the typed one replaces it instead of being added to it.
    AppTest::Part<QLineEdit>(*w, "edtColorPopupCode")->selectAll();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtColorPopupCode"), QStringLiteral("FF203040"));
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor")->Color(), 0xFF203040u);
    QCOMPARE(background->FillColor(), 0xFF203040u);
    // The text colour button serves the rows instead.
    QTest::mouseClick(AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor"), Qt::LeftButton);
    QCOMPARE(w->ColorDialog()->Sender(), AppTest::Part<Tovi::TColorButton>(*w, "btnFontColor"));
    AppTest::Part<QLineEdit>(*w, "edtColorPopupCode")->selectAll();
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtColorPopupCode"), QStringLiteral("FFFF0000"));
    QCOMPARE(w->Current()->TextSettings().FontColor, 0xFFFF0000u);
    // The text colour has changed but the background keeps the colour from the first half, so the
    // popup no longer writes to the button it served before.
    QCOMPARE(background->FillColor(), 0xFF203040u);
}

void TestFavorites::copyPutsRealNameOnClipboard()
{
    AppTest::clickCheck(*w, rowOf(*w, kGothic));
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible());
    clickPart(favoriteRow(*w, 1), "buttoncopy");
    QCOMPARE(QApplication::clipboard()->text(), kGothic);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible());
    // Either of the two ways is enough to keep the notice from catching clicks meant for what lies
    // under it.
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")
                ->testAttribute(Qt::WA_TransparentForMouseEvents)
            || !AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->HitTest());
    QTRY_VERIFY_WITH_TIMEOUT(!AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible(), 5000);
}

void TestFavorites::copyOnEmptyTopRowCopiesNothing()
{
    // A window whose first load has not run yet: the top row has no font.
    TfrmMain fresh;
    QVERIFY(!fresh.Current()->FontProperty());
    // A text of its own tells "nothing copied" from "an empty name copied", which a cleared
    // clipboard could not.
    QApplication::clipboard()->setText(QStringLiteral("unchanged"));
    fresh.show();
    auto *copy = fresh.Current()->findChild<QWidget *>(QStringLiteral("buttoncopy"));
    // Sent without waiting for the window to be exposed, because a wait runs the event loop and
    // could let the first load give the top row a font.
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("unchanged"));
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(fresh, "rectCopied")->isVisible());
    // Lets the load finish before this local window is destroyed at the end of the test.
    QVERIFY(AppTest::waitLoaded(fresh));
}

void TestFavorites::secondCopyRestartsFade()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    clickPart(favoriteRow(*w, 1), "buttoncopy");
    // Waits until the first fade is well under way. Only then can a time below 200 after the
    // second copy mean that it began again.
    QTRY_VERIFY(AppTest::Part<QPropertyAnimation>(*w, "animOpacity")->currentTime() > 200);
    clickPart(favoriteRow(*w, 1), "buttoncopy");
    QVERIFY(AppTest::Part<QPropertyAnimation>(*w, "animOpacity")->currentTime() < 200);
    QCOMPARE(AppTest::Part<QPropertyAnimation>(*w, "animOpacity")->state(),
             QAbstractAnimation::Running);
    // The opacity has to jump back up as well: a restart of the clock alone would leave the notice
    // faint.
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->Opacity() > 0.75);
    QTRY_VERIFY_WITH_TIMEOUT(!AppTest::Part<Tovi::TRectangle>(*w, "rectCopied")->isVisible(), 5000);
}

void TestFavorites::specialFontFactor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("factor");
    // The f suffix matters: the column holds float, and a plain 1.0 would be a double.
    QTest::newRow("plain") << "ARIAL" << 1.0f;
    QTest::newRow("itc") << "ITC AVANT GARDE" << 1.3f;
    QTest::newRow("itc inside a word") << "SWITCHBACK" << 1.3f;
    QTest::newRow("itc before script") << "ITC KUNSTLER SCRIPT" << 1.3f;
    QTest::newRow("italic") << "GARAMOND ITALIC" << 1.2f;
    QTest::newRow("script") << "BRUSH SCRIPT" << 1.5f;
    QTest::newRow("bravura") << "BRAVURATEXT" << 1.7f;
    // The match is case-sensitive, so the caller has to pass the name in upper case.
    QTest::newRow("lower case is not upper-cased here") << "brush script" << 1.0f;
}

void TestFavorites::specialFontFactor()
{
    QFETCH(QString, name);
    QFETCH(float, factor);
    QCOMPARE(SpecialFontFactor(name), factor);
}

// The counts agree with (f * factor - z) / space, rounded up. Factor 1 gives (700 - 400) / 250 =
// 1.2, so 2 spaces. Factor 1.3 gives 510 / 250 = 2.04, so 3, and 1.7 gives 790 / 250 = 3.16, so 4.
// Italic, at 1.2, stays at 2.
void TestFavorites::padSpaces_data()
{
    // The fixtures draw "z" 400 wide, a space 250 and "f" 700 (300 for Narrow F).
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("spaces");
    QTest::newRow("factor 1") << "Glyphtest Sans" << 2;
    QTest::newRow("itc and script: itc wins") << "Glyphtest ITC Script" << 3;
    QTest::newRow("itc inside a word") << "Glyphtest Switch" << 3;
    QTest::newRow("italic") << "Glyphtest Display Italic" << 2;
    QTest::newRow("script") << "Glyphtest Script" << 3;
    QTest::newRow("bravura") << "Glyphtest BravuraText" << 4;
    // Here f is 300 against a z of 400, so the difference is negative and no space is added.
    QTest::newRow("f narrower than z") << "Glyphtest Narrow F" << 0;
    // Monospace and Japanese fonts expect no padding, whether they are one of the two or both.
    QTest::newRow("monospace") << "Glyphtest Mono" << 0;
    QTest::newRow("japanese") << "Glyphtest Mincho" << 0;
    QTest::newRow("japanese monospace") << "Glyphtest Gothic" << 0;
}

void TestFavorites::padSpaces()
{
    QFETCH(QString, font);
    QFETCH(int, spaces);
    const int k = rowOf(*w, font);
    // Makes a missing test font fail here, before a click on row -1.
    QVERIFY(k >= 0);
    AppTest::clickCheck(*w, k);
    TFavoriteListItem *row = favoriteRow(*w, 1);
    QCOMPARE(row->PadSpaces(), QString(spaces, QLatin1Char(' ')));
    QCOMPARE(row->Text(), row->PadSpaces() + TfrmMain::defaultSampleText());
    // The top row, now showing the same font, pads alike.
    QCOMPARE(w->Current()->PadSpaces(), row->PadSpaces());
}

void TestFavorites::ampersandShownAsIs()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    // Many Qt widgets read an ampersand as the mark of a shortcut and drop it from view. In a
    // sample it is ordinary text and must stay.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtSample"), QStringLiteral("R&D"));
    auto *text = favoriteRow(*w, 1)->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(text);
    QCOMPARE(text->Text(), favoriteRow(*w, 1)->PadSpaces() + QStringLiteral("R&D"));
}

void TestFavorites::fontDataNeverTranslated()
{
    // A family and a sample that read like captions of the Japanese table.
    w->language()->setLang(QStringLiteral("ja"));
    // This family is called like a caption of the window, so a translation that went by text alone
    // would change the font's name.
    const QString version = QStringLiteral("Version");
    AppTest::clickCheck(*w, rowOf(*w, version));
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral("Regular"));
    TFavoriteListItem *row = favoriteRow(*w, 1);
    auto *name = row->findChild<Tovi::TText *>(QStringLiteral("fontname"));
    auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(name && text);
    // A style change runs the table over every widget it reaches.
    for (QWidget *part : {static_cast<QWidget *>(name), static_cast<QWidget *>(text)}) {
        // Sent by hand to the two parts, so the translation gets its chance at them whatever the
        // style sheet below reaches.
        QEvent change(QEvent::StyleChange);
        QApplication::sendEvent(part, &change);
    }
    // The extra space changes nothing in the look but makes Qt apply the sheet to the window
    // again.
    w->setStyleSheet(w->styleSheet() + QLatin1Char(' '));
    QCOMPARE(name->Text(), version);
    QCOMPARE(text->Text(), row->PadSpaces() + QStringLiteral("Regular"));
    // The counterpart: a real caption with a Japanese entry is translated, so the table was in
    // force while the row's texts stayed as they were.
    QCOMPARE(AppTest::Part<QPushButton>(*w, "btnVersion")->text(),
             QStringLiteral(u"バージョン情報"));
    w->language()->setLang(QStringLiteral("en"));
}

void TestFavorites::megabyteSample()
{
    AppTest::clickCheck(*w, rowOf(*w, kSans));
    // 12 characters repeated 90000 times make 1,080,000.
    const QString huge = QStringLiteral("Lorem ipsum ").repeated(90000);
    QApplication::clipboard()->setText(huge);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus();
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtSample"), Qt::Key_V, Qt::ControlModifier);
    // A QLineEdit cuts its text at 32767 characters unless the limit is raised, so comparing the
    // sizes shows that the whole paste went in.
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtSample")->text().size(), huge.size());
    QCOMPARE(favoriteRow(*w, 1)->Text(), favoriteRow(*w, 1)->PadSpaces() + huge);
    // repaint draws at once and not on a later turn of the loop, so drawing the huge sample is
    // part of the test.
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->repaint();
}

void TestFavorites::scrollBarShowsExactlyWhenRowsOverflow()
{
    QString why;
    // The scroll area shows and hides its bar on the next turn of the loop.
    const auto fits = [&] { return scrollBarFitsRows(*w, &why); };
    // The condition is tried again until it holds or time runs out, and each try rewrites why, so
    // the message describes the last state seen.
    QTRY_VERIFY2(fits(), qPrintable(why));
    QVERIFY(!AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")
                 ->verticalScrollBar()
                 ->isVisible());

    // One resize while the rows fit, then ticks past the visible height.
    w->resize(1024, 500);
    QTRY_VERIFY2(fits(), qPrintable(why));
    int ticked = 0;
    for (int k = 0; k < AppTest::RowCount(*w) && ticked < 15; ++k, ++ticked) {
        AppTest::clickCheck(*w, k);
        // Checked after each tick, so the tick at which the rows first overflow is among the
        // cases.
        QTRY_VERIFY2(fits(), qPrintable(why));
    }
    // Fifteen ticked fonts and the top row.
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), 16);
    QVERIFY(
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar()->isVisible());

    // Unticking down to rows that fit hides it again.
    for (int k = 0; k < 12; ++k) {
        AppTest::clickCheck(*w, k);
        // Twelve of the fifteen go, which leaves three and the top row.
        QTRY_VERIFY2(fits(), qPrintable(why));
    }
    QVERIFY(!AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")
                 ->verticalScrollBar()
                 ->isVisible());

    // The size changes the row height, and with it the need.
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(60);
    // Size 60 makes rows of 210, so the four rows need 840 and overflow a window of 500.
    QTRY_VERIFY2(fits(), qPrintable(why));
    QVERIFY(
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar()->isVisible());
    // Size 4 would give 14, but the floor of 56 applies, so the four rows need 224.
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(4);
    QTRY_VERIFY2(fits(), qPrintable(why));
    QVERIFY(!AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")
                 ->verticalScrollBar()
                 ->isVisible());

    // A sample change keeps the bar true, and so do resizes both ways.
    for (int k = 0; k < 12; ++k)
        AppTest::clickCheck(*w, k);
    // With the twelve ticked again there are 16 rows of 56, which need 896.
    QTRY_VERIFY2(fits(), qPrintable(why));
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtSample"), QStringLiteral("Hamburg"));
    QTRY_VERIFY2(fits(), qPrintable(why));
    w->resize(1024, 1000);
    QTRY_VERIFY2(fits(), qPrintable(why));
    // 896 is more than the whole window height of 420, so the bar is certain to be needed here.
    w->resize(1024, 420);
    QTRY_VERIFY2(fits(), qPrintable(why));
    QVERIFY(
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar()->isVisible());

    // Scrolled to the end, the last row ends at the bottom of the list.
    QScrollBar *bar = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar();
    bar->setValue(bar->maximum());
    QWidget *last = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")
                        ->Item(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count()
                               - 1);
    QTRY_VERIFY(last->isVisible());
    // QRect::bottom is the last pixel inside, one less than top + height, hence the + 1.
    QCOMPARE(last->geometry().bottom() + 1,
             AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->viewport()->height());
}

void TestFavorites::monoMarkerFitsItsFont()
{
    AppTest::clickCheck(*w, rowOf(*w, kMono));
    TFavoriteListItem *row = favoriteRow(*w, 1);
    auto *mono = row->findChild<Tovi::TText *>(QStringLiteral("textMonospace"));
    QVERIFY(mono);
    QCOMPARE(mono->Opacity(), 1.0);
    // The marker is as wide as its text but at least 40. Rounding up keeps the last letter whole:
    // a text of 36.4 gives 40, and one of 43.2 gives 44.
    QCOMPARE(mono->width(),
             std::max(40,
                      int(std::ceil(
                          QFontMetricsF(mono->font()).horizontalAdvance(QStringLiteral("MONO"))))));
    // A wider monospace font than the design allowed for: the marker grows
    // to the left and the flag stays beside it.
    QFont wide = mono->font();
    wide.setPixelSize(24);
    mono->setFont(wide);
    // One pixel less in width is enough to send the row a resize, at which it places its parts for
    // the new font.
    row->resize(row->width() - 1, row->height());
    const int need = int(std::ceil(QFontMetricsF(wide).horizontalAdvance(QStringLiteral("MONO"))));
    // Makes sure the font is wide enough to matter. At 40 or less, the minimum width would hide
    // whether the marker grew.
    QVERIFY(need > 40);
    QCOMPARE(mono->width(), need);
    auto *flag = row->findChild<QWidget *>(QStringLiteral("imageJapanese"));
    // QRect::right is the last pixel inside, so + 1 means the flag starts right where the marker
    // ends, with no gap or overlap.
    QCOMPARE(flag->geometry().left(), mono->geometry().right() + 1);
    auto *buttons = row->findChild<QWidget *>(QStringLiteral("layoutButtonBases"));
    // The wider marker must not push the flag into the buttons. The flag's corner is mapped to the
    // row, so its place does not depend on which layout holds it.
    QVERIFY(flag->mapTo(row, flag->rect().topRight()).x() < buttons->geometry().left());
}

GLYPHMERE_APP_TEST_MAIN(TestFavorites)
#include "tst_favorites.moc"
