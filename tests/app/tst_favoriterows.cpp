// The favorites rows keep their parts through whatever the user does, and
// the list stays where the user put it: random walks over resizes,
// maximise and minimise, scrolls, ticks, filters, settings and deletions
// with every row in view checked and its buttons clicked after each step;
// then clicks after focus and selection changes, which must land on what
// is under the pointer. Over 400 lines because the walk, its checks and
// the click cases share one window and its helpers.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "FaceLoader.h"
#include "SampleFont.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "CircleButton.h"
#include "GlyphCoverage.h"
#include "Image.h"
#include "OneLine.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSpinBox>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

// Counts ticked fonts and leaves out the top row, which is there without any tick. With 30 ticked
// the list therefore holds 31 rows.
constexpr int kTicked = 30;

// The one shown part of that name in a row; a row that shows none or two
// (another row's parts left behind) gets null.
template<class T>
T *shownPart(QWidget *row, const char *name)
{
    // findChildren looks through the whole subtree, so parts nested in layouts are found too.
    // isVisible is also false when an ancestor is hidden, so a hidden row yields null for each of
    // its parts.
    T *shown = nullptr;
    for (T *part : row->findChildren<T *>(QString::fromLatin1(name))) {
        if (!part->isVisible())
            continue;
        if (shown)
            return nullptr;
        shown = part;
    }
    return shown;
}

// Where in the window a point of a part is, and whether the list shows it.
bool InView(const TfrmMain &w, QWidget *part, QPoint at)
{
    // mapTo needs the viewport to be an ancestor of the part, so this works for parts of rows
    // inside the favorites list and not for other widgets of the window.
    const QWidget *viewport = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->viewport();
    return viewport->rect().contains(part->mapTo(viewport, at));
}

// Whether the part lies within its row's width, where the list shows it.
bool withinRow(QWidget *row, QWidget *part)
{
    // The position is mapped to the row because a part may sit in a nested layout, where its own
    // geometry is relative to that layout. QRect::right is left + width - 1: in a row 800 wide, a
    // part 40 wide at 760 ends at 799 and passes, while one at 761 fails.
    const QRect rect(part->mapTo(row, QPoint(0, 0)), part->size());
    return rect.left() >= 0 && rect.right() < row->width() && part->width() > 0;
}

// Children are listed in the order they got their parent, so callers take last() as the window
// opened most recently.
QList<TfrmDetailDialog *> detailWindows(const TfrmMain &w)
{
    return w.findChildren<TfrmDetailDialog *>(Qt::FindDirectChildrenOnly);
}

// Clicks the window where the user would, at a point of part.
void clickAt(TfrmMain &w, QWidget *part, QPoint at)
{
    // The event is sent to the native window and not to the part, so Qt itself picks the receiver
    // from what lies at that point. Sent to the part directly, the click would work even with
    // another widget on top.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, part->mapTo(&w, at));
}

} // namespace

// Each data row runs against a window of its own. The fault helpers look and click without
// asserting: they return the first fault as text, and the walk adds the step and the action to it
// before failing. An empty string means no fault.
class TestFavoriteRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each data row, and cleanup after it, so ticks, filters and scroll
    // positions do not carry over.
    void init();
    void cleanup();

    void randomWalk_data();
    void randomWalk();

    void clickLandsUnderPointer_data();
    void clickLandsUnderPointer();

private:
    // What is wrong with the rows in view, or nothing; clicks every row's
    // copy button and one row's detail button.
    QString rowsInViewFaults(const QString &step);
    // Looks only and clicks nothing. The index is the row's place in the list, where 0 is the top
    // row with its add button.
    QString rowFaults(TFavoriteListItem *row, int index);
    QString clickFaults(TFavoriteListItem *row, bool detail);

    void Tick(int count);
    // Writes what it did into the string. Its own checks can fail inside it, so the caller has to
    // ask for a failure after each call.
    void Step(QString *what);
    QStringList Families() const;

    std::unique_ptr<TfrmMain> w;
    // Both Step and rowsInViewFaults draw from this generator, in turn. An extra draw in either
    // one shifts the rest of the walk for the same seed.
    QRandomGenerator m_random;
};

