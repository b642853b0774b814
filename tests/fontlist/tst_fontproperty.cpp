// Font properties and the property list. Over 400 lines because the list's
// name index is checked against a plain scan after every kind of change.
#include "Tovi.FontList.Default.h"

#include <QtTest>

using namespace Tovi;

namespace {

// Counts destructions, so a test can see that the list destroyed what it owns.
int gDestroyed = 0;

// The count also works when the list deletes through a TFontProperty pointer, because the
// destructor is virtual. The inherited constructors let Make build one as it would the base class.
class CountedProperty : public TFontProperty
{
public:
    using TFontProperty::TFontProperty;
    ~CountedProperty() override { ++gDestroyed; }
};

// Leaving out the real name makes it the same as the display name. The test is for null, not
// empty, so an empty but non-null real name is kept as given.
std::unique_ptr<TFontProperty> Make(const QString &display, const QString &real = {},
                                    bool mono = false, bool ja = false)
{
    return std::make_unique<CountedProperty>(display, real.isNull() ? display : real, mono, ja,
                                             defaultMonospaceStr(), defaultJapaneseStr());
}

} // namespace

class TestFontProperty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so the counts below start
    // from zero whatever ran before.
    void init() { gDestroyed = 0; }

    void toString_data();
    void toString();
    void displayIsRealIsCaseSensitive();
    void cloneCopiesCurrentLabels();
    void isEqual();

    void compare_data();
    void compare();
    void sortOrdersByFoldedDisplayName();

    void addKeepsFirstAndDestroysDuplicate();
    void outOfRangeReadsAreNull();
    void outOfRangeWritesChangeNothing();
    void deleteHandsBackWithoutDestroying();
    void setItemHandsBackReplaced();
    void clearAndDestructorDestroyEverything();
    void indexOfScansExactly();
    void indexOfAfterChanges_data();
    void indexOfAfterChanges();

    void enumeratorWalk();
    void enumeratorOverEmptyList();
    void enumeratorSeesChanges();
};

// The rows fix the text piece by piece: the display name, " / " and the real name if the two
// differ, then two blanks and the labels in brackets if a flag is set.
void TestFontProperty::toString_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("real");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("monoStr");
    QTest::addColumn<QString>("jaStr");
    QTest::addColumn<QString>("expected");

    const QString m = QStringLiteral("Monospace");
    const QString j = QStringLiteral("Japanese available");
    QTest::newRow("equal names, no flags") << "Arial"
                                           << "Arial" << false << false << m << j << "Arial";
    QTest::newRow("differing names, mono")
        << "Alpha"
        << "Beta" << true << false << m << j << "Alpha / Beta  ( Monospace )";
    QTest::newRow("both labels in order")
        << "MS Gothic"
        << "MS Gothic" << true << true << m << j << "MS Gothic  ( Monospace, Japanese available )";
    QTest::newRow("japanese only")
        << "Mincho"
        << "Mincho" << false << true << m << j << "Mincho  ( Japanese available )";
    // The flag decides whether there are brackets, not the label. An empty label leaves just the
    // blanks on either side of it.
    QTest::newRow("empty label still brackets") << "X"
                                                << "X" << true << false << "" << j << "X  (  )";
    // The separator stays even between empty labels: "( " + "" + ", " + "" + " )".
    QTest::newRow("two empty labels") << "X"
                                      << "X" << true << true << ""
                                      << ""
                                      << "X  ( ,  )";
    // A comma inside a label comes out like the separator between two labels, so "a,b" can't be
    // told from labels "a" and "b".
    QTest::newRow("comma in label gains a blank")
        << "X"
        << "X" << true << false << "a,b" << j << "X  ( a, b )";
    QTest::newRow("double quotes removed") << "X"
                                           << "X" << false << true << m << "\"ja\""
                                           << "X  ( ja )";
    // QtTest reads these narrow literals as UTF-8, so this source file has to stay UTF-8.
    QTest::newRow("japanese labels") << "游ゴシック"
                                     << "Yu Gothic" << true << true << "等幅"
                                     << "日本語"
                                     << "游ゴシック / Yu Gothic  ( 等幅, 日本語 )";
    // Only labels lose their double quotes; names are shown as they are.
    QTest::newRow("quote in a name stays") << "A\"B"
                                           << "A\"B" << false << false << m << j << "A\"B";
}

void TestFontProperty::toString()
{
    QFETCH(QString, display);
    QFETCH(QString, real);
    QFETCH(bool, mono);
    QFETCH(bool, ja);
    QFETCH(QString, monoStr);
    QFETCH(QString, jaStr);
    QFETCH(QString, expected);
    const TFontProperty p(display, real, mono, ja, monoStr, jaStr);
    QCOMPARE(p.ToString(), expected);
}

