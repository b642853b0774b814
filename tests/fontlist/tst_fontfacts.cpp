// Facts about one face, read from fontconfig's cache for the facts fixtures.
#include "Facts.h"

#include <QFileInfo>
#include <QtTest>

using Tovi::FontFacts;

// The fixtures must be known to fontconfig when this runs: the lookups go by family name, never by
// path.
class TestFontFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void facts_data();
    void facts();
    void unknownFamilies_data();
    void unknownFamilies();
};

// The first three columns after the row name are the question, the rest the expected answer. A
// character count of -1 asks for a large count and not for an exact one.
void TestFontFacts::facts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<int>("facesInFile");
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("japanese");

    // Styles are compared as lists, so their order matters: Regular comes before Bold and before
    // Italic.
    const QStringList sansStyles {QStringLiteral("Regular"), QStringLiteral("Bold")};
    const QStringList pairStyles {QStringLiteral("Regular"), QStringLiteral("Italic")};
    // Printable ASCII: 95 characters.
    QTest::newRow("TrueType regular") << "Facts Sans" << false << false << "FactsSans-Regular.ttf"
                                      << "Regular"
                                      << "TrueType" << 0 << 1 << sansStyles << 95 << false;
    QTest::newRow("TrueType bold face") << "Facts Sans" << true << false << "FactsSans-Bold.ttf"
                                        << "Bold"
                                        << "TrueType" << 0 << 1 << sansStyles << 95 << false;
    // No italic face: the nearest is the upright one of the same weight.
    QTest::newRow("italic asked, none there")
        << "Facts Sans" << false << true << "FactsSans-Regular.ttf"
        << "Regular"
        << "TrueType" << 0 << 1 << sansStyles << 95 << false;
    // The format names the kind of outlines, CFF here, not the file's suffix.
    QTest::newRow("CFF") << "Facts Serif" << false << false << "FactsSerif-Regular.otf"
                         << "Regular"
                         << "CFF" << 0 << 1 << QStringList {QStringLiteral("Regular")} << 95
                         << false;
    QTest::newRow("collection, first face") << "Facts Pair" << false << false << "FactsPair.ttc"
                                            << "Regular"
                                            << "TrueType" << 0 << 2 << pairStyles << 95 << false;
    // Same file as the row above, but the italic wish picks face 1. Indices start at 0 while
    // facesInFile is a count, so 1 of 2 is the last face.
    QTest::newRow("collection, second face") << "Facts Pair" << false << true << "FactsPair.ttc"
                                             << "Italic"
                                             << "TrueType" << 1 << 2 << pairStyles << 95 << false;
    QTest::newRow("Japanese") << "Facts Gothic" << false << false << "FactsGothic-Regular.ttf"
                              << "Regular"
                              << "TrueType" << 0 << 1 << QStringList {QStringLiteral("Regular")}
                              << -1 << true;
}

void TestFontFacts::facts()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, file);
    QFETCH(QString, style);
    QFETCH(QString, format);
    QFETCH(int, faceIndex);
    QFETCH(int, facesInFile);
    QFETCH(QStringList, styles);
    QFETCH(int, characters);
    QFETCH(bool, japanese);

    const std::optional<FontFacts> facts = Tovi::createFontFacts()->getFontFacts(family, bold,
                                                                                 italic);
    // Stops the row here when no face was found, before the optional is dereferenced.
    QVERIFY(facts);
    QCOMPARE(facts->Family, family);
    QCOMPARE(facts->Style, style);
    const QFileInfo path(facts->FilePath);
    // Only the file name is fixed, as the fixtures' directory depends on where the tests run. The
    // path must still be absolute and lead to a real file.
    QVERIFY(path.isAbsolute());
    QCOMPARE(path.fileName(), file);
    QVERIFY(path.exists());
    QCOMPARE(facts->Format, format);
    QCOMPARE(facts->FaceIndex, faceIndex);
    QCOMPARE(facts->FacesInFile, facesInFile);
    QCOMPARE(facts->FamilyStyles, styles);
    // The branches need no braces because Qt's check macros expand to single statements. The
    // looser check prints the count, which a plain QVERIFY would not show on failure.
    if (characters >= 0)
        QCOMPARE(facts->CharacterCount, characters);
    else
        QVERIFY2(facts->CharacterCount > 2000, qPrintable(QString::number(facts->CharacterCount)));
    // Latin-only coverage lists the languages written in basic Latin alone.
    QVERIFY(facts->Languages.contains(QStringLiteral("sw")));
    QVERIFY(facts->Languages.contains(QStringLiteral("zu")));
    // Russian needs Cyrillic letters, so it must be missing for each of the fixtures, the Japanese
    // one included.
    QVERIFY(!facts->Languages.contains(QStringLiteral("ru")));
    // Checks both directions: "ja" must be listed for the Japanese face and must not be for the
    // others.
    QCOMPARE(facts->Languages.contains(QStringLiteral("ja")), japanese);
    // Sorting a copy and comparing shows that the languages arrive already in QString's own order,
    // by code unit.
    QStringList sorted = facts->Languages;
    sorted.sort();
    QCOMPARE(facts->Languages, sorted);
}

void TestFontFacts::unknownFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("empty") << QString();
    QTest::newRow("not installed") << QStringLiteral("No Such Family");
    // fontconfig would match these ignoring case and blanks; the catalogue's
    // names are exact.
    QTest::newRow("other case") << QStringLiteral("facts sans");
    QTest::newRow("other blanks") << QStringLiteral("FactsSans");
    // fontconfig resolves a generic name to some installed family, which would pass for an answer
    // to a name nobody installed.
    QTest::newRow("a generic name") << QStringLiteral("sans-serif");
}

// An unknown family gives no facts at all, not those of a substitute font.
void TestFontFacts::unknownFamilies()
{
    QFETCH(QString, family);
    QVERIFY(!Tovi::createFontFacts()->getFontFacts(family, false, false));
}

// Runs with a QCoreApplication only, so the facts have to be readable without Qt's GUI font
// database.
QTEST_GUILESS_MAIN(TestFontFacts)
#include "tst_fontfacts.moc"
