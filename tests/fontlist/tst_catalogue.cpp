// The catalogue over the private fixture configuration, its factory edge cases,
// and the Windows record rules that feed the same model. Over 400 lines because
// both halves check one model against the same names and order.
#include "Faces.h"
#include "PlatformLocale.h"
#include "Tovi.FontList.Fontconfig.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "WinProperties.h"
#include "WinRecord.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace Tovi;

namespace {

// The catalogue entry as the tests compare it: plain values, so an expected table can be written
// out literally and printed when it does not match.
struct Row
{
    QString display;
    QString real;
    bool mono;
    bool ja;
    // Names compare exactly, case included, so "Case Sans" and "case Sans" are different rows even
    // though the catalogue's sort treats them as equal.
    bool operator==(const Row &o) const
    {
        return display == o.display && real == o.real && mono == o.mono && ja == o.ja;
    }
};

// One line per row for failure messages, flags as 0 or 1: "Glyphtest Gothic|Glyphtest Gothic|1|1".
// Both names go in through a single arg() call, so a "%2" inside a display name is not replaced by
// the real name.
QString Describe(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.display, r.real).arg(r.mono).arg(r.ja);
    return out.join(QLatin1Char('\n'));
}

// Keeps the list's own order, so comparing the result with an expected table checks the sorting as
// well as the contents.
QList<Row> Rows(const TFontPropertyList &list)
{
    QList<Row> rows;
    for (int k = 0; k < list.Count(); ++k) {
        const TFontProperty *p = list.GetItem(k);
        rows.append({p->DisplayName(), p->RealName(), p->IsMonoSpace(), p->IsJapanese()});
    }
    return rows;
}

// 9 characters plus 8 times 33 make 273, far more than the 64 units that a Windows record holds
// for a full name; the fixture must carry it through uncut.
const QString kLong = QStringLiteral("Glyphtest")
    + QStringLiteral(" Extraordinarily Long Family Name").repeated(8);
// Display name expected for "Glyphtest Gothic" when the language is Japanese; the real name stays
// the Latin one.
const QString kGothicJa = QStringLiteral(u"グリフテストゴシック");
// A family without an English name: Chinese first in the font, then Japanese.
const QString kNoEnglishZh = QStringLiteral(u"字形測試宋體");
// Shown under Japanese only. The real name remains kNoEnglishZh in every language, since that is
// the name the font lists first.
const QString kNoEnglishJa = QStringLiteral(u"グリフテスト宋朝");

// The table is written in the catalogue's sort order, which ignores case by folding to capitals:
// "_Underscore Sans" comes after "Version" because "_" (0x5F) lies above "V" (0x56), though below
// "v" (0x76). A new fixture font has to be entered at its sorted place, not at the end.
QList<Row> expectedRows(bool japanese)
{
    QList<Row> rows = {
        // "Case Sans" and "case Sans" compare equal; their order is checked apart.
        {QStringLiteral("Case Sans"), QStringLiteral("Case Sans"), false, false},
        {QStringLiteral("case Sans"), QStringLiteral("case Sans"), false, false},
        {QStringLiteral("Glyph@test $ign"), QStringLiteral("Glyph@test $ign"), false, false},
        {QStringLiteral("Glyphtest BravuraText"), QStringLiteral("Glyphtest BravuraText"), false,
         false},
        {QStringLiteral("Glyphtest Display Italic"), QStringLiteral("Glyphtest Display Italic"),
         false, false},
        {kLong, kLong, false, false},
        {QStringLiteral("Glyphtest Gothic"), QStringLiteral("Glyphtest Gothic"), true, true},
        {QStringLiteral("Glyphtest ITC Script"), QStringLiteral("Glyphtest ITC Script"), false,
         false},
        {QStringLiteral("Glyphtest Mincho"), QStringLiteral("Glyphtest Mincho"), false, true},
        {QStringLiteral("Glyphtest Mono"), QStringLiteral("Glyphtest Mono"), true, false},
        {QStringLiteral("Glyphtest Narrow F"), QStringLiteral("Glyphtest Narrow F"), false, false},
        {QStringLiteral("Glyphtest Sans"), QStringLiteral("Glyphtest Sans"), false, false},
        {QStringLiteral("Glyphtest Script"), QStringLiteral("Glyphtest Script"), false, false},
        {QStringLiteral("Glyphtest Switch"), QStringLiteral("Glyphtest Switch"), false, false},
        {QStringLiteral("Twin Sans"), QStringLiteral("Twin Sans"), false, false},
        {QStringLiteral("Version"), QStringLiteral("Version"), false, false},
        {QStringLiteral("_Underscore Sans"), QStringLiteral("_Underscore Sans"), false, false},
        {QStringLiteral(u"Ébène Sans"), QStringLiteral(u"Ébène Sans"), false, false},
    };
    // Index 6, counted from 0, is the "Glyphtest Gothic" row. A row added above it in the table
    // shifts that index, and the number here has to follow.
    if (japanese) {
        // The Japanese names sort by their code units, after every Latin name.
        const Row gothic = rows.takeAt(6);
        // The Gothic name goes before the other one because they first differ at "ゴ" (U+30B4)
        // against "宋" (U+5B8B).
        rows.append({kGothicJa, gothic.real, true, true});
        rows.append({kNoEnglishJa, kNoEnglishZh, false, false});
    } else {
        // With no English name to show, other languages fall back to the font's first name, which
        // sorts last because its first character lies above "É".
        rows.append({kNoEnglishZh, kNoEnglishZh, false, false});
    }
    return rows;
}

