/*
 * Checks the catalogue that FontconfigFontList builds against fontconfig's own listing.
 * fontconfigNames asks the library directly, and RealNames flattens a TFontPropertyList so that
 * the two can be compared. The tests read the fonts of the running configuration, which must hold
 * more than 20 families and the specially named ones looked up below.
 */
#include "FcOwned.h"
#include "Tovi.FontList.Fontconfig.h"

#include <QSet>
#include <QtTest>

#include <fontconfig/fontconfig.h>

using namespace Tovi;

namespace {

// What fontconfig itself lists, face by face: the first family name of
// every face it can name, without the pseudo families.
QSet<QString> fontconfigNames()
{
    QSet<QString> names;
    const Tovi::FcPatternPtr pattern(FcPatternCreate());
    // The variadic arguments end at a null char pointer. File and index are asked for so that the
    // faces of one family stay separate results.
    const Tovi::FcObjectSetPtr objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, static_cast<char *>(nullptr)));
    const Tovi::FcFontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int k = 0; set && k < set->nfont; ++k) {
        // This will point into the pattern, which set owns, so the name is copied into a QString
        // and not freed.
        FcChar8 *family = nullptr;
        if (FcPatternGetString(set->fonts[k], FC_FAMILY, 0, &family) != FcResultMatch || !family)
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(family));
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('@'))
            && !name.startsWith(QLatin1Char('$')))
            names.insert(name);
    }
    return names;
}

QStringList RealNames(const TFontPropertyList &list)
{
    QStringList names;
    for (int k = 0; k < list.Count(); ++k)
        names << list.GetItem(k)->RealName();
    return names;
}

} // namespace

class TestHostileCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatFontconfigLists();
    void keepsFamiliesApartThatDifferOnlyInCase_data();
    void keepsFamiliesApartThatDifferOnlyInCase();
    void manyStylesMakeOneFamily();
};

void TestHostileCatalogue::keepsWhatFontconfigLists()
{
    TFontPropertyList list;
    FontconfigFontList(QStringLiteral("en")).GetFontList(list);
    const QStringList names = RealNames(list);
    // Equal sizes mean that no name is listed twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    const QSet<QString> want = fontconfigNames();
    // Two empty sets would be equal as well, so a missing font setup has to fail here.
    QVERIFY(want.size() > 20);
    QCOMPARE(QSet<QString>(names.begin(), names.end()), want);
    for (int k = 0; k < list.Count(); ++k)
        QVERIFY(!list.GetItem(k)->DisplayName().isEmpty());
}

void TestHostileCatalogue::keepsFamiliesApartThatDifferOnlyInCase_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("case only") << QStringList {QStringLiteral("Case Collide"),
                                               QStringLiteral("CASE COLLIDE"),
                                               QStringLiteral("case collide")};
    // Full case folding turns ß into ss, so both names fold to "strasse sans"; simple lower-casing
    // would keep them apart.
    QTest::newRow("full case folding")
        << QStringList {QStringLiteral(u"Straße Sans"), QStringLiteral("STRASSE SANS")};
}

void TestHostileCatalogue::keepsFamiliesApartThatDifferOnlyInCase()
{
    QFETCH(QStringList, names);
    TFontPropertyList list;
    FontconfigFontList(QStringLiteral("en")).GetFontList(list);
    const QStringList got = RealNames(list);
    // A count of 0 means the name is missing or was merged into another, 2 or more that it was
    // listed repeatedly.
    for (const QString &name : names)
        QVERIFY2(got.count(name) == 1, qPrintable(name));
}

void TestHostileCatalogue::manyStylesMakeOneFamily()
{
    TFontPropertyList list;
    FontconfigFontList(QStringLiteral("en")).GetFontList(list);
    // RealNames keeps duplicates, so a family split up by style would count more than 1.
    QCOMPARE(RealNames(list).count(QStringLiteral("Fifty Styles")), 1);
}

QTEST_GUILESS_MAIN(TestHostileCatalogue)
#include "tst_hostilecatalogue.moc"
