#include "Tovi.FontList.Fontconfig.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.WinRecord.h"
#include "Tovi.FontList.h"
#include "Tovi.Platform.Locale.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace Tovi;

namespace {

struct Row
{
    QString display;
    QString real;
    bool mono;
    bool ja;
    bool operator==(const Row &o) const
    {
        return display == o.display && real == o.real && mono == o.mono && ja == o.ja;
    }
};

QString Describe(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.display, r.real).arg(r.mono).arg(r.ja);
    return out.join(QLatin1Char('\n'));
}

QList<Row> Rows(const TFontPropertyList &list)
{
    QList<Row> rows;
    for (int k = 0; k < list.Count(); ++k) {
        const TFontProperty *p = list.GetItem(k);
        rows.append({p->DisplayName(), p->RealName(), p->IsMonoSpace(), p->IsJapanese()});
    }
    return rows;
}

const QString kLong = QStringLiteral("Glyphtest") + QStringLiteral(" Extraordinarily Long Family Name").repeated(8);
const QString kGothicJa = QStringLiteral(u"グリフテストゴシック");
// A family without an English name: Chinese first in the font, then Japanese.
const QString kNoEnglishZh = QStringLiteral(u"字形測試宋體");
const QString kNoEnglishJa = QStringLiteral(u"グリフテスト宋朝");

QList<Row> ExpectedRows(bool japanese)
{
    QList<Row> rows = {
        // "Case Sans" and "case Sans" compare equal; their order is checked apart.
        {QStringLiteral("Case Sans"), QStringLiteral("Case Sans"), false, false},
        {QStringLiteral("case Sans"), QStringLiteral("case Sans"), false, false},
        {QStringLiteral("Glyph@test $ign"), QStringLiteral("Glyph@test $ign"), false, false},
        {QStringLiteral("Glyphtest BravuraText"), QStringLiteral("Glyphtest BravuraText"), false, false},
        {QStringLiteral("Glyphtest Display Italic"), QStringLiteral("Glyphtest Display Italic"), false, false},
        {kLong, kLong, false, false},
        {QStringLiteral("Glyphtest Gothic"), QStringLiteral("Glyphtest Gothic"), true, true},
        {QStringLiteral("Glyphtest ITC Script"), QStringLiteral("Glyphtest ITC Script"), false, false},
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
    if (japanese) {
        // The Japanese names sort by their code units, after every Latin name.
        const Row gothic = rows.takeAt(6);
        rows.append({kGothicJa, gothic.real, true, true});
        rows.append({kNoEnglishJa, kNoEnglishZh, false, false});
    } else {
        rows.append({kNoEnglishZh, kNoEnglishZh, false, false});
    }
    return rows;
}

// The two names equal under the folding may stand in either order.
QList<Row> CaseOrderFree(QList<Row> rows)
{
    if (rows.size() > 1 && rows[0].display == QStringLiteral("case Sans"))
        rows.swapItemsAt(0, 1);
    return rows;
}

TWinFontRecord Record(const QString &face, const QString &full, const QString &script = {},
                      std::uint32_t type = 4, std::uint8_t pitch = 0)
{
    TWinFontRecord r;
    r.FontType = type;
    r.PitchAndFamily = pitch;
    std::copy_n(reinterpret_cast<const char16_t *>(face.utf16()), std::min<qsizetype>(face.size(), 32), r.FaceName);
    std::copy_n(reinterpret_cast<const char16_t *>(full.utf16()), std::min<qsizetype>(full.size(), 64), r.FullName);
    std::copy_n(reinterpret_cast<const char16_t *>(script.utf16()), std::min<qsizetype>(script.size(), 32), r.Script);
    return r;
}

} // namespace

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

    void winRecordRules_data();
    void winRecordRules();
    void winRecordFullLengthFields();
    void winRecordFirstReportWins();
};