// The two names equal under the folding may stand in either order.
QList<Row> caseOrderFree(QList<Row> rows)
{
    // Looks at the first two rows alone, where the sort puts this pair. If the lower-case name
    // leads, the two are swapped to match the order in expectedRows(); any other misplacement
    // still fails the comparison.
    if (rows.size() > 1 && rows[0].display == QStringLiteral("case Sans"))
        rows.swapItemsAt(0, 1);
    return rows;
}

std::u16string U16(const QString &s) { return s.toStdU16String(); }

// Fills a record the way Windows would report one. The defaults describe a font that the rules
// keep, neither monospaced nor Japanese, so a test names just the values it is about. No
// terminator is written, which lets a name fill its whole field.
WinFontRecord Record(const QString &face, const QString &full, const QString &script = {},
                     std::uint32_t type = 4, std::uint8_t pitch = 0, std::uint8_t charSet = 0)
{
    WinFontRecord r;
    r.FontType = type;
    r.PitchAndFamily = pitch;
    r.CharSet = charSet;
    // Lengths count UTF-16 units, and anything beyond the field is cut: a script of 33 units loses
    // its last one. winRecordFullLengthFields() depends on that cut.
    std::copy_n(reinterpret_cast<const char16_t *>(face.utf16()),
                std::min<qsizetype>(face.size(), 32), r.FaceName);
    std::copy_n(reinterpret_cast<const char16_t *>(full.utf16()),
                std::min<qsizetype>(full.size(), 64), r.FullName);
    std::copy_n(reinterpret_cast<const char16_t *>(script.utf16()),
                std::min<qsizetype>(script.size(), 32), r.Script);
    return r;
}

} // namespace

// Several tests share state that belongs to the whole process: the registered platform services,
// the global FontList and the FontFaces table. A test that depends on one of these sets it up
// itself before use, and those that call initializeFontList() end with finalizeFontList(), so that
// the next one does not start from a leftover catalogue.
class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureCatalogue_data();
    void fixtureCatalogue();
    void toStringShowsBothNamesUnderJapanese();
    void sharedFamilyTakesRegularFaceFlags();
    void catalogueFollowsUserLanguage();
    void realNamesAreFamiliesQtTakes();
    void noFactoryLeavesCatalogueEmpty();
    void factoryWithoutListLeavesCatalogueEmpty();
    void catalogueItemsOutOfRange();
    void nullFontSetAddsNothing();
    void catalogueRecordsEachFamilysFaces();
    void faceTableKeepsEachFaceOnce_data();
    void faceTableKeepsEachFaceOnce();

    void winRecordRules_data();
    void winRecordRules();
    void winRecordFullLengthFields();
    void winRecordFirstReportWins();
    void winFamiliesSortLikeTheCatalogue();
    void winFamiliesBecomeProperties();
};

// German has no names of its own in the fixtures, so it must give the same table as English; this
// covers the fallback for a language the fonts do not know.
void TestCatalogue::fixtureCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("english") << "en" << false;
    QTest::newRow("german, no localised names") << "de" << false;
    QTest::newRow("japanese") << "ja" << true;
}

// Asks the Fontconfig list directly, bypassing the service registry and the global FontList, so a
// failure here points to the listing, naming or sorting itself.
void TestCatalogue::fixtureCatalogue()
{
    QFETCH(QString, language);
    QFETCH(bool, japanese);
    TFontPropertyList list;
    FontconfigFontList(language).GetFontList(list);
    const QList<Row> got = caseOrderFree(Rows(list));
    const QList<Row> want = expectedRows(japanese);
    // The whole of both tables is printed on failure, because one wrong name or one shifted row is
    // hard to place from a bare "not equal".
    QVERIFY2(got == want,
             qPrintable(QStringLiteral("got:\n%1\nwant:\n%2").arg(Describe(got), Describe(want))));
    for (int k = 0; k < list.Count(); ++k) {
        // The two labels stay in English for the Japanese row as well; the language changes the
        // family names, not these texts.
        QCOMPARE(list.GetItem(k)->MonospaceStr(), QStringLiteral("Monospace"));
        QCOMPARE(list.GetItem(k)->JapaneseStr(), QStringLiteral("Japanese available"));
        // A leading "@" or "$" keeps a family out of the catalogue. "Glyph@test $ign" has both
        // signs further in and must remain, as expectedRows() demands.
        QVERIFY(!list.GetItem(k)->DisplayName().startsWith(QLatin1Char('@')));
        QVERIFY(!list.GetItem(k)->DisplayName().startsWith(QLatin1Char('$')));
    }
}

