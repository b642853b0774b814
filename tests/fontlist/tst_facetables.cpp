// What a face's own tables say, read by the facts reader, against what
// fontTools reads from the same fixture files; and files that lie.
#include "FaceTables.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fontsDir() { return qEnvironmentVariable("GLYPHMERE_FACTS_FONTS"); }

// The expected facts, one object per face under a "file#index" key. A missing file or broken JSON
// gives an empty object, which initTestCase catches.
QJsonObject Expected()
{
    QFile file(qEnvironmentVariable("GLYPHMERE_FACTS_EXPECTED"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A key that is absent yields an undefined value, whose array is empty: no list and an empty list
// are the same here.
QStringList Strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list << item.toString();
    return list;
}

// An absent key means the face lacks the value, which is not the same as zero. Only absence
// counts: a JSON null is not undefined and would come out as 0.
std::optional<int> Int(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isUndefined() ? std::nullopt : std::optional<int>(value.toInt());
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFaceTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void asFontToolsReads_data();
    void asFontToolsReads();
    void notSfnt_data();
    void notSfnt();
    void cutShort();
    void loopingLayout();
};

// Runs before all other slots, and a failure here stops them. Without it, a wrong path or an
// emptied JSON file would leave asFontToolsReads with no rows to compare.
void TestFaceTables::initTestCase()
{
    QVERIFY(QDir(fontsDir()).exists());
    QVERIFY(Expected().size() >= 8);
}

void TestFaceTables::asFontToolsReads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QJsonObject>("expected");
    const QJsonObject all = Expected();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        // "FactsPair.ttc#1" splits into the file and face 1. A key without '#' gives an empty
        // second section, which toInt turns into face 0.
        const QString file = it.key().section(QLatin1Char('#'), 0, 0);
        const int index = it.key().section(QLatin1Char('#'), 1).toInt();
        QTest::newRow(qPrintable(it.key())) << file << index << it.value().toObject();
    }
}