void TestFavoriteRows::init()
{
    // The clipboard belongs to the application and outlives the window, so a name copied in an
    // earlier run would otherwise still be there.
    QApplication::clipboard()->clear();
    w = std::make_unique<TfrmMain>();
    // Small, as every click repaints the window.
    w->resize(860, 560);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

// Detail windows are children of the main window, so those a test left open go with it.
void TestFavoriteRows::cleanup() { w.reset(); }

// Real names in the order of the font list as now filtered. The index of a name is the row number
// for isTicked, clickCheck and clickRow, so the result is out of date once the filter changes.
QStringList TestFavoriteRows::Families() const
{
    QStringList names;
    for (int k = 0; k < AppTest::RowCount(*w); ++k)
        names << AppTest::fontAt(*w, k)->RealName();
    return names;
}

// Ticks from the top of the font list until count fonts have a row. Count() includes the top row,
// hence the <=: for 30, a Count() of 30 means 29 ticked and one more to go. With too few fonts the
// loop ends early, which the walk's check of the row count notices.
void TestFavoriteRows::Tick(int count)
{
    for (int k = 0; k < AppTest::RowCount(*w)
         && AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() <= count;
         ++k) {
        // A click on a font that is already ticked would untick it, so those are passed over.
        if (!AppTest::isTicked(*w, k))
            AppTest::clickCheck(*w, k);
    }
}

// Works out afresh from the font, the settings and the scroll position what the row should show,
// and returns the first difference. Geometry and parts are checked before clickFaults presses any
// button.
QString TestFavoriteRows::rowFaults(TFavoriteListItem *row, int index)
{
    const auto fault = [&](const QString &what) {
        return QStringLiteral("row %1 (%2): %3")
            .arg(index)
            .arg(row->FontProperty() ? row->FontProperty()->RealName() : QStringLiteral("-"))
            .arg(what);
    };
    Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    // With rows 56 high and the list scrolled by 100, row 3 belongs at 3 * 56 - 100 = 68 in the
    // viewport, and row 1 at -44, cut by the top edge.
    const int top = index * list->ItemHeight() - list->verticalScrollBar()->value();
    if (!row->isVisible())
        return fault(QStringLiteral("not shown"));
    if (row->geometry() != QRect(0, top, list->viewport()->width(), list->ItemHeight()))
        return fault(QStringLiteral("at %1").arg(QVariant(row->geometry()).toString()));

    auto *name = shownPart<Tovi::TText>(row, "fontname");
    auto *bar = shownPart<QWidget>(row, "fontnameback");
    if (!name || !bar)
        return fault(QStringLiteral("no name bar"));
    Tovi::TFontProperty *font = row->FontProperty();
    // A row without a font shows the placeholder name. The font's name goes through shownIsolated
    // here as well, because the comparison is exact.
    const QString wanted = font ? Tovi::shownIsolated(font->DisplayName()) : QStringLiteral("Tgxy");
    if (name->Text() != wanted)
        return fault(QStringLiteral("name reads \"%1\"").arg(name->Text()));
    // Nothing of another row lies over the bar.
    const QPoint barLeft(2, bar->height() / 2);
    if (InView(*w, bar, barLeft)) {
        // childAt gives the deepest child at the point. isAncestorOf is false for the row itself,
        // so the hit has to be a part inside this row.
        QWidget *hit = w->childAt(bar->mapTo(w.get(), barLeft));
        if (!hit || !row->isAncestorOf(hit))
            return fault(QStringLiteral("its bar is covered by %1")
                             .arg(hit ? hit->objectName() : QStringLiteral("nothing")));
    }

    auto *mono = shownPart<Tovi::TText>(row, "textMonospace");
    auto *flag = shownPart<Tovi::Image>(row, "imageJapanese");
    if (!mono || !flag)
        return fault(QStringLiteral("no markers"));
    if (!withinRow(row, mono) || !withinRow(row, flag))
        return fault(QStringLiteral("markers off the row"));
    // These two markers are turned on and off by opacity and stay visible as widgets, which is why
    // shownPart must find both even for a font that is neither monospace nor Japanese.
    if (mono->Opacity() != (font && font->IsMonoSpace() ? 1.0 : 0.0))
        return fault(QStringLiteral("MONO marker at %1").arg(mono->Opacity()));
    if (flag->Opacity() != (font && font->IsJapanese() ? 1.0 : 0.0))
        return fault(QStringLiteral("flag at %1").arg(flag->Opacity()));

    // The missing count is the font's own, for the sample as it is now.
    const int missing = font
        ? Tovi::GlyphCoverage::Instance()
              .Missing(SampleFont(row->TextSettings()), w->favorites()->GetSampleText())
              .Count
        : 0;
    auto *marker = shownPart<Tovi::TText>(row, "textMissing");
    // Unlike the two markers above, this one is really hidden when the font lacks nothing, so its
    // presence has to agree with the count.
    if ((marker != nullptr) != (missing > 0))
        return fault(QStringLiteral("%1 missing, marker %2")
                         .arg(missing)
                         .arg(marker ? marker->Text() : QStringLiteral("hidden")));
    if (marker && marker->Text() != Tovi::GlyphCoverage::markerText(missing, row))
        return fault(QStringLiteral("marker reads \"%1\"").arg(marker->Text()));
    if (marker && !withinRow(row, marker))
        return fault(QStringLiteral("missing marker off the row"));

    auto *sample = shownPart<Tovi::TText>(row, "text");
    if (!sample)
        return fault(QStringLiteral("no sample"));
    // The part may draw just the beginning of the row's text, so a prefix is enough. Emptiness
    // needs its own test, since any string starts with the empty one.
    if (!row->Text().startsWith(sample->Text()) || sample->Text().isEmpty())
        return fault(QStringLiteral("sample reads \"%1\"").arg(sample->Text().left(40)));
    // The loader may hand a family over under a name of its own.
    if (font
        && sample->font().families().value(0) != FaceLoader::Instance().QtFamily(font->RealName()))
        return fault(QStringLiteral("sample in %1").arg(sample->font().families().value(0)));

    const bool topRow = index == 0;
    for (const char *button :
         {"buttondetail", "buttoncopy", topRow ? "buttonadd" : "buttondelete"}) {
        auto *part = shownPart<Tovi::CircleButton>(row, button);
        if (!part)
            return fault(QStringLiteral("no %1").arg(QLatin1String(button)));
        if (!withinRow(row, part))
            return fault(QStringLiteral("%1 off the row").arg(QLatin1String(button)));
        const QPoint centre = part->rect().center();
        // Stricter than for the bar: the widget at the centre has to be the button itself, not
        // merely something in the row. A button whose centre is scrolled out of view is not
        // tested.
        if (InView(*w, part, centre) && w->childAt(part->mapTo(w.get(), centre)) != part)
            return fault(QStringLiteral("%1 is not under the pointer").arg(QLatin1String(button)));
    }
    if (shownPart<QWidget>(row, topRow ? "buttondelete" : "buttonadd"))
        return fault(QStringLiteral("shows both add and delete"));
    return QString();
}

// Presses the copy button and, when asked, the detail button, and checks the effect of each. A row
// whose copy button is not wholly in view is left alone, its detail button included.
QString TestFavoriteRows::clickFaults(TFavoriteListItem *row, bool detail)
{
    Tovi::TFontProperty *font = row->FontProperty();
    const QString name = font ? font->RealName() : QString();
    // Remembered before the first click and compared after the last, because a click in a row cut
    // by the edge could make the list scroll that row into view.
    const int scroll =
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar()->value();
    auto *copy = shownPart<Tovi::CircleButton>(row, "buttoncopy");
    // Testing two opposite corners proves the whole button is in view, not just its middle.
    if (!copy || !InView(*w, copy, QPoint(0, 0)) || !InView(*w, copy, copy->rect().bottomRight()))
        return QString();
    // Emptied so that the same name left by an earlier copy cannot pass for this one.
    QApplication::clipboard()->clear();
    clickAt(*w, copy, copy->rect().center());
    if (font && QApplication::clipboard()->text() != name)
        return QStringLiteral("copy on %1 put \"%2\" on the clipboard")
            .arg(name, QApplication::clipboard()->text());
    if (detail) {
        auto *button = shownPart<Tovi::CircleButton>(row, "buttondetail");
        // Counted before and after, so detail windows that are already open do not matter.
        const int before = int(detailWindows(*w).size());
        clickAt(*w, button, button->rect().center());
        const QList<TfrmDetailDialog *> windows = detailWindows(*w);
        if (windows.size() != before + 1)
            return QStringLiteral("detail on %1 opened %2 windows")
                .arg(name)
                .arg(windows.size() - before);
        TfrmDetailDialog *opened = windows.last();
        // The family is taken out before the window is deleted. The window is deleted at once, so
        // windows do not pile up over the walk.
        const QString family = opened->memoTextSettings().Family;
        delete opened;
        if (font && family != name)
            return QStringLiteral("detail on %1 opened %2").arg(name, family);
    }
    if (AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->verticalScrollBar()->value()
        != scroll)
        return QStringLiteral("clicks on %1 scrolled the list").arg(name);
    return QString();
}

// Looks at each row in view first and clicks afterwards, so a fault in what is shown is never the
// result of this round's own clicks. The step text goes in front of the fault.
QString TestFavoriteRows::rowsInViewFaults(const QString &step)
{
    Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    const int offset = list->verticalScrollBar()->value();
    const int height = list->viewport()->height();
    const int first = offset / list->ItemHeight();
    // The last pixel in view decides. Scrolled by 100 in a viewport 300 high with rows of 56,
    // first is 100 / 56 = 1 and last is 399 / 56 = 7. Without the - 1, a row starting exactly at
    // the bottom edge would count as in view.
    const int last = std::min(list->Count() - 1, (offset + height - 1) / list->ItemHeight());
    QList<TFavoriteListItem *> inView;
    for (int k = first; k <= last; ++k) {
        auto *row = favoriteRow(*w, k);
        if (!row)
            return step + QStringLiteral(": no row %1").arg(k);
        const QString faults = rowFaults(row, k);
        if (!faults.isEmpty())
            return step + QStringLiteral(": ") + faults;
        inView << row;
    }
    // Rows out of view show nothing over the ones in view.
    for (int k = 0; k < list->Count(); ++k) {
        // A row out of view may still be visible as a widget, as long as its geometry stays clear
        // of the viewport.
        if ((k < first || k > last) && favoriteRow(*w, k)->isVisible()
            && favoriteRow(*w, k)->geometry().intersects(list->viewport()->rect()))
            return step + QStringLiteral(": row %1 out of view is shown").arg(k);
    }
    // A detail window costs more than a copy: one row's every few steps.
    const int detailed = inView.isEmpty() || m_random.bounded(4) != 0
        ? -1
        : m_random.bounded(int(inView.size()));
    // When no detail window is wanted, detailed is -1 and matches no row.
    for (qsizetype k = 0; k < inView.size(); ++k) {
        const QString faults = clickFaults(inView[k], k == detailed);
        if (!faults.isEmpty())
            return step + QStringLiteral(": ") + faults;
    }
    return QString();
}

// Does one random action of the user. A case that finds nothing to act on breaks before it writes
// what, so the report then keeps the caller's "nothing".
void TestFavoriteRows::Step(QString *what)
{
    QRandomGenerator &random = m_random;
    Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    QScrollBar *bar = list->verticalScrollBar();
    const QStringList families = Families();
    // Scrolling and ticking own two numbers each and so come up twice as often as the other
    // actions.
    switch (random.bounded(15)) {
    case 0: {
        // Gives widths from 800 to 1199 and heights from 400 to 799, as bounded leaves out its
        // upper end.
        const QSize size(800 + random.bounded(400), 400 + random.bounded(400));
        *what = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
        w->resize(size);
        break;
    }
    case 1:
        *what = QStringLiteral("maximise, restore");
        w->showMaximized();
        // Runs the event loop so that the window can handle the maximised state before it is told
        // to go back.
        QTest::qWait(1);
        w->showNormal();
        break;
    case 2:
        *what = QStringLiteral("minimise, restore");
        w->showMinimized();
        QTest::qWait(1);
        w->showNormal();
        w->activateWindow();
        break;
    case 3:
    case 4: {
        // The + 1 lets the very end be drawn, and keeps the bound at 1 when there is nothing to
        // scroll and the maximum is 0.
        const int to = random.bounded(bar->maximum() + 1);
        *what = QStringLiteral("scroll to %1").arg(to);
        bar->setValue(to);
        break;
    }
    case 5: {
        // An angle delta of 120 is one notch of an ordinary wheel, and a positive one scrolls up.
        const int delta = random.bounded(2) ? 120 : -120;
        *what = QStringLiteral("wheel %1").arg(delta);
        const QPoint at = list->viewport()->rect().center();
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        break;
    }
    case 6:
    case 7: {
        // A filter can leave the font list empty, and then there is no row to draw.
        if (families.isEmpty())
            break;
        const int k = random.bounded(int(families.size()));
        const bool ticked = AppTest::isTicked(*w, k);
        // Keeps about thirty rows: ticks when fewer, unticks when more.
        if (ticked == (list->Count() - 1 < kTicked))
            break;
        *what = (ticked ? QStringLiteral("untick ") : QStringLiteral("tick ")) + families[k];
        AppTest::clickCheck(*w, k);
        break;
    }
    case 8: {
        const QStringList filters = {QString(), QStringLiteral("row"), QStringLiteral("sans"),
                                     QStringLiteral("glyphtest"), QStringLiteral("1")};
        const QString filter = filters[random.bounded(int(filters.size()))];
        *what = QStringLiteral("filter \"%1\"").arg(filter);
        // The text is cleared and then typed key by key, so the window sees each partial filter on
        // the way. For the empty filter, clearing alone does the work.
        AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
        QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), filter);
        QVERIFY(AppTest::waitLoaded(*w));
        break;
    }
    case 9: {
        QCheckBox *box = random.bounded(2) ? AppTest::Part<QCheckBox>(*w, "chbxFontMonoSpace")
                                           : AppTest::Part<QCheckBox>(*w, "chbxFontJapanese");
        *what = QStringLiteral("toggle ") + box->objectName();
        box->click();
        QVERIFY(AppTest::waitLoaded(*w));
        break;
    }
    case 10: {
        // Sizes run from 6 to 65. The size also sets the row height, so this changes how many rows
        // are in view and how far the list scrolls.
        const int style = random.bounded(4), size = 6 + random.bounded(60);
        *what = QStringLiteral("style %1, size %2").arg(style).arg(size);
        AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(style);
        AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(size);
        break;
    }
    case 11: {
        // The empty sample is a case of its own, as the rows then show the default text.
        const QStringList samples = {QString(), QStringLiteral("Hamburgefonstiv"),
                                     QStringLiteral(u"あいう abc"), QStringLiteral("x")};
        const QString sample = samples[random.bounded(int(samples.size()))];
        *what = QStringLiteral("sample \"%1\"").arg(sample);
        AppTest::Part<QLineEdit>(*w, "edtSample")->setText(sample);
        break;
    }
    case 12: {
        // The delete button of a row in view.
        QList<TFavoriteListItem *> rows;
        // Starts at 1 at the lowest, because the top row has no delete button to press.
        for (int k = std::max(1, list->FirstShown()); k <= list->lastShown(); ++k)
            rows << favoriteRow(*w, k);
        if (rows.isEmpty())
            break;
        TFavoriteListItem *row = rows[random.bounded(int(rows.size()))];
        auto *button = shownPart<Tovi::CircleButton>(row, "buttondelete");
        if (!button || !InView(*w, button, button->rect().center()))
            break;
        // Read before the click, since the row must not be used once the click has removed it.
        const QString name = row->FontProperty()->RealName();
        *what = QStringLiteral("delete ") + name;
        const int count = list->Count();
        clickAt(*w, button, button->rect().center());
        QCOMPARE(list->Count(), count - 1);
        // A filter may be hiding the font, which gives a negative row. There is then no tick to
        // look at.
        const int listed = rowOf(*w, name);
        QVERIFY(listed < 0 || !AppTest::isTicked(*w, listed));
        break;
    }
    case 13: {
        if (families.isEmpty())
            break;
        const int k = random.bounded(int(families.size()));
        *what = QStringLiteral("select ") + families[k];
        AppTest::clickRow(*w, k);
        break;
    }
    case 14: {
        // The top row's add button, for the selected font.
        auto *button = shownPart<Tovi::CircleButton>(w->Current(), "buttonadd");
        const int current = AppTest::CurrentRow(*w);
        Tovi::TFontProperty *selected = AppTest::fontAt(*w, current);
        if (!button || !selected || !InView(*w, button, button->rect().center()))
            break;
        *what = QStringLiteral("add ") + selected->RealName();
        clickAt(*w, button, button->rect().center());
        // Holds whether or not the font was ticked before: add must never act as a toggle.
        QCOMPARE(AppTest::isTicked(*w, current), true);
        QVERIFY(w->favorites()->FindFavoriteItem(selected));
        break;
    }
    }
    // Lets pending layout and paint events run, so the checks that follow see the rows settled.
    QCoreApplication::processEvents();
}