void TestCatalogue::toStringShowsBothNamesUnderJapanese()
{
    TFontPropertyList list;
    FontconfigFontList(QStringLiteral("ja")).GetFontList(list);
    // The search text is the real name: under Japanese this entry displays kGothicJa, so a lookup
    // by display name alone would not find it.
    const int k = list.IndexOf(QStringLiteral("Glyphtest Gothic"));
    QVERIFY(k >= 0);
    QCOMPARE(list.GetItem(k)->ToString(),
             kGothicJa + QStringLiteral(" / Glyphtest Gothic  ( Monospace, Japanese available )"));
}

// When several files make up one family, the catalogue has a single entry, and its monospace flag
// must come from the regular face rather than from whichever face is listed last or has the flag
// set.
void TestCatalogue::sharedFamilyTakesRegularFaceFlags()
{
    // "Twin Sans" comes from two files; only its bold face is monospaced.
    const FcFontSetPtr set = listFontconfigPatterns();
    // Counts the fixture's faces first. With just the regular file installed the flag check below
    // would pass without testing anything.
    int faces = 0;
    for (int k = 0; k < set->nfont; ++k) {
        FcChar8 *family = nullptr;
        // Reads the first family name of each pattern. The string belongs to the pattern, so it is
        // not freed here, and it is looked at only after a match has set it.
        if (FcPatternGetString(set->fonts[k], FC_FAMILY, 0, &family) == FcResultMatch
            && QString::fromUtf8(reinterpret_cast<const char *>(family))
                == QStringLiteral("Twin Sans"))
            ++faces;
    }
    QCOMPARE(faces, 2);
    TFontPropertyList list;
    // The set is lent to the function, and the smart pointer above keeps it alive for the rest of
    // the test.
    addFontconfigFamilies(set.get(), QStringLiteral("en"), list);
    const int k = list.IndexOf(QStringLiteral("Twin Sans"));
    QVERIFY(k >= 0);
    QVERIFY(!list.GetItem(k)->IsMonoSpace());
    QCOMPARE(list.IndexOf(QStringLiteral("Glyphtest Sans")) >= 0, true);
}

void TestCatalogue::catalogueFollowsUserLanguage()
{
    // Run in several environments (see CMake); the real names never change.
    PlatformServices::Current().removePlatformService(QString::fromLatin1(IFontListFactory::IID));
    // Registration has to come before initializeFontList(): without a factory at that moment the
    // catalogue is created but stays empty, as noFactoryLeavesCatalogueEmpty() shows.
    registerFontListFactory();
    initializeFontList();
    QVERIFY(FontList);
    const bool japanese = userLanguage() == QStringLiteral("ja");
    // The environment states which language the run is meant to have, with "en" when it says
    // nothing. Without this check a run whose locale did not take effect would compare against the
    // wrong table and still pass.
    QCOMPARE(qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE", QStringLiteral("en")),
             userLanguage());
    QList<Row> rows;
    for (int k = 0; k < FontList->Count(); ++k) {
        const TFontProperty *p = FontList->Items(k);
        rows.append({p->DisplayName(), p->RealName(), p->IsMonoSpace(), p->IsJapanese()});
    }
    QVERIFY2(caseOrderFree(rows) == expectedRows(japanese), qPrintable(Describe(rows)));
    // Both names show only where the interface language gives another one.
    const TFontProperty *gothic = nullptr;
    // The search goes by real name, which is the same in each language. The pointer found leads
    // into the catalogue, so it is used before finalizeFontList() and not after.
    for (int k = 0; k < FontList->Count(); ++k) {
        if (FontList->Items(k)->RealName() == QStringLiteral("Glyphtest Gothic"))
            gothic = FontList->Items(k);
    }
    QVERIFY(gothic);
    QCOMPARE(gothic->ToString(),
             (japanese ? kGothicJa + QStringLiteral(" / ") : QString())
                 + QStringLiteral("Glyphtest Gothic  ( Monospace, Japanese available )"));
    // The enumerator starts before the first item, so MoveNext() comes ahead of each Current(). It
    // must hand out the same pointers as Items(), in the same order.
    auto e = FontList->GetEnumerator();
    int walked = 0;
    while (e->MoveNext())
        QCOMPARE(e->Current(), FontList->Items(walked++));
    // The loop alone would also pass if the enumerator stopped early; the count shows that it
    // reached the end.
    QCOMPARE(walked, FontList->Count());
    finalizeFontList();
    QVERIFY(!FontList);
}

