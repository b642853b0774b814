/*
 * Checks text shaping and drawing against three font families, which must already be available to
 * Qt when the tests start. A test builds a font and a FeatureSettings, passes both with a short
 * string to the shared Shaper, and examines the ShapedText that comes back. The result is held
 * against QRawFont's own glyphs, against fixed values, or, once painted into an image, against the
 * rows of ink it leaves. A default FeatureSettings serves as the reference that a chosen feature
 * or axis is compared with.
 */
#include "FeatureSettings.h"
#include "Shaper.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>

using namespace Glyphmere;

namespace {

// The tests rely on what each family has: this one carries the six features tested and no axes,
// the plain one no features at all, and the variable one the axes wght and BNCE with three named
// instances.
const QString kFeatures = QStringLiteral("Feature Serif");
const QString kPlain = QStringLiteral("Plain Serif");
const QString kVar = QStringLiteral("Feature Var");

QFont fontOf(const QString &family, int pixels = 40)
{
    QFont font;
    font.setFamilies({family});
    // Pixels rather than points, so that ink heights do not depend on the screen's resolution.
    font.setPixelSize(pixels);
    // Keeps Qt from filling in missing characters from other fonts, so that results speak for the
    // named family alone.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

OpenTypeTag Tag(const char *text) { return tagFromString(QString::fromLatin1(text)); }

FeatureSettings With(const char *tag, bool on)
{
    FeatureSettings settings;
    settings.setFeature(Tag(tag), on);
    return settings;
}

// The value may lie outside the face's range; axesClampPerFace passes 1000 and 1 for wght and
// expects 900 and 100 to be applied.
FeatureSettings atAxis(const char *tag, float value)
{
    FeatureSettings settings;
    settings.SetAxis(Tag(tag), value);
    return settings;
}

QImage Drawn(const ShapedText &shaped, const QFont &font)
{
    QImage image(600, 120, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and inkHeight takes whatever is not pure white for ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    Shaper::Draw(painter, shaped, QPointF(10, 80), font);
    return image;
}

// Rows of the image that hold ink.
int inkHeight(const QImage &image)
{
    // -1 means that no inked row has been found yet.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The faint grey of a smoothed edge counts as ink too.
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                if (top < 0)
                    top = y;
                // Moves down with each inked row, so blank rows between inked ones are part of the
                // height; one inked pixel settles a row.
                bottom = y;
                break;
            }
        }
    }
    // Both ends are inclusive: ink from row 50 to row 79 gives 30. A blank image needs its own
    // case, since the formula would give 1 for it.
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

// Qt Test calls the private slots itself. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once for each row.
class TestShaper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tags();
    void defaultsAreTheCharacterMap_data();
    void defaultsAreTheCharacterMap();
    void featureChangesOnlyFacesThatHaveIt_data();
    void featureChangesOnlyFacesThatHaveIt();
    void layoutNamesFeaturesAndAxes();
    void axesClampPerFace_data();
    void axesClampPerFace();
    void axisDrawsOutlines();
    void namedInstanceIsWhereQtDraws();
    void missingCountsTheShapedRun();
    void longTextKeepsWhatAScreenShows();
    void staticRunDrawsAsQtDoes();
};

void TestShaper::tags()
{
    QCOMPARE(tagToString(Tag("smcp")), QStringLiteral("smcp"));
    QCOMPARE(tagFromString(u"sm"), 0u);
    // Four characters long, but one is outside ASCII, so the length alone does not make a tag
    // valid.
    QCOMPARE(tagFromString(u"sm\u00e9p"), 0u);
    // None of the four bytes is printable, and each one becomes a question mark.
    QCOMPARE(tagToString(0x01020304u), QStringLiteral("????"));
    FeatureSettings settings;
    QVERIFY(settings.IsDefault());
    settings.setFeature(Tag("smcp"), true);
    settings.setFeature(Tag("liga"), false);
    QCOMPARE(settings.FeatureState(Tag("liga")), std::optional<bool>(false));
    // Off is a stored choice, distinct from unset, so only nullopt takes an entry away and lets
    // the settings count as default again.
    settings.setFeature(Tag("smcp"), std::nullopt);
    settings.setFeature(Tag("liga"), std::nullopt);
    QVERIFY(settings.IsDefault());
}

