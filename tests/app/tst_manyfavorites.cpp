// A thousand favorites on a made-up catalogue: ticking, editing the
// sample, unticking and closing stay sound.
#include "AppTest.h"
#include "Part.h"

#include "PadSpaces.h"
#include "uFavoriteListItem.h"

#include "WidgetListBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QSpinBox>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Glyphmere;

namespace {

// Must stay above 1000, since the tests tick rows 0 to 999 and expect each to exist.
constexpr int kFamilies = 1200;

// A catalogue with fixed contents, so that counts do not depend on the fonts installed.
class ManyFontList : public Tovi::IFontList
{
public:
    void GetFontList(Tovi::TFontPropertyList &list) override
    {
        // The number is padded to four digits, giving "Family 0005" for 5, so names sort in
        // numeric order. The two flags follow k: 6 has both, 2 only the first, 3 only the second
        // and 1 neither.
        for (int k = 0; k < kFamilies; ++k) {
            // Odd names too: control characters, a very long one, an empty one.
            QString name = QStringLiteral("Family %1").arg(k, 4, 10, QLatin1Char('0'));
            if (k == 7)
                name = QStringLiteral("Ctl\x01\x02\t name");
            // Five characters 400 times, a name of 2000 characters.
            if (k == 8)
                name = QStringLiteral("Long ").repeated(400);
            if (k == 9)
                name = QString();
            list.Add(std::make_unique<Tovi::TFontProperty>(name, name, k % 2 == 0, k % 3 == 0,
                                                           Tovi::defaultMonospaceStr(),
                                                           Tovi::defaultJapaneseStr()));
        }
        // Sorting moves the three odd names, so a row's index need not equal k.
        list.Sort();
    }
};

class ManyFactory : public Tovi::TFontListFactory
{
public:
    std::shared_ptr<Tovi::IFontList> CreateFontList() override
    {
        return std::make_shared<ManyFontList>();
    }
};

} // namespace

class TestManyFavorites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void thousandRows();
    void closeWithThousandRows();
    void reloadsLeaveRowsAlone();
    void rowsShareTheSample();
};

// Qt Test runs this before the first case. The existing service has to be removed and the made-up
// one added before initializeFontList() builds the catalogue from it. The count check stops the
// run early if the real fonts are still in use.
void TestManyFavorites::initTestCase()
{
    const QString iid = QString::fromLatin1(Tovi::IFontListFactory::IID);
    Tovi::PlatformServices::Current().removePlatformService(iid);
    Tovi::PlatformServices::Current().addPlatformService(iid, std::make_shared<ManyFactory>());
    Tovi::initializeFontList();
    QCOMPARE(Tovi::FontList->Count(), kFamilies);
}

// Takes the favorites from 1 row to 1001 and back. The extra one is the top row, which is there
// without any tick.
void TestManyFavorites::thousandRows()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    QCOMPARE(AppTest::RowCount(w), kFamilies);
    for (int k = 0; k < 1000; ++k)
        AppTest::Tick(w, k, true);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(), 1001);
    // Only the rows in view are shown.
    int shown = 0;
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(); ++k)
        shown += AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(k)->isVisible() ? 1
                                                                                               : 0;
    QVERIFY(shown > 0 && shown < 20);

    QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtSample"), QStringLiteral("Ab"));
    AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(40);
    // Index 1000 is the last of the 1001 rows and far out of view, yet its text and size must
    // already follow the controls.
    auto *last = qobject_cast<TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(1000));
    QCOMPARE(last->Text(), last->PadSpaces() + QStringLiteral("Ab"));
    QCOMPARE(last->TextSettings().Size, 40.0);
    // A row scrolled into view shows the current settings.
    AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->EnsureVisible(last);
    QVERIFY(last->isVisible());
    auto *text = last->findChild<QWidget *>(QStringLiteral("text"));
    QCOMPARE(text->font().pixelSize(), 40);

    // A filter reload re-ticks them all without a single new row.
    QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtFontFilter"), QStringLiteral("family"));
    QVERIFY(AppTest::waitLoaded(w));
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(), 1001);

    for (int k = 0; k < AppTest::RowCount(w); ++k)
        AppTest::Tick(w, k, false);
    // The filter hides the three odd names, whose favorites cannot be unticked here. With the top
    // row that makes at most four.
    QVERIFY(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count() <= 4);
    // Clearing the filter brings the odd names back, so that the second pass can untick them too.
    AppTest::Part<QLineEdit>(w, "edtFontFilter")->clear();
    QVERIFY(AppTest::waitLoaded(w));
    for (int k = 0; k < AppTest::RowCount(w); ++k)
        AppTest::Tick(w, k, false);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(), 1);
}