void TestCatalogue::realNamesAreFamiliesQtTakes()
{
    // Qt names families in the environment's language and keeps the other
    // names as aliases: each real name must still reach its own font.
    TFontPropertyList list;
    FontconfigFontList(userLanguage()).GetFontList(list);
    // Maps the family Qt ended up with, case folded, to the real name that was asked for, so that
    // two names landing on one font can be noticed.
    QHash<QString, QString> reached;
    for (int k = 0; k < list.Count(); ++k) {
        const QString real = list.GetItem(k)->RealName();
        QVERIFY2(QFontDatabase::hasFamily(real), qPrintable(real));
        QFont font(real);
        // Keeps Qt from bringing in other fonts for missing characters, since the test is about
        // the one font that the name reaches.
        font.setStyleStrategy(QFont::NoFontMerging);
        // Qt matches families ignoring case, so such twins share one font.
        const QString family = QFontInfo(font).family();
        const QString key = family.toCaseFolded();
        // Two real names may share a font when they differ in case alone: "Case Sans" and "case
        // Sans" both give the key "case sans" and pass. Two unrelated names with one key mean that
        // at least one of them was answered with some other font.
        QVERIFY2(
            !reached.contains(key) || reached[key].compare(real, Qt::CaseInsensitive) == 0,
            qPrintable(QStringLiteral("%1 and %2 both reach %3").arg(real, reached[key], family)));
        reached.insert(key, real);
    }
}

// Without a factory there is still a catalogue object, just an empty one, so callers can ask for
// its count, an item or an enumerator without testing FontList first.
void TestCatalogue::noFactoryLeavesCatalogueEmpty()
{
    PlatformServices::Current().removePlatformService(QString::fromLatin1(IFontListFactory::IID));
    initializeFontList();
    QCOMPARE(FontList->Count(), 0);
    QVERIFY(!FontList->Items(0));
    auto e = FontList->GetEnumerator();
    QVERIFY(!e->MoveNext());
    finalizeFontList();
}

// A factory that is present but returns no list must lead to the same empty catalogue as having no
// factory at all.
void TestCatalogue::factoryWithoutListLeavesCatalogueEmpty()
{
    class NullFactory : public TFontListFactory
    {
    public:
        std::shared_ptr<IFontList> CreateFontList() override { return nullptr; }
    };
    const QString iid = QString::fromLatin1(IFontListFactory::IID);
    // Takes out whatever an earlier test registered under this identifier, so that NullFactory is
    // the one asked.
    PlatformServices::Current().removePlatformService(iid);
    PlatformServices::Current().addPlatformService(iid, std::make_shared<NullFactory>());
    initializeFontList();
    QCOMPARE(FontList->Count(), 0);
    finalizeFontList();
    // The services outlive the test, so NullFactory is withdrawn again rather than left for later
    // tests to find.
    PlatformServices::Current().removePlatformService(iid);
}

void TestCatalogue::catalogueItemsOutOfRange()
{
    PlatformServices::Current().removePlatformService(QString::fromLatin1(IFontListFactory::IID));
    registerFontListFactory();
    initializeFontList();
    // The last check below needs at least one entry: with none, Count() - 1 would be -1, the very
    // index that must give null.
    QVERIFY(FontList->Count() > 0);
    QVERIFY(!FontList->Items(-1));
    QVERIFY(!FontList->Items(FontList->Count()));
    QVERIFY(FontList->Items(FontList->Count() - 1));
    finalizeFontList();
}

// A null set, as when there is no listing to read, must leave the list empty instead of being
// dereferenced.
void TestCatalogue::nullFontSetAddsNothing()
{
    TFontPropertyList list;
    addFontconfigFamilies(nullptr, QStringLiteral("en"), list);
    QCOMPARE(list.Count(), 0);
}