void TestFaceTables::asFontToolsReads()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(QJsonObject, expected);
    const std::optional<Tovi::FaceTables> tables = Tovi::readFaceTables(
        fontsDir() + QLatin1Char('/') + file, index);
    // QVERIFY leaves the slot when it fails, so the optional is dereferenced below only when it
    // holds a value.
    QVERIFY(tables);
    // For the text fields an absent key reads as an empty string, so a name the face lacks must
    // come back empty.
    QCOMPARE(tables->Copyright, expected.value(QLatin1String("copyright")).toString());
    QCOMPARE(tables->Version, expected.value(QLatin1String("version")).toString());
    QCOMPARE(tables->Trademark, expected.value(QLatin1String("trademark")).toString());
    QCOMPARE(tables->Manufacturer, expected.value(QLatin1String("manufacturer")).toString());
    QCOMPARE(tables->Designer, expected.value(QLatin1String("designer")).toString());
    QCOMPARE(tables->VendorUrl, expected.value(QLatin1String("vendorUrl")).toString());
    QCOMPARE(tables->DesignerUrl, expected.value(QLatin1String("designerUrl")).toString());
    QCOMPARE(tables->Licence, expected.value(QLatin1String("licence")).toString());
    QCOMPARE(tables->LicenceUrl, expected.value(QLatin1String("licenceUrl")).toString());
    QCOMPARE(tables->VendorId, expected.value(QLatin1String("vendorId")).toString());
    // These fields are optionals: a value the face doesn't give must be absent, not 0.
    QCOMPARE(tables->EmbeddingFlags, Int(expected, "embedding"));
    QCOMPARE(tables->UnitsPerEm, Int(expected, "unitsPerEm"));
    QCOMPARE(tables->XHeight, Int(expected, "xHeight"));
    QCOMPARE(tables->CapHeight, Int(expected, "capHeight"));
    QCOMPARE(tables->Ascender, Int(expected, "ascender"));
    QCOMPARE(tables->Descender, Int(expected, "descender"));
    QCOMPARE(tables->Variable, expected.value(QLatin1String("variable")).toBool());

    const QJsonArray axes = expected.value(QLatin1String("axes")).toArray();
    // The sizes are compared first so that at(k) stays in range in the loop. Axes are then matched
    // by position, so their order counts too.
    QCOMPARE(tables->Axes.size(), axes.size());
    for (qsizetype k = 0; k < axes.size(); ++k) {
        const QJsonObject axis = axes.at(k).toObject();
        QCOMPARE(tables->Axes.at(k).Tag, axis.value(QLatin1String("tag")).toString());
        QCOMPARE(tables->Axes.at(k).Name, axis.value(QLatin1String("name")).toString());
        // QCOMPARE allows floating-point values a tiny relative difference, so rounding in the
        // last digits doesn't fail the row.
        QCOMPARE(tables->Axes.at(k).Minimum, axis.value(QLatin1String("min")).toDouble());
        QCOMPARE(tables->Axes.at(k).Default, axis.value(QLatin1String("default")).toDouble());
        QCOMPARE(tables->Axes.at(k).Maximum, axis.value(QLatin1String("max")).toDouble());
    }
    QCOMPARE(tables->namedInstances, Strings(expected.value(QLatin1String("instances"))));

    const QJsonArray scripts = expected.value(QLatin1String("scripts")).toArray();
    // As with the axes, equal sizes guard the indexing, and scripts, languages and features must
    // come in the expected order.
    QCOMPARE(tables->Scripts.size(), scripts.size());
    for (qsizetype k = 0; k < scripts.size(); ++k) {
        const QJsonObject script = scripts.at(k).toObject();
        QCOMPARE(tables->Scripts.at(k).Tag, script.value(QLatin1String("tag")).toString());
        QCOMPARE(tables->Scripts.at(k).Languages,
                 Strings(script.value(QLatin1String("languages"))));
        QCOMPARE(tables->Scripts.at(k).Features, Strings(script.value(QLatin1String("features"))));
    }
    QCOMPARE(tables->colorFormats, Strings(expected.value(QLatin1String("colour"))));
}

void TestFaceTables::notSfnt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::newRow("no such file") << "Nothing.ttf" << 0;
    // Faces count from 0, so 2 is the first index past a two-face collection.
    QTest::newRow("past the collection's faces") << "FactsPair.ttc" << 2;
    QTest::newRow("a second face of a single font") << "FactsSans-Regular.ttf" << 1;
    QTest::newRow("negative index") << "FactsSans-Regular.ttf" << -1;
    // An existing file of another kind, unlike the first row, where there is nothing to open.
    QTest::newRow("not a font") << "../fonts.conf" << 0;
}

void TestFaceTables::notSfnt()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QVERIFY(!Tovi::readFaceTables(fontsDir() + QLatin1Char('/') + file, index));
}

