/*
 * Drives the main window to check that a chosen weight, width and slant picks the right face of a
 * family, and that the row, its name bar, its tooltip and the detail window say what was really
 * drawn. Every test gets a window of its own from init() and loses it in cleanup(). Many tests
 * tick a family to get a favourites row, set the choice through the controls, and then compare the
 * row's record of its face with what Qt resolved or with the pixels themselves. The families are
 * fixtures, and the expected values depend on exactly which faces each one has.
 */
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "DetailStyleChooser.h"
#include "FaceChoice.h"
#include "FavoriteListItemParts.h"
#include "NamedInstances.h"
#include "ShapedSampleText.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "FaceData.h"
#include "Faces.h"
#include "QtConfig.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::rowOf;

namespace {

// Nine upright weights from 100 to 900 and one regular italic, so upright weights match exactly
// while a bold italic has to be made up.
const QString kWeights = QStringLiteral("Weights Sans");
const QString kLonely = QStringLiteral("Lonely Sans");
// Has condensed and extra-condensed faces, and bold as its heaviest weight, for choices that must
// fall back to the nearest width or weight.
const QString kWidths = QStringLiteral("Widths Sans");
// A variable family whose named instances leave gaps: 100 is there as Thin, 300 is not.
const QString kAxis = QStringLiteral("Axis Sans");
// A variable family Qt gets only when a row draws it, as bytes.
const QString kInstances = QStringLiteral("Instance Sans");

bool IsJapanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QLatin1String("ja");
}

// The English text, or its Japanese where the interface is Japanese.
QString Say(const char *english, const char *japanese)
{
    return IsJapanese() ? QString::fromUtf8(japanese) : QString::fromUtf8(english);
}

// A line of text in a font, black on white.
QImage Drawn(const QFont &font)
{
    QImage image(420, 80, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory; without the fill two pictures of the same text
    // could differ at random.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 55, QStringLiteral("Hamburgefonstiv"));
    return image;
}

// How much of a widget's picture is ink, from 0 to 1.
double inkOf(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += 1.0 - qGray(image.pixel(x, y)) / 255.0;
    }
    // Dividing by the area makes labels of different sizes comparable: an all-white picture gives
    // 0, an all-black one 1, and one with a tenth of its pixels black 0.1.
    return ink / (double(image.width()) * image.height());
}

} // namespace

class TestFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void styleBoxKeepsItsFourEntries();
    void styleEntrySetsTheChoice_data();
    void styleEntrySetsTheChoice();
    void choiceShowsItsEntryOrNone_data();
    void choiceShowsItsEntryOrNone();
    void rowDrawsNearestFace_data();
    void rowDrawsNearestFace();
    void variableFaceHandedOverDrawsEachInstance_data();
    void variableFaceHandedOverDrawsEachInstance();
    void namedInstancesLeaveWithTheirBytes();
    void faceChoiceReachesEveryRow();
    void tooltipSaysAskedDrawnAndNamedStyles();
    void syntheticMarkerMatchesPixels_data();
    void syntheticMarkerMatchesPixels();
    void controlsAreNamedForScreenReaders();
    void detailWindowDrawsAnyNamedStyle();

private:
    TFavoriteListItem *Tick(const QString &family);
    void Choose(int weight, int stretch, bool italic);
    FaceChoiceControls *Face() const { return w->favorites()->faceChoice(); }
    std::unique_ptr<TfrmMain> w;
};

// Qt Test calls this before each test and before each row of a test's data, so every row starts on
// a new window rather than on the ticks of the one before.
void TestFaces::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

// Destroys the window before the next init() builds one. Assigning over the old pointer instead
// would have two main windows alive at once.
void TestFaces::cleanup() { w.reset(); }

