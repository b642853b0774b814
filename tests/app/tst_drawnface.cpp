// The detail window describes the face it draws: when a family's faces
// come from two files in one style, the facts, the glyph map, the row's
// missing count and the pixels drawn all come from the same file; a face
// found through a link is described by the file itself.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "FaceLoader.h"
#include "FontFactsPanel.h"
#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "GlyphPanel.h"
#include "SampleFont.h"
#include "Waterfall.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "GlyphCoverage.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QComboBox>
#include <QFile>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>

using namespace Glyphmere;

namespace {

// The family that two files share in one style. The tests below tell them apart by one letter: the
// boxes file maps U+00E6 and not U+00F8, the bars file the reverse.
const QString kDup = QStringLiteral("Fixture Dup");
const QString kBoxes = QStringLiteral("FixtureDup-Boxes.otf");
const QString kBars = QStringLiteral("FixtureDup-Bars.ttf");
const QString kText = QStringLiteral("HHHH");
// Used both for the dialog's text size and for the raw font in fileInkShare, so the two drawings
// compared start from the same size.
constexpr int kPixels = 40;

// Returns the first entry of the shared list whose real name matches exactly, or null when there
// is none. Open passes the result on unchecked, so a family has to be in the list before a dialog
// is opened for it.
Tovi::TFontProperty *Font(const QString &realName)
{
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        if (Tovi::FontList->Items(k)->RealName() == realName)
            return Tovi::FontList->Items(k);
    }
    return nullptr;
}

TfrmDetailDialog *Open(TfrmMain &w, const QString &family, bool bold, bool italic)
{
    Tovi::TTextSettings settings;
    settings.Family = family;
    settings.Size = kPixels;
    settings.Bold = bold;
    settings.Italic = italic;
    // The new dialog is found by difference: the window's dialogs are noted before the call, and
    // the first one not among them afterwards is returned. This works with other dialogs already
    // open, and gives null if none was added.
    const auto before = w.findChildren<TfrmDetailDialog *>();
    TfrmDetailDialog::New(&w, kText, Font(family), settings, 0xFFFFFFFF);
    for (TfrmDetailDialog *dialog : w.findChildren<TfrmDetailDialog *>()) {
        if (!before.contains(dialog))
            return dialog;
    }
    return nullptr;
}

// How much of the box around what differs from the corner pixel is ink:
// the boxes nearly fill theirs, the bars hardly.
double inkShare(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The corner pixel stands for the background, so the image must not be empty and no glyph may
    // reach its top left corner.
    const QRgb back = argb.pixel(0, 0);
    QRect box;
    int ink = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Counts in both directions, so dark text on light and light text on dark both work.
            // On white (255) a pixel is ink below 159; on black (0) it is ink above 96. Fainter
            // edge pixels are left out of both the box and the count.
            if (qGray(argb.pixel(x, y)) < qGray(back) - 96
                || qGray(argb.pixel(x, y)) > qGray(back) + 96) {
                box |= QRect(x, y, 1, 1);
                ++ink;
            }
        }
    }
    // A box of 20 by 10 with 150 ink pixels gives 150 / 200 = 0.75. An image of one colour leaves
    // the box empty and gives 0.0 instead of dividing by zero.
    return box.isEmpty() ? 0.0 : double(ink) / (double(box.width()) * box.height());
}

// The text drawn straight from a file's own outlines.
double fileInkShare(const QString &path)
{
    QFile file(path);
    // A real share lies between 0 and 1, so -1 marks a file that couldn't be opened, apart from
    // the 0.0 of a blank image.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Built from the file's bytes, the raw font passes by family matching, so no other file of the
    // same family can stand in for it, and no slant or emboldening is added.
    const QRawFont raw(file.readAll(), kPixels);
    QImage image(400, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QGlyphRun run;
    run.setRawFont(raw);
    const QList<quint32> glyphs = raw.glyphIndexesForString(kText);
    run.setGlyphIndexes(glyphs);
    QList<QPointF> positions;
    qreal x = 10;
    // A glyph run needs a position for each glyph, so the advances are summed along a baseline at
    // 70. With advances of 30 the four letters would start at 10, 40, 70 and 100.
    for (const QPointF &advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions << QPointF(x, 70);
        x += advance.x();
    }
    run.setPositions(positions);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(), run);
    // Painting has to be finished before the image is read.
    painter.end();
    return inkShare(image);
}

// Opens the facts panel before reading the path from its label. The panel stays open afterwards,
// which chosenStyleDescribed relies on when it reads the labels again; cleanup closes it.
QString factFile(TfrmDetailDialog *dialog)
{
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    facts->SetOpen(true);
    return AppTest::Part<QLabel>(*facts, "lblFactFile")->text();
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each data row, so every
// case has its own main window and no dialogs left from the one before.
class TestDrawnFace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oneFamilyTwoFiles_data();
    void oneFamilyTwoFiles();
    void rowDrawsTheFaceDescribed();
    void chosenStyleDescribed();
    void linkShowsTheFile_data();
    void linkShowsTheFile();
    void linkedFileHandedOverOnce();

private:
    std::unique_ptr<TfrmMain> w;
};