void TestCatalogue::fixtureCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("english") << "en" << false;
    QTest::newRow("german, no localised names") << "de" << false;
    QTest::newRow("japanese") << "ja" << true;
}

void TestCatalogue::fixtureCatalogue()
{
    QFETCH(QString, language);
    QFETCH(bool, japanese);
    TFontPropertyList list;
    TFontconfigFontList(language).GetFontList(list);
    const QList<Row> got = CaseOrderFree(Rows(list));
    const QList<Row> want = ExpectedRows(japanese);
    QVERIFY2(got == want, qPrintable(QStringLiteral("got:\n%1\nwant:\n%2").arg(Describe(got), Describe(want))));
    for (int k = 0; k < list.Count(); ++k) {
        QCOMPARE(list.GetItem(k)->MonospaceStr(), QStringLiteral("Monospace"));
        QCOMPARE(list.GetItem(k)->JapaneseStr(), QStringLiteral("Japanese available"));
        QVERIFY(!list.GetItem(k)->DisplayName().startsWith(QLatin1Char('@')));
        QVERIFY(!list.GetItem(k)->DisplayName().startsWith(QLatin1Char('$')));
    }
}

void TestCatalogue::toStringShowsBothNamesUnderJapanese()
{
    TFontPropertyList list;
    TFontconfigFontList(QStringLiteral("ja")).GetFontList(list);
    const int k = list.IndexOf(QStringLiteral("Glyphtest Gothic"));
    QVERIFY(k >= 0);
    QCOMPARE(list.GetItem(k)->ToString(),
             kGothicJa + QStringLiteral(" / Glyphtest Gothic  ( Monospace, Japanese available )"));
}

void TestCatalogue::sharedFamilyTakesRegularFaceFlags()
{
    // "Twin Sans" comes from two files; only its bold face is monospaced.
    const TFcFontSetPtr set = ListFontconfigPatterns();
    int faces = 0;
    for (int k = 0; k < set->nfont; ++k) {
        FcChar8 *family = nullptr;
        if (FcPatternGetString(set->fonts[k], FC_FAMILY, 0, &family) == FcResultMatch
            && QString::fromUtf8(reinterpret_cast<const char *>(family)) == QStringLiteral("Twin Sans"))
            ++faces;
    }
    QCOMPARE(faces, 2);
    TFontPropertyList list;
    AddFontconfigFamilies(set.get(), QStringLiteral("en"), list);
    const int k = list.IndexOf(QStringLiteral("Twin Sans"));
    QVERIFY(k >= 0);
    QVERIFY(!list.GetItem(k)->IsMonoSpace());
    QCOMPARE(list.IndexOf(QStringLiteral("Glyphtest Sans")) >= 0, true);
}

