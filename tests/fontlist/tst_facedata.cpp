/*
 * Builds small sfnt fonts byte by byte and checks how Tovi judges their completeness, counts their
 * faces and rewrites their family names. Numbers are written and read back high byte first, as
 * sfnt wants. Face and Names share one fixed layout, maxp's directory record first and name's
 * second, so a change to one needs the same change in the other.
 */
#include "FaceData.h"

#include <QtTest>

namespace {

void putU16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void putU32(QByteArray &out, quint32 value)
{
    putU16(out, quint16(value >> 16));
    putU16(out, quint16(value & 0xFFFF));
}

// Both at and at + 1 must lie inside data. The casts keep a byte such as 0xFF from widening to -1
// where char is signed.
quint16 U16(const QByteArray &data, qint64 at)
{
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

quint32 U32(const QByteArray &data, qint64 at)
{
    return (quint32(U16(data, at)) << 16) | U16(data, at + 2);
}

QByteArray Utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        putU16(bytes, c.unicode());
    return bytes;
}

struct Name
{
    quint16 Id;
    QString Text;
};

// A name table of Windows English records.
QByteArray nameTable(const QList<Name> &names)
{
    QByteArray table, strings;
    putU16(table, 0);
    putU16(table, quint16(names.size()));
    // Strings begin after a 6-byte header and 12 bytes a record: 42 for three names. The mask lets
    // an oversized table be built too: 6000 names give 72006, stored as 6470.
    putU16(table, quint16((6 + names.size() * 12) & 0xFFFF));
    for (const Name &name : names) {
        const QByteArray text = Utf16(name.Text);
        // Platform, encoding, language, name id, length in bytes and offset into the strings. The
        // offset is taken before this text is appended, so it is where the text will start.
        for (const quint16 value : {quint16(3), quint16(1), quint16(0x409), name.Id,
                                    quint16(text.size()), quint16(strings.size())})
            putU16(table, value);
        strings += text;
    }
    return table + strings;
}

// One face with a 'name' table and a 'maxp' table.
QByteArray Face(const QByteArray &name)
{
    QByteArray maxp;
    putU32(maxp, 0x00005000);
    putU16(maxp, 3);
    QByteArray out;
    putU32(out, 0x00010000);
    putU16(out, 2);
    out += QByteArray(6, '\0');
    // A 12-byte header and two 16-byte records put maxp at 44 and name, right after its 6 bytes,
    // at 50.
    const quint32 first = 12 + 2 * 16;
    out += "maxp";
    putU32(out, 0);
    putU32(out, first);
    putU32(out, quint32(maxp.size()));
    out += "name";
    putU32(out, 0);
    putU32(out, first + quint32(maxp.size()));
    putU32(out, quint32(name.size()));
    return out + maxp + name;
}

// The records of a face's name table: id to text.
QMultiHash<quint16, QByteArray> Names(const QByteArray &font)
{
    QMultiHash<quint16, QByteArray> names;
    const qint64 record = 12 + 16;
    const qint64 offset = U32(font, record + 8);
    const QByteArray table = font.mid(offset, U32(font, record + 12));
    const int count = U16(table, 2);
    const int storage = U16(table, 4);
    for (int k = 0; k < count; ++k) {
        const qint64 at = 6 + k * 12;
        // A multi-hash keeps repeated ids, so an old name left beside its replacement would show.
        names.insert(U16(table, at + 6),
                     table.mid(storage + U16(table, at + 10), U16(table, at + 8)));
    }
    return names;
}

} // namespace

class TestFaceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void complete_data();
    void complete();
    void renamed();
    void tooManyNamesToRename();
};

void TestFaceData::complete_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("faces");
    const QByteArray face = Face(nameTable({{1, QStringLiteral("Sample")}}));
    QByteArray collection("ttcf");
    putU32(collection, 0x00010000);
    putU32(collection, 1);
    putU32(collection, 16);
    QByteArray shifted = face;
    // The collection's face sits 16 bytes in: its tables' offsets move too.
    for (int k = 0; k < 2; ++k) {
        const qint64 at = 12 + k * 16 + 8;
        // Offsets in a collection count from the start of the whole file: maxp's 44 becomes 60.
        const quint32 offset = U32(shifted, at) + 16;
        for (int b = 0; b < 4; ++b)
            shifted[at + b] = char((offset >> (24 - 8 * b)) & 0xFF);
    }
    QByteArray woff("wOFF");
    putU32(woff, 0x00010000);
    // The length this header declares for the whole file, which the 16 bytes written here just
    // meet.
    putU32(woff, 16);
    putU32(woff, 0);
    QTest::newRow("face") << face << true << 1;
    QTest::newRow("face cut short") << face.left(face.size() - 1) << false << 1;
    // The header is whole, but the first directory record ends after 8 of its 16 bytes.
    QTest::newRow("directory cut short") << face.left(20) << false << 1;
    QTest::newRow("collection") << collection + shifted << true << 1;
    QTest::newRow("collection cut short") << collection + shifted.left(30) << false << 1;
    QTest::newRow("woff of its length") << woff << true << 0;
    QTest::newRow("woff cut short") << woff.left(15) << false << 0;
    QTest::newRow("another format") << QByteArray("%!PS-AdobeFont-1.0") << true << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
}

void TestFaceData::complete()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, whole);
    QFETCH(int, faces);
    QCOMPARE(Tovi::isCompleteFont(data), whole);
    QCOMPARE(Tovi::sfntFaceCount(data), faces);
}

void TestFaceData::renamed()
{
    const QByteArray font = Face(nameTable({{1, QStringLiteral("Twin")},
                                            {2, QStringLiteral("Bold")},
                                            {16, QStringLiteral("Twin Family")}}));
    const QByteArray out = Tovi::withFamilyNames(font, {{0, QStringLiteral("Own 1")}});
    QVERIFY(Tovi::isCompleteFont(out));
    const QMultiHash<quint16, QByteArray> names = Names(out);
    // Comparing the whole list also proves that just one record with id 1 is left.
    QCOMPARE(names.values(1), QList<QByteArray> {Utf16(QStringLiteral("Own 1"))});
    QCOMPARE(names.values(2), QList<QByteArray> {Utf16(QStringLiteral("Bold"))});
    QVERIFY(!names.contains(16));
    // The old bytes stay as they were but for the name record's place.
    QCOMPARE(out.left(12 + 16 + 8), font.left(12 + 16 + 8));
    // Everything from byte 44 on is unchanged, so the new name table has to come after the old
    // data, not over it. The 8 bytes skipped are the name record's offset and length.
    QCOMPARE(out.mid(12 + 32, font.size() - 12 - 32), font.mid(12 + 32));
}

void TestFaceData::tooManyNamesToRename()
{
    // More records than a 16-bit offset to the strings can pass over.
    QList<Name> names;
    for (int k = 0; k < 6000; ++k)
        names.append({2, QString()});
    const QByteArray font = Face(nameTable(names));
    // A font that can't be renamed comes back byte for byte, not with a wrapped offset.
    QCOMPARE(Tovi::withFamilyNames(font, {{0, QStringLiteral("Own 1")}}), font);
}

QTEST_GUILESS_MAIN(TestFaceData)
#include "tst_facedata.moc"