// Names that differ only in case count as different, so both are shown.
void TestFontProperty::displayIsRealIsCaseSensitive()
{
    const TFontProperty p(QStringLiteral("arial"), QStringLiteral("Arial"), false, false, {}, {});
    QVERIFY(!p.DisplayIsReal());
    QCOMPARE(p.ToString(), QStringLiteral("arial / Arial"));
    const TFontProperty q(QStringLiteral("Arial"), QStringLiteral("Arial"), false, false, {}, {});
    QVERIFY(q.DisplayIsReal());
}

void TestFontProperty::cloneCopiesCurrentLabels()
{
    TFontProperty p(QStringLiteral("A"), QStringLiteral("B"), true, true, defaultMonospaceStr(),
                    defaultJapaneseStr());
    // Changed before cloning, so the copy shows whether it takes the label of the moment or the
    // one given at construction.
    p.setMonospaceStr(QStringLiteral("等幅"));
    const auto c = p.Clone();
    QVERIFY(c.get() != &p);
    QCOMPARE(c->DisplayName(), p.DisplayName());
    QCOMPARE(c->RealName(), p.RealName());
    QCOMPARE(c->IsMonoSpace(), true);
    QCOMPARE(c->IsJapanese(), true);
    QCOMPARE(c->MonospaceStr(), QStringLiteral("等幅"));
    QCOMPARE(c->JapaneseStr(), defaultJapaneseStr());
    // The copy is independent of later label changes.
    p.setJapaneseStr(QStringLiteral("日本語"));
    QCOMPARE(c->JapaneseStr(), defaultJapaneseStr());
}

// Equality rests on RealName alone, by exact case. The pair a and b differs in display name and
// both flags yet is equal; c shares a's real name only as its display name, and its own differs in
// case.
void TestFontProperty::isEqual()
{
    const TFontProperty a(QStringLiteral("Shown A"), QStringLiteral("Same"), true, false, {}, {});
    const TFontProperty b(QStringLiteral("Shown B"), QStringLiteral("Same"), false, true, {}, {});
    const TFontProperty c(QStringLiteral("Same"), QStringLiteral("same"), false, false, {}, {});
    QVERIFY(TFontProperty::IsEqual(&a, &b));
    QVERIFY(a.IsEqual(&b));
    QVERIFY(!a.IsEqual(&c));
    QVERIFY(!TFontProperty::IsEqual(&a, nullptr));
    QVERIFY(!TFontProperty::IsEqual(nullptr, &a));
    // Null equals nothing, not even another null, so callers can't use IsEqual to test for two
    // missing entries.
    QVERIFY(!TFontProperty::IsEqual(nullptr, nullptr));
    QVERIFY(!a.IsEqual(nullptr));
}

void TestFontProperty::compare_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("sign");

    // Unfolded, 'a' (0x61) would sort after 'A' (0x41) and turn the sign round; folded, the third
    // letter decides, C before D.
    QTest::newRow("letters fold") << "abc"
                                  << "ABD" << -1;
    // The direction of folding shows with '_' (0x5F): it lies above 'A' (0x41) but below 'a'
    // (0x61), so folding to lower case would give the opposite sign.
    QTest::newRow("letters fold to upper case, below the underscore") << "abc"
                                                                      << "_abc" << -1;
    QTest::newRow("prefix first") << "Arial"
                                  << "Arial Black" << -1;
    QTest::newRow("case alone is equal") << "arial"
                                         << "ARIAL" << 0;
    // Only ASCII letters are folded. U+00E9 is above U+00C9, so the small letter comes second.
    QTest::newRow("accents do not fold") << QStringLiteral(u"é") << QStringLiteral(u"É") << 1;
    QTest::newRow("accent above ascii") << QStringLiteral(u"É") << "Z" << 1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    // U+30B4 is above U+3042. A comparison by the rules of a language could order these
    // differently.
    QTest::newRow("by code unit") << QStringLiteral(u"ゴ") << QStringLiteral(u"あ") << 1;
    // '[' is 0x5B, just past 'Z' at 0x5A.
    QTest::newRow("brackets after letters") << "[x]"
                                            << "Zed" << 1;
}