void TestCatalogue::catalogueFollowsUserLanguage()
{
    // Run in several environments (see CMake); the real names never change.
    TPlatformServices::Current().RemovePlatformService(QString::fromLatin1(IFontListFactory::IID));
    RegisterFontListFactory();
    InitializeFontList();
    QVERIFY(FontList);
    const bool japanese = UserLanguage() == QStringLiteral("ja");
    QCOMPARE(qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE", QStringLiteral("en")), UserLanguage());
    QList<Row> rows;
    for (int k = 0; k < FontList->Count(); ++k) {
        const TFontProperty *p = FontList->Items(k);
        rows.append({p->DisplayName(), p->RealName(), p->IsMonoSpace(), p->IsJapanese()});
    }
    QVERIFY2(CaseOrderFree(rows) == ExpectedRows(japanese), qPrintable(Describe(rows)));
    // Both names show only where the interface language gives another one.
    const TFontProperty *gothic = nullptr;
    for (int k = 0; k < FontList->Count(); ++k) {
        if (FontList->Items(k)->RealName() == QStringLiteral("Glyphtest Gothic"))
            gothic = FontList->Items(k);
    }
    QVERIFY(gothic);
    QCOMPARE(gothic->ToString(),
             (japanese ? kGothicJa + QStringLiteral(" / ") : QString())
                 + QStringLiteral("Glyphtest Gothic  ( Monospace, Japanese available )"));
    auto e = FontList->GetEnumerator();
    int walked = 0;
    while (e->MoveNext())
        QCOMPARE(e->Current(), FontList->Items(walked++));
    QCOMPARE(walked, FontList->Count());
    FinalizeFontList();
    QVERIFY(!FontList);
}

void TestCatalogue::realNamesAreFamiliesQtTakes()
{
    // Qt names families in the environment's language and keeps the other
    // names as aliases: each real name must still reach its own font.
    TFontPropertyList list;
    TFontconfigFontList(UserLanguage()).GetFontList(list);
    QHash<QString, QString> reached;
    for (int k = 0; k < list.Count(); ++k) {
        const QString real = list.GetItem(k)->RealName();
        QVERIFY2(QFontDatabase::hasFamily(real), qPrintable(real));
        QFont font(real);
        font.setStyleStrategy(QFont::NoFontMerging);
        // Qt matches families ignoring case, so such twins share one font.
        const QString family = QFontInfo(font).family();
        const QString key = family.toCaseFolded();
        QVERIFY2(!reached.contains(key) || reached[key].compare(real, Qt::CaseInsensitive) == 0,
                 qPrintable(QStringLiteral("%1 and %2 both reach %3").arg(real, reached[key], family)));
        reached.insert(key, real);
    }
}

void TestCatalogue::noFactoryLeavesCatalogueEmpty()
{
    TPlatformServices::Current().RemovePlatformService(QString::fromLatin1(IFontListFactory::IID));
    InitializeFontList();
    QCOMPARE(FontList->Count(), 0);
    QVERIFY(!FontList->Items(0));
    auto e = FontList->GetEnumerator();
    QVERIFY(!e->MoveNext());
    FinalizeFontList();
}

void TestCatalogue::factoryWithoutListLeavesCatalogueEmpty()
{
    class TNullFactory : public TFontListFactory
    {
    public:
        std::shared_ptr<IFontList> CreateFontList() override { return nullptr; }
    };
    const QString iid = QString::fromLatin1(IFontListFactory::IID);
    TPlatformServices::Current().RemovePlatformService(iid);
    TPlatformServices::Current().AddPlatformService(iid, std::make_shared<TNullFactory>());
    InitializeFontList();
    QCOMPARE(FontList->Count(), 0);
    FinalizeFontList();
    TPlatformServices::Current().RemovePlatformService(iid);
}

void TestCatalogue::catalogueItemsOutOfRange()
{
    TPlatformServices::Current().RemovePlatformService(QString::fromLatin1(IFontListFactory::IID));
    RegisterFontListFactory();
    InitializeFontList();
    QVERIFY(FontList->Count() > 0);
    QVERIFY(!FontList->Items(-1));
    QVERIFY(!FontList->Items(FontList->Count()));
    QVERIFY(FontList->Items(FontList->Count() - 1));
    FinalizeFontList();
}

void TestCatalogue::nullFontSetAddsNothing()
{
    TFontPropertyList list;
    AddFontconfigFamilies(nullptr, QStringLiteral("en"), list);
    QCOMPARE(list.Count(), 0);
}

void TestCatalogue::winRecordRules_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("script");
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("pitch");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<bool>("ja");

    QTest::newRow("truetype") << "Arial" << "Western" << 4u << 2u << true << false << false;
    QTest::newRow("raster skipped") << "System" << "Western" << 1u << 0u << false << false << false;
    QTest::newRow("type 0 kept") << "Zero" << "" << 0u << 0u << true << false << false;
    QTest::newRow("type 2 kept") << "Two" << "" << 2u << 0u << true << false << false;
    QTest::newRow("type 3 kept") << "Three" << "" << 3u << 0u << true << false << false;
    QTest::newRow("type 5 kept") << "Five" << "" << 5u << 0u << true << false << false;
    QTest::newRow("vertical skipped") << "@MS Gothic" << "" << 4u << 1u << false << false << false;
    QTest::newRow("dollar skipped") << "$Hidden" << "" << 4u << 0u << false << false << false;
    QTest::newRow("at elsewhere kept") << "A@B$C" << "" << 4u << 0u << true << false << false;
    QTest::newRow("fixed pitch bit") << "Courier" << "" << 4u << 0x31u << true << true << false;
    QTest::newRow("variable pitch") << "Var" << "" << 4u << 0x32u << true << false << false;
    QTest::newRow("japanese script") << "MS Mincho" << QStringLiteral(u"日本語") << 4u << 1u << true << true << true;
    QTest::newRow("nihon inside") << "X" << QStringLiteral(u"Script 日本 x") << 4u << 0u << true << false << true;
    QTest::newRow("only one of the two") << "Y" << QStringLiteral(u"日語") << 4u << 0u << true << false << false;
    QTest::newRow("japanese in latin") << "Z" << "Japanese" << 4u << 0u << true << false << false;
}

