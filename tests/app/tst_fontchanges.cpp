// Fonts that change on disk while they are drawn, and families that must
// be drawn from their own files whatever their names hold. The test copies
// its fonts into a folder of its own and points fontconfig at it, so it
// may rewrite them.
#include "AppTest.h"
#include "Files.h"
#include "Part.h"
#include "WindowParts.h"

#include "FaceLoader.h"
#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "GlyphPanel.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "Shapes.h"
#include "WidgetListBox.h"

#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <QPushButton>
#include <cstdio>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::inkHeight;
using AppTest::RowInk;
using AppTest::rowOf;
using AppTest::WriteFile;

namespace {

// The family that changedOnDisk ticks. Its file is the one at ondiskPath(), which main creates as
// a copy of OndiskV1.ttf and the cases then replace or damage.
const QString kOndisk = QStringLiteral("Ondisk Sans");
// "H" in the two versions of the rewritten font, in font units.
constexpr int kVersion1 = 200;
// The two heights lie far enough apart that drew() cannot take one for the other: at 20 px they
// come to 4 px and 14 px, and the tolerance is 2 px.
constexpr int kVersion2 = 700;
// Height of "H" when the fallback family was drawn instead of the one asked for; main points the
// generic families at that fallback.
constexpr int kDefault = 900;
// Every face of the collection draws "H" 100 + 50 k units high.
constexpr int kCollectionFaces = 12;

// Filled in by main before the application starts. ondiskPath() is built from it, so nothing may
// ask for that path earlier.
QString gFonts; // the folder the test's fontconfig reads

QString ondiskPath() { return gFonts + QStringLiteral("/Ondisk.ttf"); }

// Reads from the fixture folder itself, not from the copies in gFonts, so both versions of the
// font stay available whatever a case has done to the copy.
QByteArray Fixture(const QString &name)
{
    return AppTest::ReadFile(QStringLiteral(GLYPHMERE_ONDISK_FIXTURES "/") + name);
}

// Families of the name fixtures and their "H" heights, from heights.txt.
QList<std::pair<QString, int>> namedFamilies()
{
    // A line holds file name, family and height, parted by tabs. Lines with another number of
    // fields are passed over, such as the empty piece after a final line break, and so is the
    // fallback font, which is not a case of its own.
    QList<std::pair<QString, int>> families;
    for (const QByteArray &line : Fixture(QStringLiteral("heights.txt")).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3 && fields[0] != "Default.ttf")
            families.append({QString::fromUtf8(fields[1]), fields[2].toInt()});
    }
    return families;
}

// Whether ink of a height drew a glyph of units high at a pixel size.
bool drew(int ink, int units, int pixels) { return std::abs(ink - units * pixels / 1000) <= 2; }

// Repeats the whole-number division of drew(), so the expected value printed is the middle of the
// range accepted there: 700 units at 24 px is 16800 / 1000 = 16 px, and 14 to 18 px would pass.
QString Why(int ink, int units, int pixels)
{
    return QStringLiteral("ink %1 px, expected %2 px (%3 units at %4 px)")
        .arg(ink)
        .arg(units * pixels / 1000)
        .arg(units)
        .arg(pixels);
}

// QFontInfo reports the size of the font Qt settled on, so the result is in pixels even where the
// widget's font was set in points.
int pixelsOf(const QFont &font) { return QFontInfo(font).pixelSize(); }

int MemoInk(TfrmDetailDialog *dialog)
{
    // A caret of width 0 is not painted; otherwise it could be measured as ink and hide the height
    // of the "H".
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setCursorWidth(0);
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->viewport()->repaint();
    return inkHeight(
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->viewport()->grab().toImage());
}

// Measures one cell of the map and gives -1 when the face has no cell for the code.
int CellInk(GlyphMap *grid, char32_t code)
{
    const QModelIndex index = grid->Model()->IndexOf(code);
    if (!index.isValid())
        return -1;
    // visualRect() is relative to the viewport and the grab covers what is scrolled into view, so
    // the scrolling has to come first.
    grid->scrollTo(index);
    grid->viewport()->repaint();
    // Inside the cell's outline.
    const QRect cell = grid->visualRect(index).adjusted(4, 4, -4, -4);
    return inkHeight(grid->viewport()->grab(cell).toImage());
}

} // namespace