void TestFaceTables::cutShort()
{
    // Every table past the cut is left out; what comes before still reads.
    const QByteArray whole = Read(fontsDir() + QStringLiteral("/FactsRich-VF.ttf"));
    // Read gives no bytes on failure; this also keeps the byte reads at 4 and 5 below in range.
    QVERIFY(whole.size() > 1000);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without its whole directory the file is no face.
    const qsizetype directory = 12 + ((quint8(whole.at(4)) << 8) | quint8(whole.at(5))) * 16;
    // The cuts fall at no bytes at all, one short of the header, one short of the directory, right
    // after it, and then inside the tables.
    for (const qsizetype size : {qsizetype(0), qsizetype(11), directory - 1, directory,
                                 whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
        QFile file(dir.filePath(QStringLiteral("cut.ttf")));
        // The same file is reused for every size, so it has to be emptied each time.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole.left(size));
        // Closing flushes the bytes to disk before the reader opens the file by name.
        file.close();
        const auto tables = Tovi::readFaceTables(file.fileName(), 0);
        if (size < directory) {
            QVERIFY(!tables);
            continue;
        }
        QVERIFY(tables);
        // An axis list may well be empty after a cut, but an axis that is reported must have its
        // limits in order.
        for (const Tovi::FaceAxis &axis : tables->Axes)
            QVERIFY(axis.Minimum <= axis.Default && axis.Default <= axis.Maximum);
    }
}

void TestFaceTables::loopingLayout()
{
    // A GSUB whose many scripts and language systems all point at one
    // language system listing one feature many times: read in bounded
    // time, the feature listed once.
    constexpr int kScripts = 2000;
    // Following every reference would mean 2000 * 2000 * 5000 visits, 20 billion, from a file of a
    // few dozen kilobytes.
    constexpr int kLanguages = 2000;
    constexpr int kIndices = 5000;
    QByteArray gsub;
    // Appends two bytes, high byte first. The value must fit 16 bits; the largest offset used here
    // is 12010.
    auto put16 = [&gsub](int value) { gsub.append(char(value >> 8)).append(char(value & 0xFF)); };
    const int scriptList = 10;
    // The script list starts after the 10-byte header and takes a count and 6 bytes a script, so
    // the feature list is at 12012. Its 8 bytes put the shared script table at 12020.
    const int featureList = scriptList + 2 + kScripts * 6;
    const int script = featureList + 8;
    put16(1);
    put16(0);
    put16(scriptList);
    put16(featureList);
    put16(0);
    put16(kScripts);
    for (int k = 0; k < kScripts; ++k) {
        gsub.append("latn");
        // Script offsets count from the script list, not from the table's start: 12020 - 10 =
        // 12010, the same in each record.
        put16(script - scriptList);
    }
    put16(1);
    gsub.append("liga");
    put16(0);
    // The language system follows the script table's 4-byte head and its 6-byte records: 4 + 2000
    // * 6 = 12004, counted from the script table. The default entry and each language point to it.
    const int langSys = 4 + kLanguages * 6;
    put16(langSys);
    put16(kLanguages);
    for (int k = 0; k < kLanguages; ++k) {
        gsub.append("TRK ");
        put16(langSys);
    }
    put16(0);
    // 0xFFFF says that no feature is required; the count and the indices follow, each index being
    // 0 for "liga".
    put16(0xFFFF);
    put16(kIndices);
    for (int k = 0; k < kIndices; ++k)
        put16(0);

    QByteArray font;
    // Appends the lowest bytes of value, highest first: put(28, 4) gives 00 00 00 1C.
    auto put = [&font](quint32 value, int bytes) {
        for (int k = bytes - 1; k >= 0; --k)
            font.append(char((value >> (8 * k)) & 0xFF));
    };
    put(0x00010000, 4);
    put(1, 2);
    put(16, 2);
    put(0, 2);
    put(0, 2);
    font.append("GSUB");
    put(0, 4);
    // The GSUB data begins right after the 12-byte header and its one 16-byte record.
    put(28, 4);
    put(quint32(gsub.size()), 4);
    font.append(gsub);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("loop.ttf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(font);
    file.close();
    const auto tables = Tovi::readFaceTables(file.fileName(), 0);
    QVERIFY(tables);
    // The 2000 records with the same tag are merged into one script, and its repeated languages
    // and features into one entry each.
    QCOMPARE(tables->Scripts.size(), 1);
    QCOMPARE(tables->Scripts.front().Tag, QStringLiteral("latn"));
    // Tags are padded to four characters in the file; the blank after "TRK" is dropped on reading.
    QCOMPARE(tables->Scripts.front().Languages, QStringList {QStringLiteral("TRK")});
    QCOMPARE(tables->Scripts.front().Features, QStringList {QStringLiteral("liga")});
    // The font has neither an fvar nor a head table. The reader still succeeds and leaves these
    // facts at false and absent.
    QVERIFY(!tables->Variable);
    QVERIFY(!tables->UnitsPerEm);
}

QTEST_GUILESS_MAIN(TestFaceTables)
#include "tst_facetables.moc"