void TestFontProperty::compare()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, sign);
    const int r = TFontPropertyList::compareDisplayNames(left, right);
    // Reduces the result to -1, 0 or 1, since only its sign matters: 7 becomes 1 and -3 becomes
    // -1.
    QCOMPARE((r > 0) - (r < 0), sign);
    // Swapping the names must turn the sign round; a sort relies on the two answers agreeing.
    const int back = TFontPropertyList::compareDisplayNames(right, left);
    QCOMPARE((back > 0) - (back < 0), -sign);
}

void TestFontProperty::sortOrdersByFoldedDisplayName()
{
    TFontPropertyList list;
    // Added out of order, so that Sort has work to do. The escaped bytes are the UTF-8 form of
    // U+00C9.
    for (const char *name : {"_abc", "Arial Black", "ABD", "Arial", "abc", "\xc3\x89", "zeta"})
        list.Add(Make(QString::fromUtf8(name)));
    list.Sort();
    QStringList order;
    for (int k = 0; k < list.Count(); ++k)
        order << list.GetItem(k)->DisplayName();
    // After folding, Z (0x5A) comes before '_' (0x5F), and U+00C9 after both. "Arial" leads "Arial
    // Black" as its prefix.
    QCOMPARE(order,
             (QStringList {QStringLiteral("abc"), QStringLiteral("ABD"), QStringLiteral("Arial"),
                           QStringLiteral("Arial Black"), QStringLiteral("zeta"),
                           QStringLiteral("_abc"), QStringLiteral(u"É")}));
}

void TestFontProperty::addKeepsFirstAndDestroysDuplicate()
{
    TFontPropertyList list;
    list.Add(Make(QStringLiteral("First"), QStringLiteral("Real"), true, false));
    QCOMPARE(gDestroyed, 0);
    // Add takes ownership in any case, so a refused duplicate is destroyed and not handed back.
    // The entry already there keeps its names and flags.
    list.Add(Make(QStringLiteral("Second"), QStringLiteral("Real"), false, true));
    QCOMPARE(list.Count(), 1);
    QCOMPARE(gDestroyed, 1);
    QCOMPARE(list.GetItem(0)->DisplayName(), QStringLiteral("First"));
    QCOMPARE(list.GetItem(0)->IsMonoSpace(), true);
    QCOMPARE(list.GetItem(0)->IsJapanese(), false);
    // Only RealName decides: a differing case is another family.
    list.Add(Make(QStringLiteral("First"), QStringLiteral("real")));
    QCOMPARE(list.Count(), 2);
    // Still 1: the entry just added was kept, although its display name repeats the first one's.
    QCOMPARE(gDestroyed, 1);
}

void TestFontProperty::outOfRangeReadsAreNull()
{
    TFontPropertyList list;
    QVERIFY(!list.GetItem(0));
    list.Add(Make(QStringLiteral("A")));
    QVERIFY(!list.GetItem(-1));
    // Valid positions run from 0 to Count() - 1, so Count() itself is already outside. Items
    // follows the same rule.
    QVERIFY(!list.GetItem(list.Count()));
    QVERIFY(!list.Items(1));
    QVERIFY(list.GetItem(0));
}

void TestFontProperty::outOfRangeWritesChangeNothing()
{
    TFontPropertyList list;
    list.Add(Make(QStringLiteral("A")));
    // Kept to show later that the very same object is still in place, not just an equal one.
    TFontProperty *a = list.GetItem(0);

    // A refused entry comes back through the return value, the same way a replaced one does. The
    // caller can't tell the two apart without looking at what it got.
    auto back = list.SetItem(1, Make(QStringLiteral("B")));
    QVERIFY(back);
    QCOMPARE(back->DisplayName(), QStringLiteral("B"));
    // The entry is moved in and the returned one assigned back afterwards, so back again owns B.
    back = list.SetItem(-1, std::move(back));
    QVERIFY(back);
    QVERIFY(!list.Delete(-1));
    QVERIFY(!list.Delete(1));
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.GetItem(0), a);
    // Nothing was lost on the way: the list still owns A, and back still owns B.
    QCOMPARE(gDestroyed, 0);
    // A null entry is refused as well.
    QVERIFY(!list.SetItem(0, nullptr));
    QCOMPARE(list.GetItem(0), a);
}

void TestFontProperty::deleteHandsBackWithoutDestroying()
{
    TFontPropertyList list;
    list.Add(Make(QStringLiteral("A")));
    list.Add(Make(QStringLiteral("B")));
    list.Add(Make(QStringLiteral("C")));
    // A plain pointer without ownership. It stays valid after Delete because removed then owns the
    // object.
    TFontProperty *b = list.GetItem(1);
    auto removed = list.Delete(1);
    QCOMPARE(removed.get(), b);
    QCOMPARE(gDestroyed, 0);
    QCOMPARE(list.Count(), 2);
    // Later entries move down to close the gap: C goes from position 2 to 1.
    QCOMPARE(list.GetItem(1)->DisplayName(), QStringLiteral("C"));
}

