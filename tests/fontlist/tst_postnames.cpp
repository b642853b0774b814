// Glyph names from a face's post and maxp tables, whole and damaged.
#include "PostNames.h"

#include <QtTest>

namespace {

void appendU16(QByteArray &data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xFF));
}

// A version 2 post table: the fixed header, one name index per glyph, then
// the table's own names as Pascal strings.
QByteArray Post(const QList<quint16> &indexes, const QList<QByteArray> &names,
                quint32 version = 0x00020000)
{
    QByteArray data;
    appendU16(data, quint16(version >> 16));
    appendU16(data, quint16(version & 0xFFFF));
    data.append(QByteArray(28, '\0'));
    appendU16(data, quint16(indexes.size()));
    for (const quint16 index : indexes)
        appendU16(data, index);
    for (const QByteArray &name : names) {
        data.append(char(name.size()));
        data.append(name);
    }
    return data;
}

using Names = std::vector<QString>;

} // namespace

class TestPostNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
    void maxp_data();
    void maxp();
};

void TestPostNames::names_data()
{
    QTest::addColumn<QByteArray>("post");
    QTest::addColumn<int>("glyphCount");
    QTest::addColumn<Names>("expected");

    const QByteArray post = Post({0, 36, 258, 259, 258}, {"a.alt", "uni3042.vert"});
    QTest::newRow("own names, a standard one left out, one name twice")
        << post << 5
        << Names {QStringLiteral(".notdef"),
                  {},
                  QStringLiteral("a.alt"),
                  QStringLiteral("uni3042.vert"),
                  QStringLiteral("a.alt")};
    QTest::newRow("fewer glyphs than the table names")
        << post << 3 << Names {QStringLiteral(".notdef"), {}, QStringLiteral("a.alt")};
    QTest::newRow("more glyphs than the table names") << post << 7
                                                      << Names {QStringLiteral(".notdef"),
                                                                {},
                                                                QStringLiteral("a.alt"),
                                                                QStringLiteral("uni3042.vert"),
                                                                QStringLiteral("a.alt"),
                                                                {},
                                                                {}};
    QTest::newRow("no glyphs") << post << 0 << Names {};
    QTest::newRow("a negative count") << post << -3 << Names {};
    QTest::newRow("version 3 has no names")
        << Post({0, 258}, {"x"}, 0x00030000) << 2 << Names {{}, {}};
    QTest::newRow("empty table") << QByteArray() << 2 << Names {{}, {}};
    QTest::newRow("header only") << post.left(33) << 2 << Names {{}, {}};
    QTest::newRow("indexes cut short") << post.left(34 + 5) << 5 << Names(5);
    // The last string runs past the end: the names before it stay.
    QTest::newRow("last name cut short")
        << post.left(post.size() - 3) << 5
        << Names {
               QStringLiteral(".notdef"), {}, QStringLiteral("a.alt"), {}, QStringLiteral("a.alt")};
    QTest::newRow("index past the names")
        << Post({0, 300}, {"x"}) << 2 << Names {QStringLiteral(".notdef"), {}};
    QTest::newRow("bytes that are not printable ASCII")
        << Post({0, 258}, {QByteArray("a\x01 b\xE9\x7F", 6)}) << 2
        << Names {QStringLiteral(".notdef"), QStringLiteral("a??b??")};
    QTest::newRow("an empty name")
        << Post({0, 258}, {QByteArray()}) << 2 << Names {QStringLiteral(".notdef"), {}};
}

void TestPostNames::names()
{
    QFETCH(QByteArray, post);
    QFETCH(int, glyphCount);
    QFETCH(Names, expected);
    QCOMPARE(Tovi::postGlyphNames(post, glyphCount), expected);
}

void TestPostNames::maxp_data()
{
    QTest::addColumn<QByteArray>("maxp");
    QTest::addColumn<int>("count");
    QTest::newRow("version 0.5") << QByteArray("\x00\x00\x50\x00\x01\x02", 6) << 258;
    QTest::newRow("most glyphs") << QByteArray("\x00\x01\x00\x00\xFF\xFF\x00\x00", 8) << 65535;
    QTest::newRow("cut short") << QByteArray("\x00\x01\x00\x00\x01", 5) << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestPostNames::maxp()
{
    QFETCH(QByteArray, maxp);
    QFETCH(int, count);
    QCOMPARE(Tovi::maxpGlyphCount(maxp), count);
}

QTEST_APPLESS_MAIN(TestPostNames)
#include "tst_postnames.moc"