// Clicks the check box of the family's row and hands back the last row of the favourites list,
// which relies on a newly ticked family being added at the end.
TFavoriteListItem *TestFaces::Tick(const QString &family)
{
    AppTest::clickCheck(*w, rowOf(*w, family));
    return favoriteRow(*w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
}

// Sets the choice through the three controls and then checks that they add up to it. A failed
// check returns from this helper alone: the test is marked as failed but its caller runs on.
void TestFaces::Choose(int weight, int stretch, bool italic)
{
    FaceChoiceControls *face = Face();
    AppTest::Part<QComboBox>(*w, "cmbbxFontWeight")
        ->setCurrentIndex(AppTest::Part<QComboBox>(*w, "cmbbxFontWeight")->findData(weight));
    AppTest::Part<QComboBox>(*w, "cmbbxFontWidth")
        ->setCurrentIndex(AppTest::Part<QComboBox>(*w, "cmbbxFontWidth")->findData(stretch));
    // A click toggles the box, so it is sent only when the state has to change.
    if (AppTest::Part<QCheckBox>(*w, "chbxFontItalic")->isChecked() != italic)
        QTest::mouseClick(AppTest::Part<QCheckBox>(*w, "chbxFontItalic"), Qt::LeftButton);
    QCOMPARE(face->Choice(), (FaceChoice {weight, stretch, italic}));
}

void TestFaces::styleBoxKeepsItsFourEntries()
{
    QComboBox *box = AppTest::Part<QComboBox>(*w, "cmbbxFontStyle");
    QCOMPARE(box->count(), 4);
    const QStringList expected = IsJapanese()
        ? QStringList {QStringLiteral(u"標準"), QStringLiteral(u"太字"), QStringLiteral(u"斜体"),
                       QStringLiteral(u"太字 + 斜体")}
        : QStringList {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                       QStringLiteral("Bold + Italic")};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(box->itemText(k), expected.at(k));
    QCOMPARE(box->currentIndex(), 0);
    // The new controls speak the interface's language too.
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontWeight")->itemText(0),
             Say("Thin (100)", "極細 (100)"));
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontWidth")->itemText(2),
             Say("Condensed", "狭い幅"));
    QCOMPARE(AppTest::Part<QCheckBox>(*w, "chbxFontItalic")->text(), Say("Italic", "斜体"));
}

void TestFaces::styleEntrySetsTheChoice_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Regular") << 0 << 400 << false;
    QTest::newRow("Bold") << 1 << 700 << false;
    QTest::newRow("Italic") << 2 << 400 << true;
    QTest::newRow("Bold + Italic") << 3 << 700 << true;
}

void TestFaces::styleEntrySetsTheChoice()
{
    QFETCH(int, entry);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    // From a choice no entry names, with a width of its own.
    Choose(300, 75, !italic);
    // No entry is current here, so setting any entry below is a real change. From index 0,
    // setCurrentIndex(0) would emit no signal and the Regular row would test nothing.
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->currentIndex(), -1);
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setFocus();
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(entry);
    // The width goes back to 100 with every entry. For Bold the choice goes from 300, 75, italic
    // to 700, 100, upright: all three values change.
    QCOMPARE(Face()->Choice(), (FaceChoice {weight, 100, italic}));
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->currentIndex(), entry);
}

void TestFaces::choiceShowsItsEntryOrNone_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("entry");
    QTest::newRow("400") << 400 << 100 << false << 0;
    QTest::newRow("700") << 700 << 100 << false << 1;
    QTest::newRow("400 italic") << 400 << 100 << true << 2;
    QTest::newRow("700 italic") << 700 << 100 << true << 3;
    // An entry needs its exact weight and the normal width: 600 is not rounded up to Bold, and 400
    // at width 75 is not Regular.
    QTest::newRow("600") << 600 << 100 << false << -1;
    QTest::newRow("100 italic") << 100 << 100 << true << -1;
    QTest::newRow("400 condensed") << 400 << 75 << false << -1;
    QTest::newRow("700 expanded") << 700 << 125 << false << -1;
}

void TestFaces::choiceShowsItsEntryOrNone()
{
    QFETCH(int, weight);
    QFETCH(int, stretch);
    QFETCH(bool, italic);
    QFETCH(int, entry);
    Choose(weight, stretch, italic);
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->currentIndex(), entry);
    // An unnamed choice is shown by index -1, not by an entry added for it.
    QCOMPARE(AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->count(), 4);
}