void TestShaper::defaultsAreTheCharacterMap_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("features") << kFeatures;
    QTest::newRow("plain") << kPlain;
    QTest::newRow("variable") << kVar;
}

void TestShaper::defaultsAreTheCharacterMap()
{
    QFETCH(QString, family);
    const QFont font = fontOf(family);
    // Has no "fi": liga is on by default in the features family, and a ligature would break the
    // match of one glyph per character.
    const QString text = QStringLiteral("Hand 123 xyz");
    const ShapedText shaped = Shaper::Instance().Shape(font, text, FeatureSettings());
    QVERIFY(shaped.Valid);
    // The face's own glyphs, one per character, nothing from another font.
    const QRawFont raw = QRawFont::fromFont(font);
    // Qt quietly substitutes another family when the wanted one is absent; the glyph comparison
    // could then pass on the wrong face.
    QVERIFY(raw.familyName() == family);
    QCOMPARE(shaped.Glyphs, raw.glyphIndexesForString(text));
    QVERIFY(shaped.LackingFeatures.isEmpty());
    QCOMPARE(shaped.Missing.Count, 0);
}

void TestShaper::featureChangesOnlyFacesThatHaveIt_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("text");
    QTest::newRow("smcp") << QStringLiteral("smcp") << true << QStringLiteral("Hand");
    QTest::newRow("onum") << QStringLiteral("onum") << true << QStringLiteral("2026");
    QTest::newRow("tnum") << QStringLiteral("tnum") << true << QStringLiteral("2026");
    QTest::newRow("frac") << QStringLiteral("frac") << true << QStringLiteral("1/2");
    QTest::newRow("ss01") << QStringLiteral("ss01") << true << QStringLiteral("cab");
    // Runs the other way round: the ligature in "find" is there by default, so switching the
    // feature off is what changes the glyphs.
    QTest::newRow("liga off") << QStringLiteral("liga") << false << QStringLiteral("find");
}

void TestShaper::featureChangesOnlyFacesThatHaveIt()
{
    QFETCH(QString, tag);
    QFETCH(bool, on);
    QFETCH(QString, text);
    FeatureSettings settings;
    settings.setFeature(tagFromString(tag), on);
    for (const QString &family : {kFeatures, kPlain, kVar}) {
        const QFont font = fontOf(family);
        const ShapedText plain = Shaper::Instance().Shape(font, text, FeatureSettings());
        const ShapedText chosen = Shaper::Instance().Shape(font, text, settings);
        const bool has = family == kFeatures;
        QVERIFY2((plain.Glyphs != chosen.Glyphs) == has, qPrintable(family));
        // A feature the face lacks is reported even when it was switched off, as the liga row
        // expects of the other two families.
        QCOMPARE(chosen.LackingFeatures.contains(tagFromString(tag)), !has);
        const QRawFont raw = QRawFont::fromFont(font);
        // Glyph 0 is the missing-glyph box, and an empty path would draw nothing. The second check
        // holds only because no row's text contains a space.
        for (quint32 glyph : chosen.Glyphs)
            QVERIFY(glyph > 0 && raw.pathForGlyph(glyph).elementCount() > 0);
        QCOMPARE(chosen.Missing.Count, 0);
    }
}

