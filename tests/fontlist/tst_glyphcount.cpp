// The glyph count read from a face's file: the facts fixtures, and bytes
// made here that are cut short or lie about where things are.
#include "GlyphCount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// -1 stands for "unknown".
int Shown(std::optional<int> count) { return count ? *count : -1; }

// sfnt numbers are big-endian, so the high byte goes first: 300 becomes 01 2C.
void Put16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}

// High half first, which keeps the same byte order: 0x00010000 becomes 00 01 00 00.
void put32(QByteArray &bytes, quint32 value)
{
    Put16(bytes, quint16(value >> 16));
    Put16(bytes, quint16(value & 0xFFFF));
}

// The defaults make a face that reads as 7 glyphs; a test row changes one or two fields. The
// fields are written as they stand, so they can contradict the bytes that Face really lays down:
// numTables may say 40 while a single directory record follows.
struct FaceLayout
{
    quint32 version = 0x00010000;
    quint16 numTables = 1;
    QByteArray tag = "maxp";
    // Where the maxp table lies, from the file's start; 0: right after the directory.
    quint32 maxpOffset = 0;
    // Six bytes hold the version and the count; a length of 4 leaves the count outside the table.
    quint32 maxpLength = 6;
    quint32 maxpVersion = 0x00005000;
    quint16 numGlyphs = 7;
};

// One face with a one-table directory, placed at base in its file.
QByteArray Face(const FaceLayout &layout, quint32 base = 0)
{
    // 12 bytes of header and a 16-byte directory record put the maxp data at base + 28 and make
    // the face 34 bytes long. This holds as long as tag has four bytes.
    QByteArray bytes;
    put32(bytes, layout.version);
    Put16(bytes, layout.numTables);
    Put16(bytes, 16);
    Put16(bytes, 0);
    Put16(bytes, 0);
    bytes.append(layout.tag);
    // The checksum is left at zero; the good face must give its count all the same.
    put32(bytes, 0);
    // Table offsets count from the start of the file, not of the face, so a face inside a
    // collection needs base added: at base 20 its maxp lies at 48.
    put32(bytes, layout.maxpOffset ? layout.maxpOffset : base + 28);
    put32(bytes, layout.maxpLength);
    put32(bytes, layout.maxpVersion);
    Put16(bytes, layout.numGlyphs);
    return bytes;
}

// A collection of the faces, numFonts as its header says.
QByteArray Collection(const QList<quint16> &counts, quint32 numFonts, quint32 bogusOffset = 0)
{
    QByteArray bytes("ttcf");
    put32(bytes, 0x00010000);
    put32(bytes, numFonts);
    // The faces start after the 12-byte header and one 4-byte offset per face: with two faces the
    // first lies at 20 and, each being 34 bytes long, the second at 54. numFonts does not enter
    // into this, so it can claim more than is there.
    quint32 base = 12 + 4 * quint32(counts.size());
    QByteArray faces;
    for (quint16 count : counts) {
        // A bogus offset replaces every entry, while the faces themselves keep their places.
        put32(bytes, bogusOffset ? bogusOffset : base);
        FaceLayout layout;
        layout.numGlyphs = count;
        const QByteArray face = Face(layout, base);
        faces += face;
        base += quint32(face.size());
    }
    return bytes + faces;
}

// Takes a plain function pointer, so the lambdas given to it can't capture anything.
FaceLayout With(void (*change)(FaceLayout &))
{
    FaceLayout layout;
    change(layout);
    return layout;
}

} // namespace

class TestGlyphCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureFonts_data();
    void fixtureFonts();
    void madeBytes_data();
    void madeBytes();
    void noFile();

private:
    // Holds the one file that the madeBytes rows overwrite in turn; it is removed with the test
    // object.
    QTemporaryDir m_dir;
};

void TestGlyphCount::fixtureFonts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<int>("glyphs");

    // make_facts_fonts.py: .notdef and one glyph per printable ASCII
    // character (96); the Japanese font adds one glyph all its kana and
    // kanji share (97). fontTools reads the same numbers from maxp.
    QTest::newRow("TrueType") << "FactsSans-Regular.ttf" << 0 << 96;
    QTest::newRow("TrueType bold") << "FactsSans-Bold.ttf" << 0 << 96;
    QTest::newRow("OpenType/CFF") << "FactsSerif-Regular.otf" << 0 << 96;
    QTest::newRow("collection, face 0") << "FactsPair.ttc" << 0 << 96;
    QTest::newRow("collection, face 1") << "FactsPair.ttc" << 1 << 96;
    QTest::newRow("collection, face 2 of 2") << "FactsPair.ttc" << 2 << -1;
    QTest::newRow("Japanese, shared glyph") << "FactsGothic-Regular.ttf" << 0 << 97;
    QTest::newRow("single face, index 1") << "FactsSans-Regular.ttf" << 1 << -1;
    // FreeType's face index keeps the face in the low 16 bits and a named instance above them: 3
    // << 16 is still face 0, so the count is that of the plain face.
    QTest::newRow("named instance bits") << "FactsSans-Regular.ttf" << (3 << 16) << 96;
}

void TestGlyphCount::fixtureFonts()
{
    QFETCH(QString, file);
    QFETCH(int, faceIndex);
    QFETCH(int, glyphs);
    const QString fonts = qEnvironmentVariable("GLYPHMERE_FACTS_FONTS");
    // The rows that expect -1 would pass on a missing file too, so a wrong or unset font folder
    // has to fail here.
    QVERIFY2(QFileInfo::exists(fonts + QLatin1Char('/') + file), qPrintable(fonts));
    QCOMPARE(Shown(Tovi::readGlyphCount(fonts + QLatin1Char('/') + file, faceIndex)), glyphs);
}