void TestCatalogue::catalogueRecordsEachFamilysFaces()
{
    TFontPropertyList list;
    FontconfigFontList(userLanguage()).GetFontList(list);
    const FontFaces &table = FontFaces::Instance();
    // Listing the families fills the face table as a side effect, one table entry for each
    // catalogue entry; the two counts drift apart if either side merges or drops a family that the
    // other keeps.
    QCOMPARE(table.Count(), list.Count());
    for (int k = 0; k < list.Count(); ++k) {
        const QString real = list.GetItem(k)->RealName();
        const QList<FaceFile> faces = table.Faces(real);
        QVERIFY2(!faces.isEmpty(), qPrintable(real));
        for (const FaceFile &face : faces)
            QVERIFY2(QFile::exists(face.File), qPrintable(face.File));
    }
    // A family from several files keeps each of them once, in listing order
    // or not, and one from two files with different spacing keeps both.
    QStringList sans;
    for (const FaceFile &face : table.Faces(QStringLiteral("Glyphtest Sans")))
        sans << QFileInfo(face.File).fileName();
    sans.sort();
    QCOMPARE(sans,
             QStringList({QStringLiteral("GlyphtestSans-Bold.ttf"),
                          QStringLiteral("GlyphtestSans-BoldItalic.ttf"),
                          QStringLiteral("GlyphtestSans-Italic.ttf"),
                          QStringLiteral("GlyphtestSans-Regular.ttf")}));
    // The catalogue shows "Twin Sans" once with the regular face's flag, yet the table must still
    // know both files.
    QCOMPARE(table.Faces(QStringLiteral("Twin Sans")).size(), 2);
    QVERIFY(table.Faces(QStringLiteral("No Such Family")).isEmpty());
}

void TestCatalogue::faceTableKeepsEachFaceOnce_data()
{
    // Each row adds one batch of faces to "A", then one to "B", then its
    // second batch to "A" again; "/" splits a face's path from its index.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one batch") << QStringList {QStringLiteral("/a.ttf/0"),
                                               QStringLiteral("/b.ttf/0")}
                               << QStringList {}
                               << QStringList {QStringLiteral("/a.ttf/0"),
                                               QStringLiteral("/b.ttf/0")};
    // A collection file holds several fonts, so path and index together identify a face:
    // "/a.ttc/0" and "/a.ttc/1" both stay, and only the second "/a.ttc/0" goes.
    QTest::newRow("repeats in a batch")
        << QStringList {QStringLiteral("/a.ttc/0"), QStringLiteral("/a.ttc/1"),
                        QStringLiteral("/a.ttc/0")}
        << QStringList {} << QStringList {QStringLiteral("/a.ttc/0"), QStringLiteral("/a.ttc/1")};
    // "/0" splits into an empty path and index 0, which stands for a face without a file; such
    // faces are left out in either batch.
    QTest::newRow("faces without a file")
        << QStringList {QStringLiteral("/0"), QStringLiteral("/a.ttf/0")}
        << QStringList {QStringLiteral("/3")} << QStringList {QStringLiteral("/a.ttf/0")};
    // The second batch is checked against the first: "/b.ttf/0" is already there and is dropped,
    // while "/a.ttf/1" has a new index and is added at the end, in order of arrival.
    QTest::newRow("a later batch after another family")
        << QStringList {QStringLiteral("/a.ttf/0"), QStringLiteral("/b.ttf/0")}
        << QStringList {QStringLiteral("/b.ttf/0"), QStringLiteral("/c.ttf/0"),
                        QStringLiteral("/a.ttf/1")}
        << QStringList {QStringLiteral("/a.ttf/0"), QStringLiteral("/b.ttf/0"),
                        QStringLiteral("/c.ttf/0"), QStringLiteral("/a.ttf/1")};
    QTest::newRow("only a later batch")
        << QStringList {} << QStringList {QStringLiteral("/c.ttf/2")}
        << QStringList {QStringLiteral("/c.ttf/2")};
    QTest::newRow("non-ASCII path") << QStringList {u"/フォント/Ébène.otf/0"_qs} << QStringList {}
                                    << QStringList {u"/フォント/Ébène.otf/0"_qs};
    // Nothing but a face without a file arrives for "A", so the family must not appear in the
    // table at all, not even with an empty list.
    QTest::newRow("nothing") << QStringList {} << QStringList {QStringLiteral("/0")}
                             << QStringList {};
}