void TestFontProperty::setItemHandsBackReplaced()
{
    TFontPropertyList list;
    list.Add(Make(QStringLiteral("A")));
    list.Add(Make(QStringLiteral("B")));
    TFontProperty *a = list.GetItem(0);
    // No duplicate test here: B may stand twice.
    auto replaced = list.SetItem(0, Make(QStringLiteral("B")));
    // The old object itself comes back, alive and now owned by replaced, so a can still be
    // compared.
    QCOMPARE(replaced.get(), a);
    QCOMPARE(gDestroyed, 0);
    QCOMPARE(list.GetItem(0)->RealName(), QStringLiteral("B"));
    // Both positions now hold B, and the lower one is the answer.
    QCOMPARE(list.IndexOf(QStringLiteral("B")), 0);
}

void TestFontProperty::clearAndDestructorDestroyEverything()
{
    {
        TFontPropertyList list;
        list.Add(Make(QStringLiteral("A")));
        list.Add(Make(QStringLiteral("B")));
        // Clear destroys the entries but leaves a list that can be filled again, as the next Add
        // shows.
        list.Clear();
        QCOMPARE(list.Count(), 0);
        QCOMPARE(gDestroyed, 2);
        list.Add(Make(QStringLiteral("C")));
    }
    // The inner block has ended, so the list's destructor has run: two from Clear and one for C.
    QCOMPARE(gDestroyed, 3);
}

void TestFontProperty::indexOfScansExactly()
{
    TFontPropertyList list;
    QCOMPARE(list.IndexOf(QStringLiteral("A")), -1);
    // The display names differ from the real ones on purpose; a search by display name would find
    // "x" below.
    list.Add(Make(QStringLiteral("x"), QStringLiteral("A")));
    list.Add(Make(QStringLiteral("y"), QStringLiteral("B")));
    QCOMPARE(list.IndexOf(QStringLiteral("B")), 1);
    QCOMPARE(list.IndexOf(QStringLiteral("b")), -1);
    QCOMPARE(list.IndexOf(QStringLiteral("x")), -1);
    QCOMPARE(list.IndexOf(QString()), -1);
}

void TestFontProperty::indexOfAfterChanges_data()
{
    // Steps: "+R" adds a property with RealName R, "-k" deletes position k
    // (deleted ones are destroyed), "=kR" sets position k to R, "s" sorts,
    // "c" clears. Display names equal real names.
    QTest::addColumn<QString>("steps");
    // names and expected go together by position: the number is where that name must be found
    // after the last step, or -1.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("expected");
    const QStringList abcd {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                            QStringLiteral("D")};
    QTest::newRow("empty") << QString() << abcd << QList<int> {-1, -1, -1, -1};
    QTest::newRow("adds") << "+B +A +C" << abcd << QList<int> {1, 0, 2, -1};
    // The second A is dropped by Add, so B stays at 1 and nothing stands at 2.
    QTest::newRow("duplicate add keeps first") << "+A +B +A" << abcd << QList<int> {0, 1, -1, -1};
    QTest::newRow("delete shifts later ones") << "+A +B +C -0" << abcd << QList<int> {-1, 0, 1, -1};
    QTest::newRow("delete last") << "+A +B +C -2" << abcd << QList<int> {0, 1, -1, -1};
    QTest::newRow("delete out of range") << "+A +B -5" << abcd << QList<int> {0, 1, -1, -1};
    // B has moved down to 0 when A is added again, so A lands at 1. An index that still remembered
    // the deleted A would answer 0 or refuse the add.
    QTest::newRow("name free again after delete")
        << "+A +B -0 +A" << abcd << QList<int> {1, 0, -1, -1};
    // C takes A's place at 0, so the old name must go from the index as the new one enters.
    QTest::newRow("set replaces name") << "+A +B =0C" << abcd << QList<int> {-1, 1, 0, -1};
    // A now stands at 0 and 2, and the answer stays 0. C is gone, having been replaced.
    QTest::newRow("set makes a duplicate: first wins")
        << "+A +B +C =2A" << abcd << QList<int> {0, 1, -1, -1};
    // The second A moves from 1 to 0 as the first is deleted. An index that merely erased the name
    // on delete would answer -1.
    QTest::newRow("first of duplicates deleted")
        << "+A +B =1A -0" << abcd << QList<int> {0, -1, -1, -1};
    QTest::newRow("set out of range") << "+A =3D" << abcd << QList<int> {0, -1, -1, -1};
    QTest::newRow("sort moves") << "+D +C +B +A s" << abcd << QList<int> {0, 1, 2, 3};
    // Sorting gives A, C. Add doesn't keep that order but appends, so B is at 2.
    QTest::newRow("add after sort") << "+C +A s +B" << abcd << QList<int> {0, 2, 1, -1};
    QTest::newRow("clear") << "+A +B c +C" << abcd << QList<int> {-1, -1, 0, -1};
    QTest::newRow("case differs") << "+a +A"
                                  << QStringList {QStringLiteral("a"), QStringLiteral("A"),
                                                  QStringLiteral("B")}
                                  << QList<int> {0, 1, -1};
}