void TestFavoriteRows::randomWalk_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // The values must have exactly the column types, hence 1u for quint32.
    QTest::newRow("seed 1") << 1u << 120;
    QTest::newRow("seed 26") << 26u << 120;
}

void TestFavoriteRows::randomWalk()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    Tick(kTicked);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), kTicked + 1);
    // The same seed replays the same draws, so a failing step can be reached again by running its
    // data row.
    m_random.seed(seed);
    // Checked once before the first step, so that a fault already there is not blamed on step 0.
    QString fault = rowsInViewFaults(QStringLiteral("start"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    for (int step = 0; step < steps; ++step) {
        QString what = QStringLiteral("nothing");
        Step(&what);
        // A failed check inside Step returns from Step alone. This stops the walk and names the
        // step and the action.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1, %2").arg(step).arg(what)));
        fault = rowsInViewFaults(QStringLiteral("step %1, %2").arg(step).arg(what));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// The before column names the action to run first, and "nothing" matches none of the branches. Row
// -1 asks for the row cut by the bottom edge, which the test works out itself.
void TestFavoriteRows::clickLandsUnderPointer_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("part");
    QTest::newRow("select, top detail") << "select" << 0 << "buttondetail";
    QTest::newRow("select, top copy") << "select" << 0 << "buttoncopy";
    QTest::newRow("select, top sample") << "select" << 0 << "text";
    QTest::newRow("tick, second detail") << "tick" << 1 << "buttondetail";
    QTest::newRow("filter, top detail") << "filter" << 0 << "buttondetail";
    QTest::newRow("tab, second copy") << "tab" << 1 << "buttoncopy";
    QTest::newRow("nothing, half row sample") << "nothing" << -1 << "text";
}

void TestFavoriteRows::clickLandsUnderPointer()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(QString, part);
    // 22 ticked rows and the top one make 23. At 56 pixels or more each they need at least 1288,
    // more than the 560 of the window, so the list has to scroll.
    Tick(kTicked - 8);
    Tovi::WidgetListBox *list = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites");
    QScrollBar *bar = list->verticalScrollBar();
    // The user works on a low row, then scrolls back to the top.
    TFavoriteListItem *low = favoriteRow(*w, list->Count() - 1);
    bar->setValue(bar->maximum());
    auto *lowSample = shownPart<Tovi::TText>(low, "text");
    QVERIFY(lowSample);
    clickAt(*w, lowSample, lowSample->rect().center());
    // Sets the trap: the low row is now the current one and the list has the focus. Once the bar
    // goes back to 0, anything that brings the current row into view again would move the list
    // away from the top.
    QCOMPARE(list->CurrentItem(), static_cast<QWidget *>(low));
    QVERIFY(list->hasFocus());
    bar->setValue(0);

    if (before == QStringLiteral("select")) {
        AppTest::clickRow(*w, rowOf(*w, QStringLiteral("Glyphtest Mono")));
    } else if (before == QStringLiteral("tick")) {
        // A tick of a font that has a row already leaves the list alone.
        const int k = rowOf(*w, favoriteRow(*w, 1)->FontProperty()->RealName());
        AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->setFocus();
        AppTest::Tick(*w, k, true);
        QTest::keyClick(AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames"), Qt::Key_Down);
    } else if (before == QStringLiteral("filter")) {
        QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("glyph"));
        QVERIFY(AppTest::waitLoaded(*w));
    } else if (before == QStringLiteral("tab")) {
        AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus();
        // Each Tab goes to whichever widget has the focus by then. The limit of 12 ends the loop
        // if the list is never reached, and the check below reports it.
        for (int k = 0; k < 12 && !list->hasFocus(); ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(list->hasFocus());
    }
    // Whatever was done above, the list must not have jumped back to the low row.
    QCOMPARE(bar->value(), 0);

    // A row cut by the bottom of the list.
    if (row < 0) {
        bar->setValue(list->ItemHeight() / 2);
        row = list->lastShown();
        // Cut through its sample, whatever height the bars above leave the list.
        if (auto *sample = shownPart<Tovi::TText>(favoriteRow(*w, row), "text")) {
            const int top = sample->mapTo(list->viewport(), QPoint(0, 0)).y();
            // Puts the middle of the sample on the bottom edge. With the bar at 28, the sample's
            // top at 290, its height 40 and a viewport of 300, the new value is 28 + 290 + 20 -
            // 300 = 38, which moves the sample up to 280 and its middle to 300.
            bar->setValue(bar->value() + top + sample->height() / 2 - list->viewport()->height());
            // Asked again, as the scroll may have changed which row is last.
            row = list->lastShown();
        }
    }
    const int scroll = bar->value();
    TFavoriteListItem *target = favoriteRow(*w, row);
    // The cast gives both branches the common type QWidget *, since a TText * and a CircleButton *
    // do not convert to each other.
    QWidget *at = part == QStringLiteral("text")
        ? static_cast<QWidget *>(shownPart<Tovi::TText>(target, "text"))
        : shownPart<Tovi::CircleButton>(target, qPrintable(part));
    QVERIFY(at);
    // Low enough in a cut row to stay in view.
    const QPoint point = part == QStringLiteral("text") ? QPoint(at->width() / 2, 4)
                                                        : at->rect().center();
    QVERIFY(InView(*w, at, point));
    QApplication::clipboard()->clear();
    const int windows = int(detailWindows(*w).size());
    clickAt(*w, at, point);
    // Clicking a row that is half out of view must not scroll it into view either.
    QCOMPARE(bar->value(), scroll);
    // A click in a row makes it the one the keyboard works on.
    if (part == QStringLiteral("text"))
        QCOMPARE(list->CurrentItem(), static_cast<QWidget *>(target));
    const QString font = target->FontProperty()->RealName();
    if (part == QStringLiteral("buttondetail")) {
        QCOMPARE(detailWindows(*w).size(), windows + 1);
        QCOMPARE(detailWindows(*w).last()->memoTextSettings().Family, font);
    } else {
        // A click on the sample or the copy button must not open a detail window.
        QCOMPARE(detailWindows(*w).size(), windows);
    }
    if (part == QStringLiteral("buttoncopy"))
        QCOMPARE(QApplication::clipboard()->text(), font);
}

GLYPHMERE_APP_TEST_MAIN(TestFavoriteRows)
#include "tst_favoriterows.moc"