void TestCatalogue::faceTableKeepsEachFaceOnce()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, expected);
    const auto add = [](const QString &family, const QStringList &faces) {
        std::vector<QByteArray> paths;
        std::vector<FaceRef> refs;
        // Room is reserved for all paths beforehand, because each ref is built from an element of
        // this vector; a reallocation half way would move the elements that earlier refs came
        // from.
        paths.reserve(size_t(faces.size()));
        for (const QString &face : faces) {
            // The last slash is the separator, as the path has slashes of its own: "/a.ttf/0"
            // gives "/a.ttf" and 0.
            const qsizetype slash = face.lastIndexOf(QLatin1Char('/'));
            paths.push_back(face.left(slash).toUtf8());
            refs.push_back({paths.back(), face.mid(slash + 1).toInt()});
        }
        FontFaces::Instance().Add(family, refs);
    };
    FontFaces &table = FontFaces::Instance();
    // The table is shared by the whole process and may still hold the families of earlier tests,
    // which would upset the counts below.
    table.Clear();
    add(QStringLiteral("A"), first);
    // "B" comes between the two batches of "A", so the second batch has to find its family again.
    // It also shares "/b.ttf/0" with some rows of "A", which shows that repeats are judged within
    // a family and not across the table.
    add(QStringLiteral("B"), {QStringLiteral("/b.ttf/0"), QStringLiteral("/z.ttf/5")});
    add(QStringLiteral("A"), second);
    QStringList got;
    for (const FaceFile &face : table.Faces(QStringLiteral("A")))
        got << QStringLiteral("%1/%2").arg(face.File).arg(face.Index);
    QCOMPARE(got, expected);
    QCOMPARE(table.Faces(QStringLiteral("B")),
             QList<FaceFile>({{QStringLiteral("/b.ttf"), 0}, {QStringLiteral("/z.ttf"), 5}}));
    // "B" accounts for one family, and "A" counts only if at least one of its faces had a file.
    QCOMPARE(table.Count(), expected.isEmpty() ? 1 : 2);
    table.Clear();
    QCOMPARE(table.Count(), 0);
    QVERIFY(table.Faces(QStringLiteral("B")).isEmpty());
}

void TestCatalogue::winRecordRules_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("script");
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("pitch");
    QTest::addColumn<uint>("charSet");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<bool>("ja");

    QTest::newRow("truetype") << "Arial"
                              << "Western" << 4u << 2u << 0u << true << false << false;
    // Type 1 is the one left out; the rows for 0, 2, 3, 4 and 5 show that the others stay.
    QTest::newRow("raster skipped") << "System"
                                    << "Western" << 1u << 0u << 0u << false << false << false;
    // Being Japanese, by script and by character set, does not save a font of type 1.
    QTest::newRow("raster japanese skipped")
        << "Sys J" << QStringLiteral(u"日本語") << 1u << 1u << 128u << false << false << false;
    QTest::newRow("type 0 kept") << "Zero"
                                 << "" << 0u << 0u << 0u << true << false << false;
    QTest::newRow("type 2 kept") << "Two"
                                 << "" << 2u << 0u << 0u << true << false << false;
    // 3 and 5 contain the bit of 1 and are still kept, so the type is compared as a whole value
    // and not tested as a bit mask.
    QTest::newRow("type 3 kept") << "Three"
                                 << "" << 3u << 0u << 0u << true << false << false;
    QTest::newRow("type 5 kept") << "Five"
                                 << "" << 5u << 0u << 0u << true << false << false;
    QTest::newRow("vertical skipped") << "@MS Gothic"
                                      << "Japanese" << 4u << 1u << 128u << false << false << false;
    QTest::newRow("dollar skipped") << "$Hidden"
                                    << "" << 4u << 0u << 0u << false << false << false;
    QTest::newRow("at elsewhere kept") << "A@B$C"
                                       << "" << 4u << 0u << 0u << true << false << false;
    // The look at the first character has to cope with a name that has none.
    QTest::newRow("empty face kept") << ""
                                     << "" << 4u << 0u << 0u << true << false << false;
    // Only the lowest bit of the pitch decides: 0x31 has it set and is monospaced, while 0x32 in a
    // later row has the same upper digits without it and is not.
    QTest::newRow("fixed pitch bit") << "Courier"
                                     << "" << 4u << 0x31u << 0u << true << true << false;
    QTest::newRow("variable pitch") << "Var"
                                    << "" << 4u << 0x32u << 0u << true << false << false;
    QTest::newRow("japanese script")
        << "MS Mincho" << QStringLiteral(u"日本語") << 4u << 1u << 128u << true << true << true;
    // "日本" may stand anywhere in the script name, and it is enough by itself: the character set
    // here is 0.
    QTest::newRow("nihon inside") << "X" << QStringLiteral(u"Script 日本 x") << 4u << 0u << 0u
                                  << true << false << true;
    QTest::newRow("only one of the two")
        << "Y" << QStringLiteral(u"日語") << 4u << 0u << 0u << true << false << false;
    // The English word in the script name does not count. With character set 0 nothing else marks
    // the font as Japanese.
    QTest::newRow("english name, other set")
        << "Z"
        << "Japanese" << 4u << 0u << 0u << true << false << false;
    // An English Windows names the Japanese set "Japanese": the set decides.
    QTest::newRow("english name, shift-jis")
        << "MS Gothic"
        << "Japanese" << 4u << 1u << 128u << true << true << true;
    // The reverse case: character set 128 is enough with no script name at all.
    QTest::newRow("shift-jis, empty script") << "W"
                                             << "" << 4u << 0u << 128u << true << false << true;
    QTest::newRow("chinese big5 set")
        << "MingLiU"
        << "Chinese Big5" << 4u << 0u << 136u << true << false << false;
}