void TestShaper::layoutNamesFeaturesAndAxes()
{
    const FaceLayout layout = Shaper::Instance().Layout(fontOf(kFeatures));
    QVERIFY(layout.Valid);
    for (const char *tag : {"frac", "liga", "onum", "smcp", "ss01", "tnum"})
        QVERIFY2(layout.HasFeature(Tag(tag)), tag);
    // Stays empty if the feature is not listed, which fails the comparison below.
    QString ss01;
    for (const FaceFeature &feature : layout.Features) {
        if (feature.Tag == Tag("ss01"))
            ss01 = feature.Name;
    }
    QCOMPARE(ss01, QStringLiteral("Open a"));
    QVERIFY(layout.Systems.contains(QStringLiteral("latn/dflt: frac liga onum smcp ss01 tnum")));
    QVERIFY(layout.Axes.isEmpty());

    QVERIFY(Shaper::Instance().Layout(fontOf(kPlain)).Features.isEmpty());

    const FaceLayout variable = Shaper::Instance().Layout(fontOf(kVar));
    // A failed QCOMPARE leaves the test, so the sizes are checked before the elements are read.
    QCOMPARE(variable.Axes.size(), 2);
    QCOMPARE(variable.Axes.at(0).Tag, Tag("wght"));
    QCOMPARE(variable.Axes.at(0).Min, 100.f);
    QCOMPARE(variable.Axes.at(0).Default, 400.f);
    QCOMPARE(variable.Axes.at(0).Max, 900.f);
    QCOMPARE(variable.Axes.at(1).Name, QStringLiteral("Bounce"));
    QCOMPARE(variable.Instances.size(), 3);
    QCOMPARE(variable.Instances.at(2).Name, QStringLiteral("Black"));
    // Coordinates follow the order of Axes: wght 900, then Bounce 0.
    QCOMPARE(variable.Instances.at(2).Coords, QList<float>({900.f, 0.f}));
}

void TestShaper::axesClampPerFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<float>("wanted");
    QTest::addColumn<float>("applied");
    QTest::addColumn<bool>("lacking");
    QTest::newRow("within") << kVar << QStringLiteral("wght") << 700.f << 700.f << false;
    QTest::newRow("above") << kVar << QStringLiteral("wght") << 1000.f << 900.f << false;
    QTest::newRow("below") << kVar << QStringLiteral("wght") << 1.f << 100.f << false;
    QTest::newRow("own axis") << kVar << QStringLiteral("BNCE") << 150.f << 100.f << false;
    // Where the axis is lacking nothing is applied, so the 0 in this row is a filler that is not
    // compared.
    QTest::newRow("static face") << kFeatures << QStringLiteral("wght") << 700.f << 0.f << true;
    QTest::newRow("unknown axis") << kVar << QStringLiteral("opsz") << 12.f << 0.f << true;
}

void TestShaper::axesClampPerFace()
{
    QFETCH(QString, family);
    QFETCH(QString, tag);
    QFETCH(float, wanted);
    QFETCH(float, applied);
    QFETCH(bool, lacking);
    const ShapedText shaped = Shaper::Instance().Shape(fontOf(family), u"Hand",
                                                       atAxis(qPrintable(tag), wanted));
    QVERIFY(shaped.Valid);
    QCOMPARE(shaped.LackingAxes.contains(tagFromString(tag)), lacking);
    if (lacking) {
        QVERIFY(shaped.Applied.isEmpty());
        QVERIFY(!shaped.UsesOutline);
    } else {
        QCOMPARE(shaped.Applied.size(), 1);
        QCOMPARE(shaped.Applied.at(0).Value, applied);
        // None of the wght rows ends at the default of 400, where axisDrawsOutlines expects no
        // outline.
        QVERIFY(shaped.UsesOutline);
    }
}

void TestShaper::axisDrawsOutlines()
{
    const QFont font = fontOf(kVar);
    const QString text = QStringLiteral("HHHH");
    const int thin = inkHeight(
        Drawn(Shaper::Instance().Shape(font, text, atAxis("wght", 100)), font));
    const int regular = inkHeight(
        Drawn(Shaper::Instance().Shape(font, text, FeatureSettings()), font));
    const int black = inkHeight(
        Drawn(Shaper::Instance().Shape(font, text, atAxis("wght", 900)), font));
    // The fixture's boxes grow taller with the weight.
    QVERIFY2(thin < regular && regular < black,
             qPrintable(QStringLiteral("%1 %2 %3").arg(thin).arg(regular).arg(black)));
    // At the default the face is drawn by Qt, not as outlines.
    QVERIFY(!Shaper::Instance().Shape(font, text, atAxis("wght", 400)).UsesOutline);
}