// The main window is new for each data row, but FaceLoader is one instance for the whole process.
// Its counters therefore carry over between cases and are compared with a value noted earlier, not
// with zero.
class TestFontChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ownFontWhateverItsName_data();
    void ownFontWhateverItsName();
    void collectionReadOnce();
    void changedOnDisk_data();
    void changedOnDisk();

private:
    TFavoriteListItem *Tick(const QString &family);
    TfrmDetailDialog *openDetail(TFavoriteListItem *row);
    std::unique_ptr<TfrmMain> w;
};

void TestFontChanges::init()
{
    w = std::make_unique<TfrmMain>();
    QVERIFY(AppTest::showForInk(*w));
}

void TestFontChanges::cleanup() { w.reset(); }

// Ticks a family in the name list and returns its new row among the favourites, or nullptr if the
// list does not hold the family.
TFavoriteListItem *TestFontChanges::Tick(const QString &family)
{
    const int k = rowOf(*w, family);
    if (k < 0)
        return nullptr;
    AppTest::clickCheck(*w, k);
    // Relies on a newly ticked family being put at the end of the favourites.
    return favoriteRow(*w, AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count() - 1);
}

// Opens the row's detail window with its glyph panel showing. The newest window is taken as the
// last child found; nullptr means that no window came up or that the panel stayed hidden.
TfrmDetailDialog *TestFontChanges::openDetail(TFavoriteListItem *row)
{
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("buttondetail")), Qt::LeftButton);
    const auto dialogs = w->findChildren<TfrmDetailDialog *>();
    TfrmDetailDialog *dialog = dialogs.isEmpty() ? nullptr : dialogs.last();
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    // The button is a toggle: pressing it with the panel already open would hide the panel.
    if (!AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->isVisible())
        QTest::mouseClick(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"), Qt::LeftButton);
    return AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->isVisible() ? dialog
                                                                                   : nullptr;
}

void TestFontChanges::ownFontWhateverItsName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("units");
    for (const auto &[family, units] : namedFamilies())
        QTest::newRow(family.toUtf8().constData()) << family << units;
    // Makes a missing or shortened heights.txt fail here instead of leaving a run with few cases
    // or none.
    QVERIFY(namedFamilies().size() >= 10);
}

void TestFontChanges::ownFontWhateverItsName()
{
    QFETCH(QString, family);
    QFETCH(int, units);
    TFavoriteListItem *row = Tick(family);
    QVERIFY2(row, "family not listed");
    const auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
    QVERIFY(text);
    // Row, editor and map each have a font size of their own, so the expected height is worked out
    // anew for each from the same units.
    const int pixels = pixelsOf(text->font());
    const int rowInk = RowInk(row);
    QVERIFY2(drew(rowInk, units, pixels), qPrintable(Why(rowInk, units, pixels)));
    // A family whose "H" came close to the fallback's 900 units would pass the check above even
    // when the fallback drew it; this rules that out.
    QVERIFY(!drew(rowInk, kDefault, pixels));

    TfrmDetailDialog *dialog = openDetail(row);
    QVERIFY(dialog);
    const int memoPixels = pixelsOf(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->font());
    const int memoInk = MemoInk(dialog);
    QVERIFY2(drew(memoInk, units, memoPixels), qPrintable(Why(memoInk, units, memoPixels)));
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*dialog, "grdGlyphs");
    const int cellPixels = pixelsOf(grid->FaceFont());
    const int cellInk = CellInk(grid, U'H');
    QVERIFY2(drew(cellInk, units, cellPixels), qPrintable(Why(cellInk, units, cellPixels)));
    dialog->close();
}