void TestCatalogue::winRecordRules()
{
    QFETCH(QString, face);
    QFETCH(QString, script);
    QFETCH(uint, type);
    QFETCH(uint, pitch);
    QFETCH(uint, charSet);
    QFETCH(bool, kept);
    QFETCH(bool, mono);
    QFETCH(bool, ja);
    // The full name differs from the face name in each row, so a mix-up of the two fields would
    // show below.
    const auto family = winFontFamilyFromRecord(Record(face, face + QStringLiteral(" Full"), script,
                                                       type, static_cast<std::uint8_t>(pitch),
                                                       static_cast<std::uint8_t>(charSet)));
    QCOMPARE(family.has_value(), kept);
    // A record that was left out has no family to look into; the "mono" and "ja" values of such
    // rows are not used.
    if (!family)
        return;
    QCOMPARE(QString::fromStdU16String(family->FaceName), face);
    QCOMPARE(QString::fromStdU16String(family->FullName), face + QStringLiteral(" Full"));
    QCOMPARE(family->IsMonoSpace, mono);
    QCOMPARE(family->IsJapanese, ja);
}

void TestCatalogue::winRecordFullLengthFields()
{
    // 31 letters and a "!" fill the 32 units exactly, leaving no room for a terminating zero. The
    // different last character shows that the final unit is read too.
    const QString face32 = QStringLiteral("F").repeated(31) + QStringLiteral("!");
    const QString full64 = QStringLiteral("G").repeated(63) + QStringLiteral("?");
    // 30 letters and "日本" make 32 units, so the match lies right at the end of the field.
    const QString script32 = QStringLiteral("s").repeated(30) + QStringLiteral(u"日本");
    WinFontRecord r = Record(face32, full64, script32);
    const auto family = winFontFamilyFromRecord(r);
    QVERIFY(family);
    QCOMPARE(QString::fromStdU16String(family->FaceName), face32);
    QCOMPARE(QString::fromStdU16String(family->FullName), full64);
    QVERIFY(family->IsJapanese);
    // The field ends at its first zero, whatever follows it; the next check has no zero within its
    // 3 units, and there the length ends it.
    QVERIFY(winFixedString(u"ab\0cd", 5) == u"ab");
    QVERIFY(winFixedString(u"abcd", 3) == u"abc");
    // "日本" cut in half by the field's end is not found.
    const QString cut = QStringLiteral("s").repeated(31) + QStringLiteral(u"日");
    // 31 letters, "日" and "本" are 33 units, and Record() keeps 32, so "本" is lost. The character
    // set is 0, which leaves no other ground for calling the font Japanese.
    QVERIFY(!winFontFamilyFromRecord(
                 Record(QStringLiteral("Cut"), QStringLiteral("Cut"), cut + QStringLiteral(u"本")))
                 ->IsJapanese);
}

void TestCatalogue::winRecordFirstReportWins()
{
    // One family, reported per character set: the first report's names and
    // pitch stay, and a later Japanese report still makes it Japanese.
    WinFontFamilies families;
    families.Add(Record(QStringLiteral("MS Gothic"), QStringLiteral("MS Gothic"),
                        QStringLiteral("Western"), 4, 0, 0));
    // Matched with the first report by full name, although the face name differs. Its face name
    // and fixed pitch are ignored, while character set 128 turns the Japanese flag on.
    families.Add(Record(QStringLiteral("MS Gothic2"), QStringLiteral("MS Gothic"),
                        QStringLiteral("Japanese"), 4, 1, 128));
    families.Add(Record(QStringLiteral("MS Gothic"), QStringLiteral("MS Gothic"),
                        QStringLiteral("Cyrillic"), 4, 1, 204));
    families.Add(Record(QStringLiteral("@MS Gothic"), QStringLiteral("@MS Gothic"),
                        QStringLiteral("Japanese"), 4, 1, 128));
    // Type 1 is left out here as in the single-record rules, so neither this report nor the "@"
    // one before it adds a family.
    families.Add(Record(QStringLiteral("Terminal"), QStringLiteral("Terminal"), {}, 1));
    // Japanese first, then not: the flag stays.
    families.Add(Record(QStringLiteral("Meiryo"), QStringLiteral("Meiryo"),
                        QStringLiteral(u"日本語"), 4, 2, 128));
    families.Add(Record(QStringLiteral("Meiryo"), QStringLiteral("Meiryo"),
                        QStringLiteral("Western"), 4, 2, 0));
    // Full names decide, case included.
    families.Add(Record(QStringLiteral("meiryo"), QStringLiteral("meiryo"),
                        QStringLiteral("Western"), 4, 2, 0));
    const std::vector<WinFontFamily> &got = families.Families();
    // Eight reports come down to three families, kept in order of first arrival until Sort() is
    // called.
    QCOMPARE(got.size(), std::size_t(3));
    QVERIFY(got[0].FaceName == u"MS Gothic");
    QVERIFY(got[0].FullName == u"MS Gothic");
    QVERIFY(!got[0].IsMonoSpace);
    QVERIFY(got[0].IsJapanese);
    QVERIFY(got[1].FaceName == u"Meiryo");
    QVERIFY(got[1].IsJapanese);
    QVERIFY(got[2].FaceName == u"meiryo");
    QVERIFY(!got[2].IsJapanese);

    // After sorting, the index still finds every family.
    families.Sort();
    // Sorting moves the entries, so a lookup by old position would miss. This report must reach
    // the existing "meiryo", the one family not yet Japanese, instead of flagging a neighbour or
    // adding a fourth entry.
    families.Add(Record(QStringLiteral("meiryo"), QStringLiteral("meiryo"),
                        QStringLiteral("Japanese"), 4, 2, 128));
    const std::vector<WinFontFamily> taken = families.takeFamilies();
    QCOMPARE(taken.size(), std::size_t(3));
    for (const WinFontFamily &f : taken)
        QVERIFY(f.IsJapanese);
    // Taking the families moves them out and leaves the collection empty.
    QVERIFY(families.Families().empty());
}