void TestFaces::rowDrawsNearestFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("drawn");
    // What the name bar says: empty when the face is the one asked for.
    QTest::addColumn<QString>("bar");
    const char *names[] = {"Thin",     "ExtraLight", "Light",     "Regular", "Medium",
                           "SemiBold", "Bold",       "ExtraBold", "Black"};
    // Index k stands for weight 100 * (k + 1), so k = 5 asks for 600 and expects SemiBold. Each of
    // the nine is an exact match, hence the empty bar.
    for (int k = 0; k < 9; ++k) {
        QTest::addRow("nine weights, %d", 100 * (k + 1))
            << kWeights << 100 * (k + 1) << 100 << false << QString::fromLatin1(names[k])
            << QString();
    }
    QTest::newRow("nine weights, italic") << kWeights << 400 << 100 << true << "Italic"
                                          << "";
    // The slant counts before the weight: the regular italic, made bold.
    QTest::newRow("nine weights, bold italic") << kWeights << 700 << 100 << true << "Italic"
                                               << Say("Italic, synthetic bold", "Italic, 合成太字");
    QTest::newRow("nine weights, condensed") << kWeights << 400 << 75 << false << "Regular"
                                             << "Regular";
    QTest::newRow("Regular only, regular") << kLonely << 400 << 100 << false << "Regular"
                                           << "";
    QTest::newRow("Regular only, thin") << kLonely << 100 << 100 << false << "Regular"
                                        << "Regular";
    // 600 from a Regular face stays as it is, while 700 in the next row is emboldened: the marker
    // has to follow that border.
    QTest::newRow("Regular only, semibold") << kLonely << 600 << 100 << false << "Regular"
                                            << "Regular";
    QTest::newRow("Regular only, bold") << kLonely << 700 << 100 << false << "Regular"
                                        << Say("Regular, synthetic bold", "Regular, 合成太字");
    QTest::newRow("Regular only, italic") << kLonely << 400 << 100 << true << "Regular"
                                          << Say("Regular, synthetic italic", "Regular, 合成斜体");
    QTest::newRow("Regular only, black italic")
        << kLonely << 900 << 100 << true << "Regular"
        << Say("Regular, synthetic bold, synthetic italic", "Regular, 合成太字, 合成斜体");
    QTest::newRow("widths, condensed") << kWidths << 400 << 75 << false << "Condensed"
                                       << "";
    QTest::newRow("widths, condensed bold") << kWidths << 700 << 75 << false << "Condensed Bold"
                                            << "";
    QTest::newRow("widths, extra-condensed") << kWidths << 400 << 63 << false << "ExtraCondensed"
                                             << "";
    QTest::newRow("widths, ultra-condensed: the narrowest there is")
        << kWidths << 400 << 50 << false << "ExtraCondensed"
        << "ExtraCondensed";
    // The width is kept and the weight gives way: 600 goes to the condensed bold, which needs
    // nothing made up.
    QTest::newRow("widths, condensed semibold") << kWidths << 600 << 75 << false << "Condensed Bold"
                                                << "Condensed Bold";
    // Bold is the heaviest here. It falls short of 900 but is not emboldened further, so the bar
    // gives the plain name.
    QTest::newRow("widths, black") << kWidths << 900 << 100 << false << "Bold"
                                   << "Bold";
    QTest::newRow("variable, thin") << kAxis << 100 << 100 << false << "Thin"
                                    << "";
    // Drawn as a named instance, not with the axis set to 300: Regular at 400 is 100 away, Thin at
    // 100 is 200 away.
    QTest::newRow("variable, light") << kAxis << 300 << 100 << false << "Regular"
                                     << "Regular";
}

// Compares three accounts of the same row: the face it recorded, the face Qt resolves its label's
// font to, and the words of the name bar.
void TestFaces::rowDrawsNearestFace()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(int, stretch);
    QFETCH(bool, italic);
    QFETCH(QString, drawn);
    QFETCH(QString, bar);
    TFavoriteListItem *row = Tick(family);
    QVERIFY(row);
    Choose(weight, stretch, italic);
    QCOMPARE(row->drawnFace().StyleName, drawn);
    // Never another family, never a face squeezed to a width it lacks.
    const QFont font = row->Parts()->text->font();
    QVERIFY(font.families().value(0).contains(family));
    QCOMPARE(QFontInfo(font).styleName(), drawn);
    QVERIFY(font.stretch() == stretch || font.stretch() == QFont::AnyStretch);
    Tovi::TText *label = row->Parts()->textFace;
    QCOMPARE(label->Text(), bar);
    QCOMPARE(label->isVisible(), !bar.isEmpty());
    if (!bar.isEmpty())
        QVERIFY2(row->AccessibleName().contains(bar), qPrintable(row->AccessibleName()));
}