void TestShaper::namedInstanceIsWhereQtDraws()
{
    QFont black = fontOf(kVar);
    black.setStyleName(QStringLiteral("Black"));
    // Whether a style name selects an instance of a variable font depends on the platform's font
    // support, so the test is skipped where Qt gives another style.
    if (QRawFont::fromFont(black).styleName() != QLatin1String("Black"))
        QSKIP("Qt draws no named instance of the fixture here");
    const QString text = QStringLiteral("HHHH");
    const QFont regular = fontOf(kVar);
    const int heavy = inkHeight(
        Drawn(Shaper::Instance().Shape(black, text, FeatureSettings()), black));
    const int plain = inkHeight(
        Drawn(Shaper::Instance().Shape(regular, text, FeatureSettings()), regular));
    QVERIFY(heavy > plain);
    // The instance's own point needs no outlines; the default does.
    QVERIFY(!Shaper::Instance().Shape(black, text, atAxis("wght", 900)).UsesOutline);
    // Measured from this font's own point, 900, the face's default of 400 is a departure and has
    // to be drawn as outlines.
    const ShapedText back = Shaper::Instance().Shape(black, text, atAxis("wght", 400));
    QVERIFY(back.UsesOutline);
    // One row of tolerance, as outlines and Qt's own glyphs may be smoothed differently at the
    // edges.
    QVERIFY(qAbs(inkHeight(Drawn(back, black)) - plain) <= 1);
}

void TestShaper::missingCountsTheShapedRun()
{
    const QFont font = fontOf(kFeatures);
    const QString text = QStringLiteral("a\u3042b\u3042 c\u00e9");
    const ShapedText plain = Shaper::Instance().Shape(font, text, FeatureSettings());
    const ShapedText smcp = Shaper::Instance().Shape(font, text, With("smcp", true));
    // U+3042 occurs twice but counts once: distinct characters are counted, and listed in the
    // order they first appear.
    QCOMPARE(plain.Missing.Count, 2);
    QCOMPARE(plain.Missing.First, QList<char32_t>({0x3042, 0xE9}));
    // Substitutions change glyphs, not what the face covers.
    QCOMPARE(smcp.Missing, plain.Missing);
}

void TestShaper::longTextKeepsWhatAScreenShows()
{
    // A long sample: every character counted, only a screen's width kept.
    const QFont font = fontOf(kVar, 100);
    // The uncovered character comes last, far beyond the glyphs that are kept, so it is found only
    // if the whole text is examined.
    const QString text = QString(20000, u'H') + QStringLiteral("\u3042");
    const ShapedText shaped = Shaper::Instance().Shape(font, text, atAxis("wght", 900));
    QVERIFY(shaped.Glyphs.size() < 2000);
    QCOMPARE(shaped.Glyphs.size(), shaped.Positions.size());
    // The advance still covers the whole text: 20000 letters at more than 5 pixels each, although
    // fewer than 2000 glyphs remain.
    QVERIFY(shaped.Advance > 100000);
    QCOMPARE(shaped.Missing.Count, 1);
    QVERIFY(shaped.Outline.boundingRect().right() < 17000);
}

void TestShaper::staticRunDrawsAsQtDoes()
{
    // A run without features is the face's own glyphs where Qt puts them.
    const QFont font = fontOf(kFeatures);
    const ShapedText shaped = Shaper::Instance().Shape(font, u"Hand", FeatureSettings());
    QVERIFY(!shaped.UsesOutline);
    QCOMPARE(shaped.Font.familyName(), kFeatures);
    // Without ink here, the last comparison would prove little, as a blank image also differs from
    // a drawn one.
    QVERIFY(inkHeight(Drawn(shaped, font)) > 0);
    const ShapedText smcp = Shaper::Instance().Shape(font, u"Hand", With("smcp", true));
    // Shows that drawing uses the substituted glyphs and does not go back to the plain text.
    QVERIFY(Drawn(smcp, font) != Drawn(shaped, font));
}

// Creates the application object that QFont and QRawFont need, so fonts are built inside the tests
// and not as constants at the top.
QTEST_MAIN(TestShaper)
#include "tst_shaper.moc"