void TestFontChanges::collectionReadOnce()
{
    // Earlier cases may have handed fonts over already, so just the growth from here counts.
    const int handOvers = FaceLoader::Instance().handOverCount();
    for (int k = 0; k < kCollectionFaces; ++k) {
        // The number is padded to two digits: "Collection Face 00" up to "Collection Face 11".
        TFavoriteListItem *row = Tick(
            QStringLiteral("Collection Face %1").arg(k, 2, 10, QLatin1Char('0')));
        QVERIFY(row);
        const int ink = RowInk(row);
        const int pixels = pixelsOf(row->findChild<Tovi::TText *>(QStringLiteral("text"))->font());
        // Face 00 has to measure 100 units, face 01 150, and face 11 100 + 50 * 11 = 650.
        QVERIFY2(drew(ink, 100 + 50 * k, pixels), qPrintable(Why(ink, 100 + 50 * k, pixels)));
    }
    // The name list may have drawn some names already: one hand-over at most
    // for all twelve, and Qt holds the collection once.
    QVERIFY(FaceLoader::Instance().handOverCount() - handOvers <= 1);
    int holding = 0;
    // Qt numbers application fonts from 0 and gives an empty list for an id not in use, so running
    // 16 past the number of hand-overs does no harm and leaves room for fonts registered by other
    // means.
    for (int id = 0; id < FaceLoader::Instance().handOverCount() + 16; ++id) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.contains(QStringLiteral("Collection Face 00"))) {
            ++holding;
            // The one entry has to hold all twelve families, not one entry per face.
            QCOMPARE(families.size(), kCollectionFaces);
        }
    }
    QCOMPARE(holding, 1);
}