void TestFaces::variableFaceHandedOverDrawsEachInstance_data()
{
    // Weight 400 is left out because Regular is the yardstick the others are measured against.
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QString>("bar");
    QTest::newRow("thin") << 100 << "Thin"
                          << "";
    QTest::newRow("extra light") << 200 << "Extra Light"
                                 << "";
    QTest::newRow("semibold") << 600 << "Semi Bold"
                              << "";
    // Qt would embolden it, its face's weight class (its default's) being
    // lighter: drawn as it is all the same.
    QTest::newRow("black") << 900 << "Black"
                           << "";
}

void TestFaces::variableFaceHandedOverDrawsEachInstance()
{
    QFETCH(int, weight);
    QFETCH(QString, drawn);
    QFETCH(QString, bar);
    TFavoriteListItem *row = Tick(kInstances);
    QVERIFY(row);
    // Measured before Choose, while the new window still has the regular choice; later it would be
    // the chosen weight's ink.
    const double regular = inkOf(row->Parts()->text);
    // Qt has this family only from the bytes handed to it, as with the
    // user's own fonts: never from the interface's configuration.
    const QList<Tovi::NamedFace> held = Tovi::toolkitFacesNamed(kInstances);
    QVERIFY(!held.isEmpty());
    for (const Tovi::NamedFace &face : held)
        QVERIFY2(face.File.startsWith(QLatin1String(":qmemoryfonts/")), qPrintable(face.File));

    Choose(weight, 100, false);
    const Tovi::DrawnFace &face = row->drawnFace();
    QCOMPARE(face.StyleName, drawn);
    QCOMPARE(QFontInfo(row->Parts()->text->font()).styleName(), drawn);
    QCOMPARE(row->Parts()->textFace->Text(), bar);
    // The instance's own outlines: lighter strokes below Regular, heavier above.
    const double ink = inkOf(row->Parts()->text);
    const QByteArray inks = QByteArray::number(ink) + " against " + QByteArray::number(regular);
    // The ink must move by more than a tenth: with 0.10 for Regular, a thin one has to be under
    // 0.09 and a black one over 0.11. Drawing the default outlines under another style's name
    // would leave it unchanged and fail.
    if (weight < 400)
        QVERIFY2(ink < regular * 0.9, inks.constData());
    else
        QVERIFY2(ink > regular * 1.1, inks.constData());
}

void TestFaces::namedInstancesLeaveWithTheirBytes()
{
    // A copy of the variable fixture under a name of its own, handed over
    // and taken back as a changed file's old version is.
    const QList<Tovi::FaceFile> files = Tovi::FontFaces::Instance().Faces(kInstances);
    QVERIFY(!files.isEmpty());
    QFile file(files.first().File);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString name = QStringLiteral("Instance Copy");
    // The new name keeps the copy apart from the fixture's own family, which other tests may have
    // handed to Qt already: what Qt lists under it comes from these bytes alone.
    const QByteArray copy = Tovi::withFamilyNames(file.readAll(), {{0, name}});
    NamedInstances &instances = NamedInstances::Instance();
    const int id = instances.Add(copy);
    QVERIFY(id >= 0);
    const QStringList styles = QFontDatabase::styles(name);
    QVERIFY2(styles.contains(QStringLiteral("Thin")) && styles.contains(QStringLiteral("Black")),
             qPrintable(styles.join(QLatin1Char(','))));
    instances.Remove(id);
    QVERIFY(!QFontDatabase::families().contains(name));
    // Qt gives the next bytes the freed id: none of the old instances
    // comes back under it.
    QFile lonely(Tovi::FontFaces::Instance().Faces(kLonely).value(0).File);
    QVERIFY(lonely.open(QIODevice::ReadOnly));
    // Different bytes under the same name: the lonely font has one style, so a Thin or Black still
    // listed afterwards could only be left over from the first copy.
    const int next = instances.Add(Tovi::withFamilyNames(lonely.readAll(), {{0, name}}));
    QCOMPARE(next, id);
    QCOMPARE(QFontDatabase::styles(name), QStringList {QStringLiteral("Regular")});
    instances.Remove(next);
    QVERIFY(!QFontDatabase::families().contains(name));
}