void TestDrawnFace::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The tests look families up in the shared font list, so they may start only once loading is
    // done.
    QVERIFY(AppTest::waitLoaded(*w));
}

void TestDrawnFace::cleanup()
{
    for (TfrmDetailDialog *dialog : w->findChildren<TfrmDetailDialog *>()) {
        AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts")->SetOpen(false);
        dialog->close();
    }
    // Destroys the window along with any dialogs that are still its children, so the loop over
    // them has to come first.
    w.reset();
}

void TestDrawnFace::oneFamilyTwoFiles_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // The family has one style: every style asked for draws it, slanted or
    // emboldened by Qt.
    QTest::newRow("regular") << false << false;
    QTest::newRow("bold") << true << false;
    QTest::newRow("italic") << false << true;
}

// Which of the two files gets picked is left open. The path in the facts panel decides what is
// expected, and the format, the glyph map, the editor and the waterfall must then all agree with
// it.
void TestDrawnFace::oneFamilyTwoFiles()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TfrmDetailDialog *dialog = Open(*w, kDup, bold, italic);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    const QString file = factFile(dialog);
    const bool boxes = file.endsWith(kBoxes);
    QVERIFY2(boxes || file.endsWith(kBars), qPrintable(file));
    FontFactsPanel *facts = AppTest::Part<Glyphmere::FontFactsPanel>(*dialog, "layoutFontFacts");
    QCOMPARE(AppTest::Part<QLabel>(*facts, "lblFactFormat")->text(),
             boxes ? QStringLiteral("OpenType/CFF") : QStringLiteral("TrueType"));

    // The map lists what that file maps, and nothing of the other one.
    AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->SetOpen(true);
    GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*dialog, "grdGlyphs")->Model();
    // U+0020 to U+007E is 0x7F - 0x20 = 95 characters, plus the one letter that sets this file
    // apart: 96. A map merged from both files would have 97.
    QCOMPARE(model->CharacterCount(), int(0x7F - 0x20) + 1);
    QCOMPARE(model->IndexOf(U'\u00E6').isValid(), boxes);
    QCOMPARE(model->IndexOf(U'\u00F8').isValid(), !boxes);

    // The editor's pixels are that file's outlines.
    const QString other = QFileInfo(file).dir().filePath(boxes ? kBars : kBoxes);
    const double fromFile = fileInkShare(file);
    const double fromOther = fileInkShare(other);
    // The nearest-share checks below mean something only if the two files differ clearly. With
    // shares of 0.9 and 0.3, for example, the gap is 0.6 and a drawing counts for whichever side
    // of 0.6 it falls on.
    QVERIFY2(qAbs(fromFile - fromOther) > 0.4, qPrintable(QString::number(fromFile - fromOther)));
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setFocus();
    const double drawn = inkShare(
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->viewport()->grab().toImage());
    // Nearer is enough, equal is not asked for: a slanted or emboldened drawing has a different
    // share from the file's plain outlines.
    QVERIFY2(qAbs(drawn - fromFile) < qAbs(drawn - fromOther),
             qPrintable(QStringLiteral("drawn %1, %2 %3, other %4")
                            .arg(drawn)
                            .arg(file)
                            .arg(fromFile)
                            .arg(fromOther)));

    // So are the waterfall's.
    QTest::mouseClick(AppTest::Part<QPushButton>(*dialog, "btnWaterfallPage"), Qt::LeftButton);
    auto *line = AppTest::Part<Glyphmere::Waterfall>(*dialog, "wtrWaterfall")
                     ->findChild<QLabel *>(QStringLiteral("lblWaterfall48"));
    QVERIFY(line);
    // The shares can be compared only when the line shows the same letters as fileInkShare draws.
    QCOMPARE(line->text(), kText);
    const double waterfall = inkShare(line->grab().toImage());
    QVERIFY2(qAbs(waterfall - fromFile) < qAbs(waterfall - fromOther),
             qPrintable(QString::number(waterfall)));
}