void TestGlyphCount::madeBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<int>("glyphs");

    const QByteArray good = Face({});
    QTest::newRow("good face") << good << 0 << 7;
    QTest::newRow("OpenType/CFF face")
        << Face(With([](FaceLayout &l) { l.version = 0x4F54544F; })) << 0 << 7;
    QTest::newRow("maxp version 1.0") << Face(With([](FaceLayout &l) {
        l.maxpVersion = 0x00010000;
        l.numGlyphs = 65535;
    })) << 0 << 65535;
    QTest::newRow("zero-length") << QByteArray() << 0 << -1;
    // 6 bytes keep the version and numTables; 20 stop halfway through the directory record; one
    // byte off the end leaves half of the count.
    QTest::newRow("cut in the header") << good.left(6) << 0 << -1;
    QTest::newRow("cut in the directory") << good.left(20) << 0 << -1;
    QTest::newRow("cut in maxp") << good.left(good.size() - 1) << 0 << -1;
    // 0xFFFFFFF0 + 6 still fits in 32 bits, but the next row's 0xFFFFFFFF + 6 wraps to 5, which
    // would look like a place inside the 34-byte file.
    QTest::newRow("maxp past the end")
        << Face(With([](FaceLayout &l) { l.maxpOffset = 0xFFFFFFF0; })) << 0 << -1;
    QTest::newRow("maxp offset at the last byte")
        << Face(With([](FaceLayout &l) { l.maxpOffset = 0xFFFFFFFF; })) << 0 << -1;
    QTest::newRow("maxp too short")
        << Face(With([](FaceLayout &l) { l.maxpLength = 4; })) << 0 << -1;
    QTest::newRow("maxp of another version")
        << Face(With([](FaceLayout &l) { l.maxpVersion = 0x00020000; })) << 0 << -1;
    // A count of zero is reported as unknown, not as 0.
    QTest::newRow("no glyphs") << Face(With([](FaceLayout &l) { l.numGlyphs = 0; })) << 0 << -1;
    QTest::newRow("no maxp") << Face(With([](FaceLayout &l) { l.tag = "head"; })) << 0 << -1;
    QTest::newRow("no tables") << Face(With([](FaceLayout &l) { l.numTables = 0; })) << 0 << -1;
    QTest::newRow("65535 tables") << Face(With([](FaceLayout &l) { l.numTables = 0xFFFF; })) << 0
                                  << -1;
    // The one record present is a good maxp, yet 40 records would need 12 + 640 bytes, so the
    // answer must be unknown.
    QTest::newRow("more tables than the file holds")
        << Face(With([](FaceLayout &l) { l.numTables = 40; })) << 0 << -1;
    QTest::newRow("unknown version")
        << Face(With([](FaceLayout &l) { l.version = 0x12345678; })) << 0 << -1;
    QTest::newRow("Type 1") << QByteArray("%!PS-AdobeFont-1.0: Foo 001.000\n") << 0 << -1;
    // The literal is split because f and c are hex digits and would be read as part of the \x01
    // escape; the length is given because of the zero bytes.
    QTest::newRow("PCF bitmap") << QByteArray("\x01"
                                              "fcp\x08\x00\x00\x00",
                                              8)
                                << 0 << -1;
    QTest::newRow("negative index") << good << -1 << -1;

    const QByteArray pair = Collection({7, 300}, 2);
    QTest::newRow("collection, face 0") << pair << 0 << 7;
    QTest::newRow("collection, face 1") << pair << 1 << 300;
    QTest::newRow("collection, index out of range") << pair << 2 << -1;
    QTest::newRow("collection, last index") << pair << 0xFFFF << -1;
    // Entry 5 would lie at byte 32, inside the only face, where the zero checksum stands; taken as
    // an offset it leads back to ttcf, which starts no face.
    QTest::newRow("collection claims more faces than it lists")
        << Collection({7}, 0xFFFFFFFF) << 5 << -1;
    QTest::newRow("collection, no faces") << Collection({}, 0) << 0 << -1;
    QTest::newRow("collection, face offset past the end")
        << Collection({7, 300}, 2, 0x7FFFFFF0) << 1 << -1;
    // Offset 4 lands on the collection's own version, 00 01 00 00, which looks like a TrueType
    // face; the first two bytes of numFonts then read as zero tables.
    QTest::newRow("collection, face offset into itself") << Collection({7, 300}, 2, 4) << 0 << -1;
    QTest::newRow("collection, cut in the offsets") << pair.left(14) << 0 << -1;
    QTest::newRow("collection header only") << QByteArray("ttcf") << 0 << -1;
}

void TestGlyphCount::madeBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, faceIndex);
    QFETCH(int, glyphs);
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("font.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Closing writes out what QFile has buffered, so that the reader finds all the bytes.
    file.close();
    QCOMPARE(Shown(Tovi::readGlyphCount(path, faceIndex)), glyphs);
}

void TestGlyphCount::noFile()
{
    QCOMPARE(Shown(Tovi::readGlyphCount(QString(), 0)), -1);
    QCOMPARE(Shown(Tovi::readGlyphCount(m_dir.filePath(QStringLiteral("missing.ttf")), 0)), -1);
    // A directory opens on some systems but reads nothing.
    QCOMPARE(Shown(Tovi::readGlyphCount(m_dir.path(), 0)), -1);
}

QTEST_GUILESS_MAIN(TestGlyphCount)
#include "tst_glyphcount.moc"