void TestFaces::faceChoiceReachesEveryRow()
{
    TFavoriteListItem *weights = Tick(kWeights);
    TFavoriteListItem *lonely = Tick(kLonely);
    // Both rows exist before the choice changes, so this checks that rows already made are
    // redrawn, not just that new ones start right.
    Choose(300, 100, false);
    QCOMPARE(weights->drawnFace().StyleName, QStringLiteral("Light"));
    QCOMPARE(lonely->drawnFace().StyleName, QStringLiteral("Regular"));
    QCOMPARE(weights->TextSettings().Weight, 300);
    // The top row follows as well, and the style box sets the weight back.
    AppTest::clickRow(*w, rowOf(*w, kWeights));
    QCOMPARE(w->Current()->drawnFace().StyleName, QStringLiteral("Light"));
    AppTest::Part<QComboBox>(*w, "cmbbxFontStyle")->setCurrentIndex(1);
    QCOMPARE(weights->drawnFace().StyleName, QStringLiteral("Bold"));
    QCOMPARE(w->Current()->drawnFace().StyleName, QStringLiteral("Bold"));
    QCOMPARE(lonely->Parts()->textFace->Text(),
             Say("Regular, synthetic bold", "Regular, 合成太字"));
}

void TestFaces::tooltipSaysAskedDrawnAndNamedStyles()
{
    TFavoriteListItem *row = Tick(kLonely);
    // All three parts of the request miss the family's one face, but only the slant is made up.
    // The tooltip has to say so, claiming neither the width nor the weight.
    Choose(100, 75, true);
    // value() returns an empty string past the end, so a missing line fails the comparison instead
    // of crashing.
    const QStringList lines = row->toolTip().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), Say("Asked for: Condensed Thin Italic", "指定: 狭い幅 極細 斜体"));
    QCOMPARE(lines.value(1), Say("Drawn: Regular (synthetic italic)", "描画: Regular (合成斜体)"));
    QCOMPARE(lines.value(2), Say("Named styles: Regular", "名前付きスタイル: Regular"));
    QCOMPARE(row->Parts()->textFace->toolTip(), row->toolTip());

    TFavoriteListItem *weights = Tick(kWeights);
    QCOMPARE(weights->NamedStyles(),
             (QStringList {QStringLiteral("Thin"), QStringLiteral("ExtraLight"),
                           QStringLiteral("Light"), QStringLiteral("Regular"),
                           QStringLiteral("Medium"), QStringLiteral("SemiBold"),
                           QStringLiteral("Bold"), QStringLiteral("ExtraBold"),
                           QStringLiteral("Black"), QStringLiteral("Italic")}));
    QVERIFY(weights->toolTip().endsWith(
        QStringLiteral("Thin, ExtraLight, Light, Regular, Medium, SemiBold, Bold, ExtraBold, "
                       "Black, Italic")));
}

void TestFaces::syntheticMarkerMatchesPixels_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    // Five families, four weights and two slants make 40 rows. 600 and 700 lie on either side of
    // the point where a Regular face gets emboldened.
    for (const QString &family : {kWeights, kLonely, kWidths, kAxis, kInstances}) {
        for (int weight : {400, 600, 700, 900}) {
            for (bool italic : {false, true})
                QTest::addRow("%s %d%s", qPrintable(family), weight, italic ? " italic" : "")
                    << family << weight << italic;
        }
    }
}

// Lets the pixels decide whether Qt made anything up, and holds the marker to it in both
// directions. Lonely Sans at 700 is drawn bolder than its own Regular, so the pictures differ and
// the bar must say so; Widths Sans at 900 is its plain Bold, so they match and the word must be
// missing.
void TestFaces::syntheticMarkerMatchesPixels()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    TFavoriteListItem *row = Tick(family);
    Choose(weight, 100, italic);
    const Tovi::DrawnFace &face = row->drawnFace();
    // The face by its own name, asked for nothing Qt would make up.
    QFont own = face.Font;
    // The style name picks the face; the normal weight and upright slant then keep Qt from adding
    // to it. With the weight left at 700 both pictures would be emboldened alike and no difference
    // would show.
    own.setStyleName(face.StyleName);
    own.setWeight(QFont::Normal);
    own.setItalic(false);
    const bool madeUp = Drawn(face.Font) != Drawn(own);
    const QString bar = row->Parts()->textFace->Text();
    const bool marked = bar.contains(Say("synthetic", "合成"));
    QCOMPARE(marked, madeUp);
    QCOMPARE(face.SyntheticBold || face.SyntheticItalic, madeUp);
}