void TestFontChanges::changedOnDisk_data()
{
    // The strings are compared by name in changedOnDisk, so a new kind of change needs a branch
    // there too.
    QTest::addColumn<QString>("how");
    for (const char *how : {"in place", "in two writes", "truncated", "renamed over", "removed"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestFontChanges::changedOnDisk()
{
    QFETCH(QString, how);
    const QByteArray version1 = Fixture(QStringLiteral("OndiskV1.ttf"));
    const QByteArray version2 = Fixture(QStringLiteral("OndiskV2.ttf"));
    QVERIFY(!version1.isEmpty() && !version2.isEmpty());

    TFavoriteListItem *row = Tick(kOndisk);
    QVERIFY(row);
    const int pixels = pixelsOf(row->findChild<Tovi::TText *>(QStringLiteral("text"))->font());
    // Each case starts from the first version, drawn.
    QVERIFY(WriteFile(ondiskPath() + QStringLiteral(".new"), version1));
    // On POSIX systems rename() puts the new file over an existing one in one step, so the path
    // never shows a partly written font. QFile::rename() would refuse, because the target exists.
    QVERIFY(std::rename(QFile::encodeName(ondiskPath() + QStringLiteral(".new")).constData(),
                        QFile::encodeName(ondiskPath()).constData())
            == 0);
    // The case before leaves the second version on disk, and the loader notices the change in its
    // own time; hence the polling.
    QTRY_VERIFY2_WITH_TIMEOUT(drew(RowInk(row), kVersion1, pixels),
                              qPrintable(Why(RowInk(row), kVersion1, pixels)), 10000);
    TfrmDetailDialog *dialog = openDetail(row);
    QVERIFY(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*dialog, "grdGlyphs");
    const int memoPixels = pixelsOf(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->font());
    const int cellPixels = pixelsOf(grid->FaceFont());
    QVERIFY(drew(MemoInk(dialog), kVersion1, memoPixels));
    QVERIFY(drew(CellInk(grid, U'H'), kVersion1, cellPixels));
    FaceLoader &loader = FaceLoader::Instance();
    // Noted once the first version is drawn, so the increase asked for at the end comes from this
    // case's change.
    const int replaced = loader.replacedCount();
    // The first version's own change looked at: a later look is this case's.
    QTRY_VERIFY(loader.isSettled());
    const int settled = loader.settleCount();

    // Typing, scrolling and painting everything reach glyphs not drawn yet.
    const auto useEverything = [&] {
        QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtSample"),
                         QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QTest::keyClicks(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"),
                         QStringLiteral("ABCDEFGXYZ0123456789"));
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        w->repaint();
        dialog->repaint();
        // Until the loader has looked at the change, to show it does not
        // swap in the broken file.
        QTRY_VERIFY(loader.settleCount() > settled && loader.isSettled());
        // The ink checks know the height of "H" alone, so the typed letters have to go before
        // anything is measured.
        AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral("H"));
        AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setPlainText(QStringLiteral("H"));
        w->repaint();
        dialog->repaint();
    };

    const QString path = ondiskPath();
    if (how == QLatin1String("in place")) {
        QVERIFY(WriteFile(path, version2));
    } else if (how == QLatin1String("in two writes")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Flushed with the file still open, so that the first half is on disk while the window is
        // being used.
        QVERIFY(file.write(version2.left(version2.size() / 2)) > 0);
        QVERIFY(file.flush());
        // Half written: the version read stays drawn.
        useEverything();
        QVERIFY2(drew(RowInk(row), kVersion1, pixels),
                 qPrintable(Why(RowInk(row), kVersion1, pixels)));
        QVERIFY(file.write(version2.mid(version2.size() / 2)) > 0);
        file.close();
    } else if (how == QLatin1String("truncated")) {
        // Two thirds of the font vanish from under a reader that already has it open.
        QVERIFY(QFile::resize(path, version1.size() / 3));
        useEverything();
        QVERIFY2(drew(RowInk(row), kVersion1, pixels),
                 qPrintable(Why(RowInk(row), kVersion1, pixels)));
        QVERIFY(drew(MemoInk(dialog), kVersion1, memoPixels));
        QVERIFY(drew(CellInk(grid, U'H'), kVersion1, cellPixels));
        QVERIFY(WriteFile(path, version2));
    } else if (how == QLatin1String("renamed over")) {
        QVERIFY(WriteFile(path + QStringLiteral(".new"), version2));
        QVERIFY(std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                            QFile::encodeName(path).constData())
                == 0);
    } else if (how == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
        useEverything();
        QVERIFY2(drew(RowInk(row), kVersion1, pixels),
                 qPrintable(Why(RowInk(row), kVersion1, pixels)));
        QVERIFY(drew(CellInk(grid, U'H'), kVersion1, cellPixels));
        QVERIFY(WriteFile(path, version2));
    }

    // The new version, once whole, in the row, the detail editor and the glyph map.
    QTRY_VERIFY2_WITH_TIMEOUT(drew(RowInk(row), kVersion2, pixels),
                              qPrintable(Why(RowInk(row), kVersion2, pixels)), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(drew(MemoInk(dialog), kVersion2, memoPixels),
                              qPrintable(Why(MemoInk(dialog), kVersion2, memoPixels)), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(drew(CellInk(grid, U'H'), kVersion2, cellPixels),
                              qPrintable(Why(CellInk(grid, U'H'), kVersion2, cellPixels)), 5000);
    // The new glyphs must have come through the loader's replacing, not by some other route.
    QVERIFY(loader.replacedCount() > replaced);
    dialog->close();
}

int main(int argc, char *argv[])
{
    // The fonts in a folder of the test's own, which it may rewrite.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    gFonts = dir.filePath(QStringLiteral("fonts"));
    QDir().mkpath(gFonts);
    const QDir fixtures(QStringLiteral(GLYPHMERE_ONDISK_FIXTURES));
    for (const QString &name :
         fixtures.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.ttc")}, QDir::Files)) {
        // Both versions carry the same family; copied as they are, fontconfig would find it in two
        // files at once. One version at a time lies at ondiskPath() instead.
        if (name.startsWith(QLatin1String("OndiskV")))
            continue;
        QFile::copy(fixtures.filePath(name), gFonts + QLatin1Char('/') + name);
    }
    QFile::copy(fixtures.filePath(QStringLiteral("OndiskV1.ttf")), ondiskPath());
    // The configuration names this one folder and includes no system file, so fonts installed on
    // the machine cannot be matched. The cache goes into the temporary folder as well.
    QByteArray conf = "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + QFile::encodeName(gFonts)
        + "</dir>\n  <cachedir>" + QFile::encodeName(dir.filePath(QStringLiteral("cache")))
        + "</cachedir>\n";
    // A family that cannot be drawn then falls back to a fixture of known height, which the checks
    // can tell from the right font.
    for (const char *generic : {"sans-serif", "serif", "monospace", "system-ui"})
        conf += QByteArray("  <alias><family>") + generic
            + "</family><prefer><family>Ondisk Default</family></prefer></alias>\n";
    conf += "</fontconfig>\n";
    const QString confPath = dir.filePath(QStringLiteral("fonts.conf"));
    if (!WriteFile(confPath, conf))
        return 1;
    // fontconfig reads this variable when it is first used, so it has to be set before the
    // application object exists.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(confPath));
    return AppTest::runLikeTheProgram(argc, argv, [&] {
        TestFontChanges test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_fontchanges.moc"
