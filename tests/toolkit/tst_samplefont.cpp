#include "FamilyResolver.h"
#include "GlyphCoverage.h"
#include "TextSettings.h"

#include <QtTest>

using namespace Tovi;

namespace {

// Answers with a name of its own and remembers what it was asked.
class NamingResolver : public FamilyResolver
{
public:
    QString qtFamily(const QString &family) override
    {
        asked.append(family);
        return QStringLiteral("Resolved ") + family;
    }

    QStringList asked;
};

} // namespace

// A sample's family goes through the resolver it is given, and only then;
// without one it is drawn under the catalogue's name.
class TestSampleFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void family_data();
    void family();
};

void TestSampleFont::family_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("withResolver");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("drawn");
    const QString sans = QStringLiteral("Glyphtest Sans");
    const QString resolved = QStringLiteral("Resolved Glyphtest Sans");
    QTest::newRow("resolved") << sans << 0 << true << QStringList {sans} << QStringList {resolved};
    QTest::newRow("resolved, a weight chosen")
        << sans << 700 << true << QStringList {sans} << QStringList {resolved};
    QTest::newRow("no resolver") << sans << 0 << false << QStringList() << QStringList {sans};
    QTest::newRow("no family") << QString() << 0 << true << QStringList() << QStringList();
}

void TestSampleFont::family()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(bool, withResolver);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, drawn);

    TTextSettings settings;
    settings.Family = family;
    settings.Weight = weight;
    NamingResolver resolver;
    const QFont font = SampleFont(settings, withResolver ? &resolver : nullptr);
    QCOMPARE(resolver.asked, asked);
    if (!drawn.isEmpty())
        QCOMPARE(font.families(), drawn);
    // Another font's glyphs never stand in for the sample's.
    QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
    QCOMPARE(sampleFamily(family, withResolver ? &resolver : nullptr),
             drawn.isEmpty() ? family : drawn.first());
}

QTEST_MAIN(TestSampleFont)
#include "tst_samplefont.moc"