void TestFaces::controlsAreNamedForScreenReaders()
{
    const struct
    {
        QWidget *control;
        QString name;
    } expected[] = {
        {AppTest::Part<QComboBox>(*w, "cmbbxFontWeight"), Say("Font weight", "フォントの太さ")},
        {AppTest::Part<QComboBox>(*w, "cmbbxFontWidth"), Say("Font width", "フォントの幅")},
        {AppTest::Part<QCheckBox>(*w, "chbxFontItalic"), Say("Italic", "斜体")},
    };
    for (const auto &item : expected) {
        // Qt reads a combo box's entry as its name on Linux, the name beside it.
        QCOMPARE(item.control->accessibleName().isEmpty()
                     ? QAccessible::queryAccessibleInterface(item.control)->text(QAccessible::Name)
                     : item.control->accessibleName(),
                 item.name);
        QVERIFY(!item.control->toolTip().isEmpty());
        QCOMPARE(item.control->focusPolicy(), Qt::StrongFocus);
    }
    // The keyboard changes the weight, as the mouse does.
    TFavoriteListItem *row = Tick(kWeights);
    AppTest::Part<QComboBox>(*w, "cmbbxFontWeight")->setFocus();
    QTest::keyClick(AppTest::Part<QComboBox>(*w, "cmbbxFontWeight"), Qt::Key_Down);
    QCOMPARE(Face()->Choice().Weight, 500);
    QCOMPARE(row->drawnFace().StyleName, QStringLiteral("Medium"));
    AppTest::Part<QCheckBox>(*w, "chbxFontItalic")->setFocus();
    QTest::keyClick(AppTest::Part<QCheckBox>(*w, "chbxFontItalic"), Qt::Key_Space);
    QVERIFY(Face()->Choice().Italic);
    // The weight is still 500 and there is no medium italic: the slant wins and the regular italic
    // is drawn.
    QCOMPARE(row->drawnFace().StyleName, QStringLiteral("Italic"));
}

void TestFaces::detailWindowDrawsAnyNamedStyle()
{
    TFavoriteListItem *row = Tick(kAxis);
    Choose(700, 100, false);
    // The click has to return with the dialog still open, as the test goes on to use it.
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("buttondetail")), Qt::LeftButton);
    auto *dialog = w->findChild<TfrmDetailDialog *>();
    QVERIFY(dialog);
    QComboBox *styles = AppTest::Part<QComboBox>(*dialog, "cmbbxDetailStyle");
    QVERIFY(styles->isVisibleTo(dialog));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblDetailStyle")->text(),
             Say("Named style", "名前付きスタイル"));
    QCOMPARE(styles->itemText(0), Say("As the row", "行と同じ"));
    QStringList named;
    for (int k = 1; k < styles->count(); ++k)
        named << styles->itemText(k);
    QCOMPARE(named, row->NamedStyles());
    QVERIFY(named.contains(QStringLiteral("Thin")) && named.contains(QStringLiteral("Black")));
    // The row's own face first: the settings as the row has them.
    QCOMPARE(dialog->memoTextSettings().Weight, 700);
    QCOMPARE(QFontInfo(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->font()).styleName(),
             QStringLiteral("Bold"));

    // Any named style, drawn as it is: nothing made up on top.
    for (const QString &style : {QStringLiteral("Thin"), QStringLiteral("Black")}) {
        styles->setFocus();
        // The row still asks for 700 at this point; carried over to Thin, that weight would
        // embolden it, which the check of the two flags below rules out.
        styles->setCurrentIndex(styles->findText(style));
        const QFont font = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->font();
        QCOMPARE(QFontInfo(font).styleName(), style);
        const Tovi::DrawnFace face = Tovi::drawnFace(font);
        QCOMPARE(face.StyleName, style);
        QVERIFY(!face.SyntheticBold && !face.SyntheticItalic);
    }
    // Going back to the first entry must restore the row's weight of 700 and not keep what the
    // last named style set.
    styles->setCurrentIndex(0);
    QCOMPARE(dialog->memoTextSettings().Weight, 700);
    QCOMPARE(QFontInfo(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->font()).styleName(),
             QStringLiteral("Bold"));
    dialog->close();
}

GLYPHMERE_APP_TEST_MAIN(TestFaces)
#include "tst_faces.moc"