void TestFontProperty::indexOfAfterChanges()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, expected);
    TFontPropertyList list;
    // Skipping empty parts matters for the row without steps: otherwise one empty step would
    // remain and at(0) would read past its end.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar op = step.at(0);
        if (op == QLatin1Char('+')) {
            list.Add(Make(step.mid(1)));
        } else if (op == QLatin1Char('-')) {
            // The returned owner is dropped at once. A position outside the list is allowed and
            // changes nothing.
            list.Delete(step.mid(1).toInt());
        } else if (op == QLatin1Char('=')) {
            // The position is a single digit and the name all that follows: "=2A" sets position 2
            // to "A".
            list.SetItem(step.mid(1, 1).toInt(), Make(step.mid(2)));
        } else if (op == QLatin1Char('s')) {
            list.Sort();
        } else if (op == QLatin1Char('c')) {
            list.Clear();
        }
        // Every step leaves the answers of a plain scan.
        for (const QString &name : names) {
            // The first match wins, as IndexOf promises for duplicates. Asking after each step
            // matters too: a lookup built by one question must not go stale with the next change.
            int scanned = -1;
            for (int k = 0; k < list.Count(); ++k) {
                if (list.GetItem(k)->RealName() == name) {
                    scanned = k;
                    break;
                }
            }
            QCOMPARE(list.IndexOf(name), scanned);
        }
    }
    // Checked against the written numbers as well, since a scan of a wrongly changed list would
    // agree with an equally wrong index.
    for (qsizetype k = 0; k < names.size(); ++k)
        QCOMPARE(list.IndexOf(names.at(k)), expected.at(k));
}

void TestFontProperty::enumeratorWalk()
{
    TFontPropertyList list;
    list.Add(Make(QStringLiteral("A")));
    list.Add(Make(QStringLiteral("B")));
    TFontPropertyListEnumerator e(&list);
    // The enumerator starts before the first entry, so there is no current one until MoveNext has
    // been called.
    QVERIFY(!e.Current());
    QVERIFY(e.MoveNext());
    QCOMPARE(e.Current(), list.GetItem(0));
    QVERIFY(e.MoveNext());
    QCOMPARE(e.Current(), list.GetItem(1));
    QVERIFY(!e.MoveNext());
    // Having run off the end, it has no current entry either and doesn't stay on the last one.
    QVERIFY(!e.Current());
    // Goes back to before the first entry, not onto it, so MoveNext has to be called again before
    // reading.
    e.Reset();
    QVERIFY(!e.GetCurrent());
    QVERIFY(e.MoveNext());
    QCOMPARE(e.Current(), list.GetItem(0));
}

void TestFontProperty::enumeratorOverEmptyList()
{
    TFontPropertyList list;
    TFontPropertyListEnumerator e(&list);
    QVERIFY(!e.Current());
    // With nothing to step onto, the first MoveNext already fails, so a loop of the form while
    // (MoveNext()) never enters its body.
    QVERIFY(!e.MoveNext());
    QVERIFY(!e.Current());
}

void TestFontProperty::enumeratorSeesChanges()
{
    TFontPropertyList list;
    list.Add(Make(QStringLiteral("A")));
    TFontPropertyListEnumerator e(&list);
    QVERIFY(e.MoveNext());
    // Added while the enumerator stands on A, the only entry until now. The enumerator has to look
    // at the list itself at each move; one that noted the count at the start would stop here.
    list.Add(Make(QStringLiteral("B")));
    QVERIFY(e.MoveNext());
    QCOMPARE(e.Current()->DisplayName(), QStringLiteral("B"));
}

QTEST_GUILESS_MAIN(TestFontProperty)
#include "tst_fontproperty.moc"
