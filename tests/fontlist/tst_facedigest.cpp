// A face's digest: the same from a file's bytes as from the tables Qt hands
// out for the face it loaded, kept by a copy with other family names, and
// different for every other face.
#include "FaceData.h"

#include <QDir>
#include <QFile>
#include <QRawFont>
#include <QtTest>

namespace {

// A file that can't be opened looks the same as an empty one, so callers have to check before they
// rely on the bytes.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sameFamily(const QString &name)
{
    return QDir(qEnvironmentVariable("GLYPHMERE_SAMEFAMILY_FONTS")).filePath(name);
}

QString Facts(const QString &name)
{
    return QDir(qEnvironmentVariable("GLYPHMERE_FACTS_FONTS")).filePath(name);
}

// Empty when Qt refuses the data. The pixel size is needed to load the face but has no bearing on
// its tables.
QByteArray digestOfLoaded(const QByteArray &data)
{
    const QRawFont raw(data, 12);
    if (!raw.isValid())
        return {};
    return Tovi::faceDigest([&raw](quint32 tag) {
        // Unpacks the tag high byte first into its four letters: 0x676C7966 becomes "glyf".
        const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
        return raw.fontTable(name);
    });
}

} // namespace

class TestFaceDigest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsLoaded_data();
    void sameAsLoaded();
    void facesDiffer();
    void untrustedData_data();
    void untrustedData();
};

void TestFaceDigest::sameAsLoaded_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("CFF") << sameFamily(QStringLiteral("FixtureDup-Boxes.otf"));
    QTest::newRow("TrueType") << sameFamily(QStringLiteral("FixtureDup-Bars.ttf"));
    QTest::newRow("collection") << Facts(QStringLiteral("FactsPair.ttc"));
}

void TestFaceDigest::sameAsLoaded()
{
    QFETCH(QString, path);
    const QByteArray data = Read(path);
    QVERIFY(!data.isEmpty());
    const QByteArray digest = Tovi::faceDigest(data, 0);
    // Two failed digests would both be empty and compare equal below, so failure is ruled out
    // first.
    QVERIFY(!digest.isEmpty());
    QCOMPARE(digestOfLoaded(data), digest);
    // Handed over under a name of our own, the face is still itself.
    const QByteArray renamed = Tovi::withFamilyNames(data, {{0, QStringLiteral("Other Name")}});
    // withFamilyNames can hand back its input unchanged; the two checks below would then prove
    // nothing.
    QVERIFY(renamed != data);
    QCOMPARE(Tovi::faceDigest(renamed, 0), digest);
    QCOMPARE(digestOfLoaded(renamed), digest);
}

void TestFaceDigest::facesDiffer()
{
    const QByteArray boxes = Read(sameFamily(QStringLiteral("FixtureDup-Boxes.otf")));
    const QByteArray bars = Read(sameFamily(QStringLiteral("FixtureDup-Bars.ttf")));
    QVERIFY(Tovi::faceDigest(boxes, 0) != Tovi::faceDigest(bars, 0));
    const QByteArray pair = Read(Facts(QStringLiteral("FactsPair.ttc")));
    QCOMPARE(Tovi::sfntFaceCount(pair), 2);
    // An empty digest for the second face would differ from the first one's and let the next check
    // pass for the wrong reason.
    QVERIFY(!Tovi::faceDigest(pair, 1).isEmpty());
    QVERIFY(Tovi::faceDigest(pair, 0) != Tovi::faceDigest(pair, 1));
}

void TestFaceDigest::untrustedData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("index");
    const QByteArray font = Read(sameFamily(QStringLiteral("FixtureDup-Bars.ttf")));
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("not a font") << QByteArray("This is not a font.\n") << 0;
    // Twelve bytes hold the table count but none of the directory records it promises.
    QTest::newRow("header only") << font.left(12) << 0;
    QTest::newRow("negative index") << font << -1;
    QTest::newRow("index past the faces") << font << 1;
    // The explicit length is needed because the literal holds zero bytes and would otherwise end
    // after "ttcf\0"'s four letters. The count claims 4294967295 faces, with no offsets behind it.
    QByteArray collection("ttcf\0\1\0\0\xFF\xFF\xFF\xFF", 12);
    QTest::newRow("collection claiming too many faces") << collection << 0;
}

void TestFaceDigest::untrustedData()
{
    QFETCH(QByteArray, data);
    QFETCH(int, index);
    // An empty digest is the one sign of failure, for bad bytes and a bad index alike.
    QVERIFY(Tovi::faceDigest(data, index).isEmpty());
}

// QRawFont needs a running QGuiApplication, so the guiless main won't do here.
QTEST_MAIN(TestFaceDigest)
#include "tst_facedigest.moc"