// Both models get the same names in the same mixed order and are sorted separately; their orders
// must agree, because the Windows families end up in the same kind of list as the Fontconfig ones.
void TestCatalogue::winFamiliesSortLikeTheCatalogue()
{
    const QStringList names = {
        QStringLiteral("_abc"),  QStringLiteral("Arial Black"), QStringLiteral("ABD"),
        QStringLiteral("Arial"), QStringLiteral("abc"),         QStringLiteral(u"É"),
        QStringLiteral("zeta"),  QStringLiteral(u"ゴシック"),   QStringLiteral("[x]")};
    WinFontFamilies families;
    TFontPropertyList list;
    for (const QString &name : names) {
        families.Add(Record(name, name));
        list.Add(std::make_unique<TFontProperty>(name, name, false, false, QString(), QString()));
    }
    families.Sort();
    list.Sort();
    QStringList winOrder;
    for (const WinFontFamily &f : families.Families())
        winOrder << QString::fromStdU16String(f.FaceName);
    QStringList catalogueOrder;
    for (int k = 0; k < list.Count(); ++k)
        catalogueOrder << list.GetItem(k)->DisplayName();
    QCOMPARE(winOrder, catalogueOrder);
    // "abc" before "ABD" shows that case is ignored. It also comes before "[x]", which needs
    // folding to capitals: "[" (0x5B) lies above "A" but below "a", so folding to small letters
    // would put "[x]" first.
    QCOMPARE(winOrder.first(), QStringLiteral("abc"));
    QCOMPARE(winOrder.last(), QStringLiteral(u"ゴシック"));
}

void TestCatalogue::winFamiliesBecomeProperties()
{
    // 63 letters and one Japanese character give 64 units, the longest full name a record can
    // carry.
    const QString longName = QStringLiteral("G").repeated(63) + QStringLiteral(u"本");
    // The third entry repeats the full name of the first. It must be dropped, and the first
    // entry's face name and flags must stay, although its own differ.
    const std::vector<WinFontFamily> families = {
        {U16(QStringLiteral(u"ＭＳ ゴシック")), U16(QStringLiteral("MS Gothic")), true, true},
        {U16(QStringLiteral("Arial")), U16(longName), false, false},
        {U16(QStringLiteral("Again")), U16(QStringLiteral("MS Gothic")), false, false},
    };
    TFontPropertyList list;
    addWinFontFamilies(families, list);
    QCOMPARE(list.Count(), 2);
    // No sorting has taken place, so the entries stand in the order given, with the Gothic family
    // ahead of "Arial".
    const TFontProperty *gothic = list.GetItem(0);
    QCOMPARE(gothic->DisplayName(), QStringLiteral(u"ＭＳ ゴシック"));
    QCOMPARE(gothic->RealName(), QStringLiteral("MS Gothic"));
    QVERIFY(gothic->IsMonoSpace());
    QVERIFY(gothic->IsJapanese());
    QCOMPARE(gothic->ToString(),
             QStringLiteral(u"ＭＳ ゴシック / MS Gothic  ( Monospace, Japanese available )"));
    QCOMPARE(list.GetItem(1)->RealName(), longName);
    // With neither flag set, the bracketed part is missing altogether, its leading spaces
    // included.
    QCOMPARE(list.GetItem(1)->ToString(), QStringLiteral("Arial / ") + longName);
}

// Supplies main() with an application object, which the font queries through Qt's font database
// need.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