void TestDrawnFace::rowDrawsTheFaceDescribed()
{
    AppTest::clickCheck(*w, AppTest::rowOf(*w, kDup));
    // The row for the family just checked is expected at the end of the list; the name is compared
    // below to confirm it.
    TFavoriteListItem *row = AppTest::favoriteRow(
        *w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
    QVERIFY(row);
    QCOMPARE(row->FontProperty()->RealName(), kDup);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral(u"H\u00E6\u00F8"));
    // One of the two is missing: the one the described file lacks.
    QCOMPARE(row->missingCount(), 1);
    auto *marker = row->findChild<Tovi::TText *>(QStringLiteral("textMissing"));
    QVERIFY(marker);
    const QString missing = marker->toolTip();

    // Opened with the row's own bold and italic, so that row and dialog ask for the same style.
    TfrmDetailDialog *dialog = Open(*w, kDup, row->TextSettings().Bold, row->TextSettings().Italic);
    QVERIFY(dialog);
    const QString file = factFile(dialog);
    // The tooltip names the letter the file lacks: U+00F8 for the boxes, U+00E6 for the bars.
    QCOMPARE(missing,
             file.endsWith(kBoxes) ? QStringLiteral(u"\u00F8 U+00F8")
                                   : QStringLiteral(u"\u00E6 U+00E6"));

    // And the row's pixels are that file's outlines.
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(kText);
    auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(text);
    const QString other = QFileInfo(file).dir().filePath(file.endsWith(kBoxes) ? kBars : kBoxes);
    const double drawn = inkShare(text->grab().toImage());
    QVERIFY2(qAbs(drawn - fileInkShare(file)) < qAbs(drawn - fileInkShare(other)),
             qPrintable(QString::number(drawn)));
}

void TestDrawnFace::chosenStyleDescribed()
{
    TfrmDetailDialog *dialog = Open(*w, QStringLiteral("Fixture Styles"), false, false);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(factFile(dialog).endsWith(QStringLiteral("FixtureStyles-Regular.ttf")));
    AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->SetOpen(true);
    GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*dialog, "grdGlyphs")->Model();
    QVERIFY(model->IndexOf(U'\u00F8').isValid());

    // The heavy face, chosen by its name in the window.
    QComboBox *styles = dialog->findChild<QComboBox *>(QStringLiteral("cmbbxDetailStyle"));
    QVERIFY(styles);
    const int heavy = styles->findData(QStringLiteral("Heavy"));
    // findData gives -1 for a missing style. Index 0 is refused too, so the heavy face must come
    // after the first entry.
    QVERIFY(heavy > 0);
    styles->setFocus();
    styles->setCurrentIndex(heavy);
    // The panel is already open, so the label is read directly. It's read once, without waiting:
    // the facts must have changed by the time setCurrentIndex returns, while the map below is
    // given time.
    const QString file = AppTest::Part<QLabel>(*dialog, "lblFactFile")->text();
    QVERIFY2(file.endsWith(QStringLiteral("FixtureStyles-Heavy.otf")), qPrintable(file));
    QCOMPARE(AppTest::Part<QLabel>(*dialog, "lblFactFormat")->text(),
             QStringLiteral("OpenType/CFF"));
    // Waiting for the letter only the heavy file maps shows that the new map has arrived; only
    // then does the absence of the regular file's letter say anything about it.
    QTRY_VERIFY(model->IndexOf(U'\u00E6').isValid());
    QVERIFY(!model->IndexOf(U'\u00F8').isValid());
    const double drawn = inkShare(
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->viewport()->grab().toImage());
    const QString regular = QFileInfo(file).dir().filePath(
        QStringLiteral("FixtureStyles-Regular.ttf"));
    QVERIFY2(qAbs(drawn - fileInkShare(file)) < qAbs(drawn - fileInkShare(regular)),
             qPrintable(QString::number(drawn)));
}

void TestDrawnFace::linkShowsTheFile_data()
{
    // The second column is the end of the expected path. Its folder tells the cases apart: the
    // link alone leads out to another folder, the other file lies in the font folder itself.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("file");
    // Only the link is in the font folder.
    QTest::newRow("link alone") << QStringLiteral("Fixture Linked")
                                << QStringLiteral("/elsewhere/FixtureLinked-Regular.ttf");
    // The link and the file it points to are both there.
    QTest::newRow("link beside its file")
        << QStringLiteral("Fixture Twice") << QStringLiteral("/fonts/FixtureTwice-Regular.ttf");
}

void TestDrawnFace::linkShowsTheFile()
{
    QFETCH(QString, family);
    QFETCH(QString, file);
    TfrmDetailDialog *dialog = Open(*w, family, false, false);
    QVERIFY(dialog);
    const QString shown = factFile(dialog);
    QVERIFY2(shown.endsWith(file), qPrintable(shown));
    const QFileInfo info(shown);
    QVERIFY(info.exists());
    QVERIFY(!info.isSymLink());
    // Stricter than the check before it: the path must also have no link among its parent folders.
    QCOMPARE(info.canonicalFilePath(), shown);
}

void TestDrawnFace::linkedFileHandedOverOnce()
{
    // Every family drawn: two files for each of two, one for the link
    // alone, one for the file with a link beside it, and the interface's.
    QCOMPARE(Tovi::FontList->Count(), 5);
    for (int k = 0; k < Tovi::FontList->Count(); ++k)
        QVERIFY(!sampleFamily(Tovi::FontList->Items(k)->RealName()).isEmpty());
    // Read after the loop has asked for each family: 2 + 2 + 1 + 1 + 1 = 7. Counting the link
    // beside its file as a file of its own would make 8.
    QCOMPARE(FaceLoader::Instance().FileCount(), 7);
}

GLYPHMERE_APP_TEST_MAIN(TestDrawnFace)
#include "tst_drawnface.moc"