void TestCatalogue::winRecordRules()
{
    QFETCH(QString, face);
    QFETCH(QString, script);
    QFETCH(uint, type);
    QFETCH(uint, pitch);
    QFETCH(bool, kept);
    QFETCH(bool, mono);
    QFETCH(bool, ja);
    const auto property = FontPropertyFromWinRecord(
        Record(face, face + QStringLiteral(" Full"), script, type, static_cast<std::uint8_t>(pitch)));
    QCOMPARE(bool(property), kept);
    if (!property)
        return;
    QCOMPARE(property->DisplayName(), face);
    QCOMPARE(property->RealName(), face + QStringLiteral(" Full"));
    QCOMPARE(property->IsMonoSpace(), mono);
    QCOMPARE(property->IsJapanese(), ja);
    QCOMPARE(property->MonospaceStr(), QStringLiteral("Monospace"));
    QCOMPARE(property->JapaneseStr(), QStringLiteral("Japanese available"));
}

void TestCatalogue::winRecordFullLengthFields()
{
    const QString face32 = QStringLiteral("F").repeated(31) + QStringLiteral("!");
    const QString full64 = QStringLiteral("G").repeated(63) + QStringLiteral("?");
    const QString script32 = QStringLiteral("s").repeated(30) + QStringLiteral(u"日本");
    TWinFontRecord r = Record(face32, full64, script32);
    const auto property = FontPropertyFromWinRecord(r);
    QVERIFY(property);
    QCOMPARE(property->DisplayName(), face32);
    QCOMPARE(property->RealName(), full64);
    QVERIFY(property->IsJapanese());
    QCOMPARE(WinFixedString(u"ab\0cd", 5), QStringLiteral("ab"));
}

void TestCatalogue::winRecordFirstReportWins()
{
    TFontPropertyList list;
    QCOMPARE(AddWinFontRecord(Record(QStringLiteral("MS Gothic"), QStringLiteral("MS Gothic"),
                                     QStringLiteral("Western"), 4, 0), list), 1);
    QCOMPARE(AddWinFontRecord(Record(QStringLiteral("MS Gothic"), QStringLiteral("MS Gothic"),
                                     QStringLiteral(u"日本語"), 4, 1), list), 1);
    QCOMPARE(AddWinFontRecord(Record(QStringLiteral("@MS Gothic"), QStringLiteral("@MS Gothic")), list), 1);
    QCOMPARE(AddWinFontRecord(Record(QStringLiteral("Terminal"), QStringLiteral("Terminal"), {}, 1), list), 1);
    QCOMPARE(list.Count(), 1);
    QVERIFY(!list.GetItem(0)->IsJapanese());
    QVERIFY(!list.GetItem(0)->IsMonoSpace());
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