// The window is destroyed right after typing, with a reload under way and a thousand rows to
// delete.
void TestManyFavorites::closeWithThousandRows()
{
    auto w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(AppTest::waitLoaded(*w));
    for (int k = 0; k < 1000; ++k)
        AppTest::Tick(*w, k, true);
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("fam"));
    w.reset();
    QTRY_COMPARE(Tovi::runningLoads(), 0);
}

// Measuring a family's padding is to happen once only. The counter carries over from earlier
// cases, so differences are compared and not absolute values.
void TestManyFavorites::reloadsLeaveRowsAlone()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    const int before = padSpaceMeasurements();
    for (int k = 0; k < 300; ++k)
        AppTest::Tick(w, k, true);
    // Once per family at most, whoever measured it first.
    const int ticked = padSpaceMeasurements();
    QVERIFY(ticked - before <= 300);

    // Reloads re-point every favorite at the font it already shows.
    QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtFontFilter"), QStringLiteral("fa"));
    QVERIFY(AppTest::waitLoaded(w));
    AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->click();
    // Each change gets its own wait, so that every reload really finishes instead of being
    // replaced by the next.
    QVERIFY(AppTest::waitLoaded(w));
    AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->click();
    QVERIFY(AppTest::waitLoaded(w));
    AppTest::Part<QLineEdit>(w, "edtFontFilter")->clear();
    QVERIFY(AppTest::waitLoaded(w));
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(), 301);
    // The top row going back to a family it showed before measures nothing.
    AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames")->setItemIndex(0);
    AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames")->setItemIndex(1);
    AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames")->setItemIndex(0);
    // Covers the reloads above as well as the three selections, since nothing since the ticking
    // may have raised the counter.
    QCOMPARE(padSpaceMeasurements(), ticked);
}

// All rows must share one copy of the sample text, which is judged by how much the heap grows.
void TestManyFavorites::rowsShareTheSample()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("Heap figures come from glibc's allocator");
#else
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    for (int k = 0; k < 200; ++k)
        AppTest::Tick(w, k, true);
    const auto heap = [] { return qint64(mallinfo2().uordblks); };
    // 87381 repeats of 12 characters make 1048572, about two megabytes at two bytes each.
    const QString huge = QStringLiteral("Lorem ipsum ").repeated((1 << 20) / 12);
    QApplication::clipboard()->setText(huge);
    // Read after the clipboard is filled, so that its copy is not counted.
    const qint64 before = heap();
    AppTest::Part<QLineEdit>(w, "edtSample")->setFocus();
    QTest::keyClick(AppTest::Part<QLineEdit>(w, "edtSample"), Qt::Key_V, Qt::ControlModifier);
    // Shows that the edit took the whole text; a shortened paste would make the heap figures
    // meaningless.
    QCOMPARE(AppTest::Part<QLineEdit>(w, "edtSample")->text().size(), huge.size());
    const qint64 pasted = heap();
    // One more letter gives every row a new text, so sharing must hold for an edit as well as for
    // a paste.
    QTest::keyClick(AppTest::Part<QLineEdit>(w, "edtSample"), Qt::Key_X);
    const qint64 typed = heap();
    // Two megabytes of text, held by the edit and its undo; a copy per row
    // would be 400 MB.
    QVERIFY2(pasted - before < 40 << 20, qPrintable(QString::number((pasted - before) >> 20)));
    // The shift binds tighter than the comparison, so the limit is 40 MB for each step.
    QVERIFY2(typed - pasted < 40 << 20, qPrintable(QString::number((typed - pasted) >> 20)));
    auto *last = qobject_cast<TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(200));
    QCOMPARE(last->Text(), last->PadSpaces() + huge + QLatin1Char('x'));
#endif
}

GLYPHMERE_APP_TEST_MAIN(TestManyFavorites)
#include "tst_manyfavorites.moc"
