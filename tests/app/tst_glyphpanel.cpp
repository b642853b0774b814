// The detail window's side panel: the glyph map (face, cells, filter, search,
// insertion, keys) and the waterfall, with their screen-reader parts in both
// languages. Over 400 lines because the cases share one window and fixture face.
#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "GlyphPanel.h"
#include "PanelSplitter.h"
#include "Part.h"
#include "Waterfall.h"
#include "uDetailDialog.h"

#include "AccessibleWalk.h"

#include "Charset.h"
#include "FcOwned.h"
#include "Lang.h"
#include "StyleBook.h"
#include "Tovi.LimitSize.Platform.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCursor>
#include <QtTest>

#include <fontconfig/fontconfig.h>

using Glyphmere::GlyphMap;
using Glyphmere::GlyphMapModel;
using Glyphmere::GlyphPanel;
using Glyphmere::TfrmDetailDialog;

namespace {

// Latin fixture with a regular and a bold face, both mapping printable ASCII and nothing else.
// Nothing here installs the fixture families: fontconfig has to know them before the run.
const QString kSans = QStringLiteral("Glyphtest Sans");
// The fixture with Japanese characters. What it maps is read from its file by fileCharacters()
// rather than listed here.
const QString kGothic = QStringLiteral("Glyphtest Gothic");
// Has characters above U+FFFF, and its bold face maps one character more than its regular one, so
// a test can tell which face was read.
const QString kAstral = QStringLiteral("Glyphmap Astral");
// Has one character outside every Unicode block and three glyphs that no character maps to.
const QString kUnencoded = QStringLiteral("Glyphmap Unencoded");

// The 95 printable characters from U+0020 to U+007E; the control character U+007F is left out.
std::vector<char32_t> Ascii()
{
    std::vector<char32_t> codes;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        codes.push_back(c);
    return codes;
}

// The characters the family's regular face maps, read from its file by
// FreeType rather than from fontconfig's cache.
std::vector<char32_t> fileCharacters(const QString &family)
{
    // Stays empty when no regular upright face is found. The raw font is then invalid and the
    // result is an empty list.
    QString path;
    const Tovi::FcPatternPtr pattern(FcPatternCreate());
    const QByteArray familyUtf8 = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(familyUtf8.constData()));
    // The patterns listed below carry just the properties named here, so each one read in the loop
    // has to be in this list. The end marker is cast to a pointer because a bare zero could be
    // passed as an int through the variable arguments.
    const Tovi::FcObjectSetPtr objects(
        FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, static_cast<char *>(nullptr)));
    // Listing gives the installed faces of this very family, while matching would offer a
    // substitute for an unknown name.
    const Tovi::FcFontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int k = 0; set && k < set->nfont; ++k) {
        int weight = 0, slant = 0;
        // Points into the pattern, which the font set owns; the path is therefore copied into a
        // QString while the set is still alive.
        FcChar8 *file = nullptr;
        FcPatternGetInteger(set->fonts[k], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(set->fonts[k], FC_SLANT, 0, &slant);
        if (weight == FC_WEIGHT_REGULAR && slant == FC_SLANT_ROMAN
            && FcPatternGetString(set->fonts[k], FC_FILE, 0, &file) == FcResultMatch)
            path = QString::fromUtf8(reinterpret_cast<const char *>(file));
    }

    // The size has no bearing on which characters are mapped; 12 is just a valid one.
    const QRawFont raw(path, 12);
    // Gives 0, the index of the missing-glyph shape, when Qt returns no index at all.
    const auto glyph = [&raw](char32_t code) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
        return glyphs.isEmpty() ? 0u : glyphs.front();
    };
    std::vector<char32_t> codes;
    // Asks for every code point in turn up to the end of Unicode, so the list comes out in
    // ascending order, as the map shows it when unfiltered. With an invalid font the loop ends
    // before its first step.
    for (char32_t code = 0; raw.isValid() && code <= 0x10FFFF; ++code) {
        if (!raw.supportsCharacter(code))
            continue;
        // Qt draws a tab and a no-break space with the space's glyph when
        // the font has none of their own.
        if ((code == 0x09 || code == 0xA0) && glyph(code) == glyph(0x20))
            continue;
        codes.push_back(code);
    }
    return codes;
}

// Reads the model row by row and from left to right. Headings, the blank cells after a block's
// last character and glyphs without a character have no code and drop out, so comparing the result
// checks both content and order.
std::vector<char32_t> Shown(const GlyphMapModel *model)
{
    std::vector<char32_t> codes;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (const auto code = model->codeAt(model->index(row, column)))
                codes.push_back(*code);
    return codes;
}

// The heading's text is in column 0, the cell that spans the row.
QStringList Headings(const GlyphMapModel *model)
{
    QStringList names;
    for (const int row : model->headingRows())
        names << model->index(row, 0).data().toString();
    return names;
}

} // namespace

// The dialogs are children of m_owner, which is made and deleted around each data row. A case may
// therefore leave its windows open, and no window state reaches the next one.
class TestGlyphPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void faceCharacters_data();
    void faceCharacters();
    void hiddenUntilToggled();
    void columnsFollowWidth_data();
    void columnsFollowWidth();
    void mapListsTheFace_data();
    void mapListsTheFace();
    void cellsDrawTheFaceAlone();
    void blockFilter();
    void search_data();
    void search();
    void searchRanking_data();
    void searchRanking();
    void blockNames_data();
    void blockNames();
    void noBlock();
    void unencodedGlyphs();
    void insertAtCaret_data();
    void insertAtCaret();
    void arrowsMoveBetweenCells();
    void pointerShowsName();
    void waterfallSizes();
    void waterfallFollowsEdits();
    void waterfallWholeLine();
    void screenReaderTable();
    void screenReaderControls();
    void walkBothPages_data();
    void walkBothPages();
    void japaneseTexts();
    void stateLastsForTheWindow();

private:
    TfrmDetailDialog *Open(const QString &family, const QString &text = QStringLiteral("xy"),
                           bool bold = false);
    static GlyphPanel *openPanel(TfrmDetailDialog *dialog);

    QWidget *m_owner = nullptr;
};

void TestGlyphPanel::initTestCase()
{
    Tovi::registerLimitSizeFactory();
    // A failure here stops the run before any case, since the screen-reader cases would have
    // nothing to ask.
    QVERIFY(AccessibleWalk::switchAccessibilityOn());
}

void TestGlyphPanel::init()
{
    // The owner is never shown itself. It carries the style and, in the Japanese cases, the
    // language table for the windows opened on it.
    m_owner = new QWidget;
    m_owner->resize(1000, 700);
    auto *book = new Tovi::TStyleBook(m_owner);
    book->setObjectName(QStringLiteral("styleDark"));
    book->ApplyTo(m_owner);
}

void TestGlyphPanel::cleanup()
{
    // Takes the dialogs still open with it, as they are its children.
    delete m_owner;
    m_owner = nullptr;
}

// Opens a detail window on the owner and returns it once it is active, or nullptr if it does not
// become so. The colours are fixed because the pixel checks compare with them: white text on
// 0xFF204060.
TfrmDetailDialog *TestGlyphPanel::Open(const QString &family, const QString &text, bool bold)
{
    Tovi::TTextSettings settings;
    settings.Family = family;
    settings.Size = 24;
    settings.Bold = bold;
    settings.FontColor = 0xFFFFFFFF;
    TfrmDetailDialog::New(m_owner, text, nullptr, settings, 0xFF204060);
    // The window is not taken from New() but looked up. Children are kept in order of creation, so
    // the last one is the newest even when a case has several open.
    const auto windows = m_owner->findChildren<TfrmDetailDialog *>(Qt::FindDirectChildrenOnly);
    TfrmDetailDialog *dialog = windows.isEmpty() ? nullptr : windows.last();
    if (dialog) {
        // Focus and keyboard checks hold in an active window; without the wait they would depend
        // on timing.
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            return nullptr;
    }
    return dialog;
}

// May be called again on a window whose panel is open: the button is a toggle and is pressed just
// when the panel is hidden. Returns nullptr if the panel does not appear.
GlyphPanel *TestGlyphPanel::openPanel(TfrmDetailDialog *dialog)
{
    if (!AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->isVisible())
        QTest::mouseClick(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"), Qt::LeftButton);
    return AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->isVisible()
        ? AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")
        : nullptr;
}

void TestGlyphPanel::faceCharacters_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<std::vector<char32_t>>("expected");

    QTest::newRow("Latin only") << kSans << 400 << false << Ascii();
    QTest::newRow("Latin bold face") << kSans << 700 << false << Ascii();
    QTest::newRow("Japanese") << kGothic << 400 << false << fileCharacters(kGothic);
    // Characters of the regular face: ASCII plus eight more, five of them above U+FFFF. Each row
    // copies the list as it stands when the row is added.
    std::vector<char32_t> astral = Ascii();
    for (const char32_t c : {0xC0u, 0xC9u, 0xE9u, 0x1D400u, 0x1D401u, 0x1F600u, 0x1F601u, 0x1F602u})
        astral.push_back(c);
    QTest::newRow("regular face of two") << kAstral << 400 << false << astral;
    // The family has no italic face, so asking for one has to lead to the regular face and not to
    // an empty list.
    QTest::newRow("nearest to italic is regular") << kAstral << 400 << true << astral;
    // From here on the list is the bold face's. Moving a row across this line would change the
    // face it expects.
    astral.push_back(0x1F603);
    QTest::newRow("bold face of two") << kAstral << 700 << false << astral;
    // 600 is 100 away from bold and 200 from regular, so the longer list is expected.
    QTest::newRow("semibold is nearer bold") << kAstral << 600 << false << astral;
    // An unknown family has no characters; those of a substitute font must not be reported in its
    // place.
    QTest::newRow("not installed")
        << QStringLiteral("No Such Family") << 400 << false << std::vector<char32_t>();
    QTest::newRow("empty name") << QString() << 400 << false << std::vector<char32_t>();
}

void TestGlyphPanel::faceCharacters()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(std::vector<char32_t>, expected);
    // The order is compared too, so the characters have to come in ascending order.
    QCOMPARE(Tovi::FaceCharacters(family, weight, italic), expected);
}

void TestGlyphPanel::hiddenUntilToggled()
{
    TfrmDetailDialog *dialog = Open(kSans);
    QVERIFY(dialog);
    GlyphPanel *panel = AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs");
    QVERIFY(!panel->isVisible());
    QVERIFY(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->isVisible());
    QVERIFY(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->isCheckable());
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->accessibleName(),
             QStringLiteral("Glyph map"));
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->toolTip(),
             QStringLiteral("Glyph map (Ctrl+G)"));
    QVERIFY(!AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->icon().isNull());
    // In the bar, clear of the close button and the size grip.
    const QRect toggle = AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->geometry();
    // The toggle sits between the close button on its left and the controls of Layout1 on its
    // right.
    QVERIFY(toggle.left()
            > AppTest::Part<QPushButton>(*dialog, "btnDetailClose")->geometry().right());
    QVERIFY(toggle.right() < AppTest::Part<QWidget>(*dialog, "Layout1")->geometry().left());
    // The smallest size without the panel. It rises while the panel is open and has to be back
    // afterwards.
    QCOMPARE(dialog->minimumSize(), QSize(480, 240));

    // Both are noted before the panel opens: the window must return to this size, and the editor
    // must keep this width if the screen has room.
    const QSize before = dialog->size();
    const int memoWidth = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->width();
    QTest::mouseClick(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QVERIFY(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->isChecked());
    // Opening the panel moves the keyboard to the map, and closing it gives the focus back to the
    // editor further down.
    QVERIFY(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->hasFocus());
    const int handle = AppTest::Part<Glyphmere::PanelSplitter>(*dialog, "splitGlyphs")
                           ->handleWidth();
    // The editor keeps its 480 px; the panel at its fewest columns and the bar between them are
    // added to that.
    QCOMPARE(dialog->minimumWidth(),
             480 + panel->panelWidthFor(GlyphMapModel::kMinColumns) + handle);
    QVERIFY(dialog->minimumHeight() > 240);
    // Wider by the panel, as far as the screen allows.
    const int screenWidth = dialog->screen()->availableGeometry().width();
    // The panel opens at its normal number of columns and the window grows by that much.
    const int wanted = before.width() + panel->panelWidthFor(GlyphMapModel::kColumns) + handle;
    // As an example, a 600 px window with a 380 px panel and a 6 px bar wants 986 px. An 800 px
    // screen holds it to 800 px, unless the minimum width is larger, which then wins.
    QCOMPARE(dialog->width(), std::max(std::min(wanted, screenWidth), dialog->minimumWidth()));
    // Lets the layout take effect before the widths inside the window are read.
    QCoreApplication::processEvents();
    // On a narrower screen editor and panel have to share what there is, so neither width can be
    // told in advance.
    if (wanted <= screenWidth) {
        QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->width(), memoWidth);
        QCOMPARE(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model()->Columns(),
                 GlyphMapModel::kColumns);
    }

    // The shortcut closes it again, and the window gives the room back.
    QVERIFY(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->hasFocus());
    // Sent to the map itself, so the shortcut has to work while the map holds the focus; further
    // down it is sent to the editor for the same reason.
    QTest::keyClick(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs"), Qt::Key_G,
                    Qt::ControlModifier);
    QVERIFY(!panel->isVisible());
    QVERIFY(!AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->isChecked());
    QCOMPARE(dialog->minimumSize(), QSize(480, 240));
    QCOMPARE(dialog->size(), before);
    QVERIFY(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->hasFocus());
    QTest::keyClick(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"), Qt::Key_G,
                    Qt::ControlModifier);
    QVERIFY(panel->isVisible());
    QVERIFY(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->hasFocus());
    QVERIFY(dialog->isVisible());

    // The window cannot be made smaller than editor and panel need.
    dialog->resize(100, 100);
    // Qt raises a size below the minimum to the minimum, so the window ends up exactly there and
    // not at 100 by 100.
    QCOMPARE(dialog->size(), dialog->minimumSize());
    QCoreApplication::processEvents();
    // Even at the smallest size the editor has some width, the panel ends inside the window and
    // the map has its fewest columns.
    QVERIFY(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->width() > 0);
    QVERIFY(panel->geometry().right() < dialog->width());
    QVERIFY(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model()->Columns()
            >= GlyphMapModel::kMinColumns);
}

// The map has as many columns as its width holds, whether the window or the
// bar beside the editor gives it the room; the picked cell stays picked.
void TestGlyphPanel::columnsFollowWidth_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("byKeys");
    // The columns are a target: the panel is given the width that panelWidthFor() names for them.
    // By mouse and window that is met exactly, by keys to within one step.
    QTest::newRow("fewest") << GlyphMapModel::kMinColumns << false;
    QTest::newRow("as opened") << GlyphMapModel::kColumns << false;
    QTest::newRow("wide") << 13 << false;
    QTest::newRow("most of the window") << 25 << false;
    QTest::newRow("by keys") << 13 << true;
}

void TestGlyphPanel::columnsFollowWidth()
{
    QFETCH(int, columns);
    QFETCH(bool, byKeys);
    TfrmDetailDialog *dialog = Open(kGothic);
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    const GlyphMapModel *model = grid->Model();
    // Wide enough for editor and panel to share even in the widest case, 25 columns.
    dialog->resize(1500, dialog->height());
    QCoreApplication::processEvents();
    // Picked before the width changes. With another number of columns the character moves to
    // another row and column, so the check at the end goes by its code and not by this index.
    const QModelIndex picked = model->IndexOf(0x3042);
    grid->setCurrentIndex(picked);

    const int handle = AppTest::Part<Glyphmere::PanelSplitter>(*dialog, "splitGlyphs")
                           ->handleWidth();
    // What editor and panel divide between them: the splitter's width less the bar. The two sizes
    // set below add up to it.
    const int shared = AppTest::Part<Glyphmere::PanelSplitter>(*dialog, "splitGlyphs")->width()
        - handle;
    const int wanted = panel->panelWidthFor(columns);
    if (byKeys) {
        // The bar between editor and panel, moved from the keyboard.
        QWidget *bar = AppTest::Part<Glyphmere::PanelSplitterHandle>(*dialog, "hndlGlyphs");
        bar->setFocus(Qt::TabFocusReason);
        QVERIFY(bar->hasFocus());
        const int start = panel->width();
        QTest::keyClick(bar, Qt::Key_Left);
        // The panel is on the right, so moving the bar left widens it, by 40 px for each key
        // press.
        QCOMPARE(panel->width(), start + 40);
        // Ends with the panel between the wanted width and 39 px above it. Wanting 500 px, a panel
        // of 390 px goes through 430 and 470 to 510, and one of 590 px comes back through 550 to
        // 510.
        while (panel->width() < wanted)
            QTest::keyClick(bar, Qt::Key_Left);
        while (panel->width() > wanted + 39)
            QTest::keyClick(bar, Qt::Key_Right);
    } else {
        AppTest::Part<Glyphmere::PanelSplitter>(*dialog, "splitGlyphs")
            ->setSizes({shared - wanted, wanted});
    }
    QCoreApplication::processEvents();
    // The room is the map's width less its frame on both sides and the scroll bar, divided by the
    // cell size and rounded down, then held between the fewest and the most columns. If a cell
    // were 36 px, 485 px of room would give 13 columns, with 17 px left over.
    const int expected = std::clamp(
        (grid->width() - 2 * grid->frameWidth()
         - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid))
            / GlyphMap::kCellSize,
        GlyphMapModel::kMinColumns, GlyphMapModel::kMaxColumns);
    QCOMPARE(model->Columns(), expected);
    // The key steps can leave the panel up to 39 px wider than asked, which may be enough for
    // another column, so the exact number is required just for the other rows.
    if (!byKeys)
        QCOMPARE(model->Columns(), columns);
    // Every row but a block's last is full; every column shows whole.
    QVERIFY(grid->visualRect(model->index(1, model->Columns() - 1)).right()
            < grid->viewport()->width());
    // A screen reader must be told the new number of columns, not the one the table was opened
    // with.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(table->tableInterface()->columnCount(), model->Columns());
    // The spans are set for a certain number of columns and have to be renewed when it changes.
    for (const int row : model->headingRows())
        QCOMPARE(grid->columnSpan(row, 0), model->Columns());
    // The same character is still current although its place has changed, and the text below the
    // map has not fallen back to the first cell.
    QCOMPARE(model->codeAt(grid->currentIndex()), std::optional<char32_t>(0x3042));
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(),
             QStringLiteral("U+3042 HIRAGANA LETTER A"));
}

void TestGlyphPanel::mapListsTheFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<std::vector<char32_t>>("expected");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("Latin only") << kSans << false << Ascii()
                                << QStringList {QStringLiteral("Basic Latin")};
    // An empty block list does not mean that no block is expected: for this row the case asks just
    // that a Hiragana heading is present.
    QTest::newRow("Japanese") << kGothic << false << fileCharacters(kGothic) << QStringList();
    // The map shows the family's regular face whatever the row's style.
    QTest::newRow("bold row") << kAstral << true << Tovi::FaceCharacters(kAstral, 400, false)
                              << QStringList {QStringLiteral("Basic Latin"),
                                              QStringLiteral("Latin-1 Supplement"),
                                              QStringLiteral("Mathematical Alphanumeric Symbols"),
                                              QStringLiteral("Emoticons")};
}

void TestGlyphPanel::mapListsTheFace()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(std::vector<char32_t>, expected);
    QFETCH(QStringList, blocks);

    TfrmDetailDialog *dialog = Open(family, QStringLiteral("xy"), bold);
    GlyphPanel *panel = openPanel(dialog);
    QVERIFY(panel);
    const GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model();
    QCOMPARE(model->CharacterCount(), int(expected.size()));
    QCOMPARE(Shown(model), expected);
    // Taken from the expected list, then compared with the model.
    const bool hasA = std::find(expected.begin(), expected.end(), 0x3042) != expected.end();
    QCOMPARE(model->IndexOf(0x3042).isValid(), hasA);
    // Guards the rows themselves: of the families used here, the Gothic fixture alone may have
    // this character.
    QCOMPARE(family == kGothic, hasA);
    if (!blocks.isEmpty())
        QCOMPARE(Headings(model), blocks);
    else
        QVERIFY(Headings(model).contains(QStringLiteral("Hiragana")));
    // Each heading spans its row; rows hold at most the column count.
    for (const int row : model->headingRows())
        QCOMPARE(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->columnSpan(row, 0),
                 model->Columns());
    // The filter lists every block with its count.
    QCOMPARE(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock")->count(),
             int(model->Blocks().size()) + 1);
    // Entry 0 stands for all blocks, so the model's first block is entry 1 and the list is one
    // longer than the model's.
    QCOMPARE(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock")->itemText(1),
             QStringLiteral("%1 (%2)")
                 .arg(model->Blocks().front().Name)
                 .arg(model->Blocks().front().Count));
    // With nothing picked yet, the map starts on the first character, which is the space in each
    // of these fixtures.
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(), QStringLiteral("U+0020 SPACE"));
}

void TestGlyphPanel::cellsDrawTheFaceAlone()
{
    TfrmDetailDialog *dialog = Open(kGothic);
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    // Without merging, Qt does not borrow a missing glyph from another font, so what a cell shows
    // does come from this face.
    QVERIFY(grid->FaceFont().styleStrategy() & QFont::NoFontMerging);
    QCOMPARE(grid->FaceFont().families().value(0), kGothic);
    QCOMPARE(grid->BackColor(), QColor(0xFF204060));
    // Upright and regular, whatever the row's style.
    TfrmDetailDialog *bold = Open(kAstral, QStringLiteral("xy"), true);
    // Shows that the bold setting did reach the window; otherwise the checks for an upright
    // regular face below would prove nothing.
    QVERIFY(bold->memoTextSettings().Bold);
    // openPanel() is called again for the waterfall further down; the second call finds the panel
    // open and just returns it.
    const QFont face = AppTest::Part<Glyphmere::GlyphMap>(*openPanel(bold), "grdGlyphs")
                           ->FaceFont();
    QVERIFY(!face.bold());
    QVERIFY(!face.italic());
    QCOMPARE(AppTest::Part<Glyphmere::Waterfall>(*openPanel(bold), "wtrWaterfall")
                 ->lineLabel(0)
                 ->font()
                 .bold(),
             false);
    bold->close();

    // The fixture's glyphs are filled boxes: the middle of a cell is the
    // text colour, its corner the editor's background.
    for (const char32_t code : {char32_t(0x41), char32_t(0x3042)}) {
        // The cell is scrolled to before its rectangle is read, since that rectangle is relative
        // to the viewport and the grab needs the cell in view.
        const QModelIndex index = grid->Model()->IndexOf(code);
        grid->scrollTo(index);
        const QRect cell = grid->visualRect(index);
        const QImage image = grid->viewport()->grab(cell).toImage();
        // The sample points are the middle of the cell, 2 px lower, and a point 3 px in from the
        // corner.
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2 + 2)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(0xFF204060));
    }
    // A space shows its code rather than an empty cell.
    grid->scrollToTop();
    const QRect space = grid->visualRect(grid->Model()->IndexOf(0x20));
    const QImage image = grid->viewport()->grab(space).toImage();
    bool drawn = false;
    // The outer 4 px are left out so that the cell's edge cannot pass for a drawn code.
    for (int y = 4; y < image.height() - 4 && !drawn; ++y)
        for (int x = 4; x < image.width() - 4 && !drawn; ++x)
            drawn = QColor(image.pixel(x, y)) != QColor(0xFF204060);
    QVERIFY(drawn);
}

void TestGlyphPanel::blockFilter()
{
    TfrmDetailDialog *dialog = Open(kGothic);
    GlyphPanel *panel = openPanel(dialog);
    const GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model();
    QComboBox *blocks = AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock");
    // The entries end with their count, as in "Hiragana (n)", so the name is matched from its
    // start.
    const int hiragana = blocks->findText(QStringLiteral("Hiragana"), Qt::MatchStartsWith);
    // Position 0 is the entry for all blocks and -1 means not found; neither would do for the
    // steps below.
    QVERIFY(hiragana > 0);

    // Chosen by keyboard, as a user would.
    blocks->setFocus();
    QTest::keyClick(blocks, Qt::Key_Home);
    // Goes down one entry at a time, so the filter also passes through the blocks before Hiragana;
    // what they showed must leave nothing behind.
    while (blocks->currentIndex() < hiragana)
        QTest::keyClick(blocks, Qt::Key_Down);
    const std::vector<char32_t> shown = Shown(model);
    QVERIFY(!shown.empty());
    for (const char32_t code : shown)
        QVERIFY(code >= 0x3040 && code <= 0x309F);
    std::vector<char32_t> expected;
    // The block's characters according to the font file, to catch one missing from the map as well
    // as one too many.
    for (const char32_t code : fileCharacters(kGothic))
        if (code >= 0x3040 && code <= 0x309F)
            expected.push_back(code);
    QCOMPARE(shown, expected);
    QCOMPARE(Headings(model), QStringList {QStringLiteral("Hiragana")});
    // The closed box shows the entry with its count, which has to agree with the number of cells.
    QCOMPARE(blocks->currentText(), QStringLiteral("Hiragana (%1)").arg(expected.size()));

    // The search narrows within the block; "All blocks" brings back the rest.
    AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->setText(QStringLiteral("41"));
    // "41" is the code of the letter A, which is in Basic Latin, so nothing is left while the
    // Hiragana block is chosen.
    QCOMPARE(Shown(model), std::vector<char32_t>());
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(), QStringLiteral("0 characters"));
    QTest::keyClick(blocks, Qt::Key_Home);
    // The typed text outlives the change of block: with all blocks chosen the same search now
    // finds the letter A.
    QCOMPARE(Shown(model), std::vector<char32_t> {0x41});
    AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->clear();
    // With neither block nor text to narrow it, the map is back to the whole face.
    QCOMPARE(model->shownCount(), int(fileCharacters(kGothic).size()));
}

void TestGlyphPanel::search_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::vector<char32_t>>("includes");
    QTest::addColumn<std::vector<char32_t>>("excludes");
    // The exact number of cells expected, or -1 where the row lists just some of the matches.
    QTest::addColumn<int>("count");
    // The best match, first and current; 0 for none.
    QTest::addColumn<uint>("first");

    QTest::newRow("code") << kGothic << "3042" << std::vector<char32_t> {0x3042}
                          << std::vector<char32_t> {} << 1 << 0x3042u;
    QTest::newRow("code with U+") << kGothic << "U+3042" << std::vector<char32_t> {0x3042}
                                  << std::vector<char32_t> {} << 1 << 0x3042u;
    // Whole words first (SMALL A before KA), in code order among equals.
    QTest::newRow("name words") << kGothic << "hiragana a"
                                << std::vector<char32_t> {0x3042, 0x3041, 0x304B}
                                << std::vector<char32_t> {0x41} << -1 << 0x3041u;
    // The typed words are the complete name of U+3042, so it comes before U+3041, although that
    // one has the lower code and also holds each of the words.
    QTest::newRow("the whole name first")
        << kGothic << "hiragana letter a" << std::vector<char32_t> {0x3042, 0x3041}
        << std::vector<char32_t> {0x41} << -1 << 0x3042u;
    // Every capital's name holds an A; the one named so comes first.
    QTest::newRow("name, any case")
        << kSans << "LATIN capital letter A" << std::vector<char32_t> {0x41, 0x42}
        << std::vector<char32_t> {0x61} << 26 << 0x41u;
    QTest::newRow("the character itself") << kGothic << u"あ"_qs << std::vector<char32_t> {0x3042}
                                          << std::vector<char32_t> {} << 1 << 0x3042u;
    // "a" is a code (U+000A, not in the face) and part of many names.
    QTest::newRow("code that is also a word")
        << kSans << "a" << std::vector<char32_t> {0x41, 0x61, 0x26, 0x27, 0x42}
        << std::vector<char32_t> {0x0A, 0x30} << -1 << 0x41u;
    // No word of a name begins with these letters; they are found inside APOSTROPHE.
    QTest::newRow("inside a word") << kSans << "ostro" << std::vector<char32_t> {0x27}
                                   << std::vector<char32_t> {} << 1 << 0x27u;
    // Five hex digits, to show that a code is not limited to four.
    QTest::newRow("code above FFFF") << kAstral << "1f600" << std::vector<char32_t> {0x1F600}
                                     << std::vector<char32_t> {} << 1 << 0x1F600u;
    // A valid code that the face lacks gives no match; here 0 in the last column means there is no
    // first cell to check.
    QTest::newRow("not in the face")
        << kSans << "3042" << std::vector<char32_t> {} << std::vector<char32_t> {0x3042} << 0 << 0u;
    QTest::newRow("no such name") << kGothic << "zebra crossing" << std::vector<char32_t> {}
                                  << std::vector<char32_t> {} << 0 << 0u;
}

void TestGlyphPanel::search()
{
    QFETCH(QString, family);
    QFETCH(QString, typed);
    QFETCH(std::vector<char32_t>, includes);
    QFETCH(std::vector<char32_t>, excludes);
    QFETCH(int, count);
    QFETCH(uint, first);

    TfrmDetailDialog *dialog = Open(family);
    GlyphPanel *panel = openPanel(dialog);
    const GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model();
    AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->setFocus();
    // Typed a key at a time; a key QtTest cannot name goes in by its text.
    for (const QChar ch : typed) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch"), char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch"),
                                Qt::Key_unknown, QString(ch), {});
    }
    // Makes sure the keys arrived as intended before the matches are judged.
    QCOMPARE(AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->text(), typed);
    const std::vector<char32_t> shown = Shown(model);
    // Exactly once: a character that matches in more than one way, say as a code and by its name,
    // must not be listed twice.
    for (const char32_t code : includes)
        QVERIFY2(std::count(shown.begin(), shown.end(), code) == 1,
                 qPrintable(QString::number(code, 16)));
    for (const char32_t code : excludes)
        QVERIFY2(std::count(shown.begin(), shown.end(), code) == 0,
                 qPrintable(QString::number(code, 16)));
    // Rows with -1 leave the number open.
    if (count >= 0)
        QCOMPARE(int(shown.size()), count);
    if (first) {
        QCOMPARE(uint(shown.front()), first);
        // The best match is also made the current cell, so it can be put in without moving to it
        // first.
        QCOMPARE(
            uint(model
                     ->codeAt(
                         AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->currentIndex())
                     .value_or(0)),
            first);
    }
    // Every cell found sits under its own block's heading.
    for (const char32_t code : shown) {
        // Goes up from the cell to the nearest heading; -1 would mean that the cell stands above
        // the first one.
        const QModelIndex index = model->IndexOf(code);
        int heading = index.row();
        while (heading >= 0 && !model->isHeading(heading))
            --heading;
        QVERIFY(heading >= 0);
    }
    // The line below the map says something even when nothing was found.
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text().isEmpty(), false);
}

void TestGlyphPanel::searchRanking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::vector<char32_t>>("order");

    // The whole name, then names holding every word whole, then beginning
    // a word, then inside one; code order among equals.
    QTest::newRow("whole name, then whole words")
        << "hiragana letter a" << std::vector<char32_t> {0x3042, 0x3041};
    // SMILE is the whole name of U+2323 and one word of CAT FACE WITH WRY SMILE. The names with
    // SMILING are absent, as they do not contain "smile".
    QTest::newRow("a word of the name") << "smile" << std::vector<char32_t> {0x2323, 0x1F63C};
    // Each of the five names has a word that begins so, SMILE or SMILING; they rank alike and come
    // in code order.
    QTest::newRow("beginning words")
        << "smil" << std::vector<char32_t> {0x2323, 0x263A, 0x1F603, 0x1F63C, 0x1F642};
    // Found in SMILING alone, so the two names with SMILE are missing.
    QTest::newRow("inside words") << "iling" << std::vector<char32_t> {0x263A, 0x1F603, 0x1F642};
    // Both words have to be found. U+2323 drops out, since its name has no FACE; the other four
    // hold FACE whole and a word beginning with "smil", so they are equals.
    QTest::newRow("whole word and beginning")
        << "face smil" << std::vector<char32_t> {0x263A, 0x1F603, 0x1F63C, 0x1F642};
    // First the five names with A as a word of its own, then ALPHA, which begins with it, then
    // four that have it inside FACE. That is why U+3B1 comes after U+3042 despite its lower code.
    // SMILE has no A and is left out.
    QTest::newRow("each kind") << "a"
                               << std::vector<char32_t> {0x41,  0x61,   0xC0,    0x3041,  0x3042,
                                                         0x3B1, 0x263A, 0x1F603, 0x1F63C, 0x1F642};
}

void TestGlyphPanel::searchRanking()
{
    QFETCH(QString, typed);
    QFETCH(std::vector<char32_t>, order);
    // The model is used by itself, without a window or font, so the order depends on nothing but
    // the characters given and the text typed.
    GlyphMapModel model;
    model.setCharacters(
        {0x41, 0x61, 0xC0, 0x3B1, 0x2323, 0x263A, 0x3041, 0x3042, 0x1F603, 0x1F63C, 0x1F642});
    model.SetFilter(GlyphMapModel::kAllBlocks, typed);
    QCOMPARE(Shown(&model), order);
    // The first cell skips the heading above it and is therefore the best match.
    QCOMPARE(model.codeAt(model.firstCell()), std::optional<char32_t>(order.front()));
    // Each found cell is under its block's heading, though a block may
    // come again further down.
    for (const char32_t code : order) {
        // Goes up to the nearest heading; ending at -1 would mean that there is none above the
        // cell.
        int heading = model.IndexOf(code).row();
        while (heading >= 0 && !model.isHeading(heading))
            --heading;
        QVERIFY(heading >= 0);
    }
    // An empty text ends the ranking: the eleven characters are back in code order, beginning with
    // U+0041.
    model.SetFilter(GlyphMapModel::kAllBlocks, QString());
    QCOMPARE(model.shownCount(), 11);
    QCOMPARE(model.codeAt(model.firstCell()), std::optional<char32_t>(0x41));
}

void TestGlyphPanel::blockNames_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("hyphen") << 0xE9u << "Latin-1 Supplement";
    QTest::newRow("lower-case and") << 0x3B1u << "Greek and Coptic";
    QTest::newRow("letter after a hyphen") << 0x100u << "Latin Extended-A";
    QTest::newRow("plain") << 0x3042u << "Hiragana";
    QTest::newRow("long") << 0xFF21u << "Halfwidth and Fullwidth Forms";
    QTest::newRow("astral") << 0x1F600u << "Emoticons";
    // U+2FE0 lies in the gap after Kangxi Radicals, which end at U+2FDF.
    QTest::newRow("outside every block") << 0x2FE0u << "No Block";
}

void TestGlyphPanel::blockNames()
{
    QFETCH(uint, code);
    QFETCH(QString, name);
    GlyphMapModel model;
    // With a single character the model has exactly one block, so the one heading is the name
    // under test.
    model.setCharacters({char32_t(code)});
    QCOMPARE(Headings(&model), QStringList {name});
    // The filter's entries are made from this list, so its name has to match the heading in the
    // map.
    QCOMPARE(model.Blocks().front().Name, name);
}

// A character outside every block is a block of its own in the filter, and
// choosing it shows that character alone, not every block.
void TestGlyphPanel::noBlock()
{
    TfrmDetailDialog *dialog = Open(kUnencoded);
    GlyphPanel *panel = openPanel(dialog);
    const GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->Model();
    QComboBox *blocks = AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock");
    // The search asks for the whole entry with its count, so a block holding more than this one
    // character would not be found.
    const int none = blocks->findText(QStringLiteral("No Block (1)"));
    QVERIFY2(none > 0, qPrintable(blocks->itemText(1)));
    // Noted before the filter is set, to be compared once it is lifted again.
    const int all = model->shownCount();
    blocks->setFocus();
    QTest::keyClick(blocks, Qt::Key_Home);
    while (blocks->currentIndex() < none)
        QTest::keyClick(blocks, Qt::Key_Down);
    // The filter has to tell "no block" from "no filter": taking the one for the other would show
    // the whole face here.
    QCOMPARE(Shown(model), std::vector<char32_t> {0x2FE0});
    QCOMPARE(model->shownCount(), 1);
    QCOMPARE(Headings(model), QStringList {QStringLiteral("No Block")});
    QTest::keyClick(blocks, Qt::Key_Home);
    QCOMPARE(model->shownCount(), all);
}

// Glyphs that no character maps to have a section of their own, drawn by
// glyph index and named from the face's post table; they cannot be put in.
void TestGlyphPanel::unencodedGlyphs()
{
    TfrmDetailDialog *dialog = Open(kUnencoded, QStringLiteral("xy"));
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    const GlyphMapModel *model = grid->Model();
    // The fixture: .notdef, ASCII, U+2FE0, then three glyphs of no character.
    const quint32 first = 1 + 95 + 1;
    // The three are glyphs 97, 98 and 99, after .notdef as 0, ASCII as 1 to 95 and U+2FE0 as 96.
    // .notdef is not counted among them, though no character maps to it either.
    QCOMPARE(model->unencodedCount(), 3);
    // The 95 of ASCII and U+2FE0; the glyphs without a character are counted apart.
    QCOMPARE(model->CharacterCount(), 96);
    QCOMPARE(Headings(model).constLast(), QStringLiteral("Glyphs without a character"));
    QCOMPARE(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock")
                 ->itemText(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock")->count() - 1),
             QStringLiteral("Glyphs without a character (3)"));
    // In glyph order, so the name at position k belongs to glyph 97 + k.
    const QStringList names {QStringLiteral("a.alt"), QStringLiteral("uni3042.vert"),
                             QStringLiteral("ornament1")};
    for (int k = 0; k < 3; ++k) {
        const QModelIndex cell = model->indexOfGlyph(first + quint32(k));
        QVERIFY(cell.isValid());
        QCOMPARE(model->glyphAt(cell), std::optional<quint32>(first + quint32(k)));
        // A cell of this section answers to its glyph index and has no code, which is how the two
        // kinds of cell are told apart.
        QCOMPARE(model->codeAt(cell), std::nullopt);
        QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Glyph %1 %2").arg(first + quint32(k)).arg(names[k]));
    }
    // Drawn: the fixture's glyphs are filled boxes in the text colour.
    const QModelIndex ornament = model->indexOfGlyph(first + 2);
    // Scrolled to first: the section is the last one, and both the grab and the click below need
    // the cell in view.
    grid->scrollTo(ornament);
    const QRect rect = grid->visualRect(ornament);
    const QImage image = grid->viewport()->grab(rect).toImage();
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2 + 2)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(3, 3)), QColor(0xFF204060));

    // Picked, it shows large with its index and name; nothing puts it in.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(grid->currentIndex(), ornament);
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(),
             QStringLiteral("Glyph %1 ornament1").arg(first + 2));
    // The preview is a picture here. For a character it is a label's text, but no text stands for
    // this glyph.
    QVERIFY(!AppTest::Part<QLabel>(*panel, "lblGlyphPreview")->pixmap().isNull());
    QVERIFY(!AppTest::Part<QPushButton>(*panel, "btnGlyphInsert")->isEnabled());
    // Double click and Enter, which put in a character elsewhere, have to leave the editor's text
    // as it was.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy"));
    // The screen reader reads it like any cell.
    QAccessibleInterface *cells = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(
        cells->tableInterface()->cellAt(ornament.row(), ornament.column())->text(QAccessible::Name),
        QStringLiteral("Glyph %1 ornament1").arg(first + 2));
    // Found by its name.
    AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->setText(QStringLiteral("ornament"));
    // Just one of the three names contains the word, and the match becomes the current cell
    // although it has no code.
    QCOMPARE(model->shownCount(), 1);
    QCOMPARE(model->glyphAt(grid->currentIndex()), std::optional<quint32>(first + 2));
}

void TestGlyphPanel::insertAtCaret_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");

    for (const QString &how : {QStringLiteral("double click"), QStringLiteral("Enter"),
                               QStringLiteral("Insert button")}) {
        // The character is expected between x and y, where the case puts the caret.
        QTest::addRow("%s", qPrintable(how)) << kSans << 0x41u << how << "xAy";
        QTest::addRow("%s, Japanese", qPrintable(how)) << kGothic << 0x3042u << how << u"xあy"_qs;
        QTest::addRow("%s above FFFF", qPrintable(how)) << kAstral << 0x1F600u << how << u"x😀y"_qs;
    }
}

// A click picks a cell and shows it; a double click, Enter or the Insert
// button puts its character at the caret, once.
void TestGlyphPanel::insertAtCaret()
{
    QFETCH(QString, family);
    QFETCH(uint, code);
    QFETCH(QString, how);
    QFETCH(QString, expected);

    TfrmDetailDialog *dialog = Open(family, QStringLiteral("xy"));
    // Set before the panel opens: the position has to survive the focus moving from the editor to
    // the map.
    QTextCursor cursor = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor();
    cursor.setPosition(1);
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setTextCursor(cursor);
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    const QModelIndex index = grid->Model()->IndexOf(char32_t(code));
    QVERIFY(index.isValid());
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    // One code point, which becomes one or two UTF-16 units in the string.
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);

    // Puts the character in by the way under test. The button acts on the current cell, so it
    // depends on the click that picks the cell before the first call.
    const auto insert = [&] {
        if (how == QLatin1String("Enter")) {
            grid->setFocus();
            grid->setCurrentIndex(index);
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (how == QLatin1String("double click")) {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnGlyphInsert"), Qt::LeftButton);
        }
    };

    // A click only picks the cell and shows it large, with code and name.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    // The text is unchanged after a single click; picking and putting in are separate steps.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(),
             QStringLiteral("xy"));
    QCOMPARE(grid->currentIndex(), index);
    // For a character the preview is text in the face itself, while a glyph without a character is
    // shown there as a picture.
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphPreview")->text(), character);
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphPreview")->font().families().value(0), family);
    // Well above the size in the cells: with a cell font of 22 px the preview needs more than 2 *
    // 22 - 8 = 36 px.
    QVERIFY(AppTest::Part<QLabel>(*panel, "lblGlyphPreview")->font().pixelSize()
            > 2 * grid->FaceFont().pixelSize() - 8);
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(),
             GlyphMapModel::Describe(char32_t(code)));
    QVERIFY(AppTest::Part<QPushButton>(*panel, "btnGlyphInsert")->isEnabled());

    insert();
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(), expected);
    // The caret counts UTF-16 units: it stands at 2 after the letter A, and at 3 after U+1F600,
    // which takes two units.
    const int caret = 1 + (code > 0xFFFF ? 2 : 1);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(), caret);
    // Enter went to the grid, not to the window's close button.
    QVERIFY(dialog->isVisible());

    // Again at the moved caret, as the code input would.
    if (how == QLatin1String("Enter"))
        QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    else
        insert();
    // Starting from 1, two insertions of caret - 1 units each end at 2 * caret - 1, which is 3 for
    // the letter A and 5 for U+1F600.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor().position(),
             2 * caret - 1);
    // The x and y plus two insertions: 4 units for the letter A, 6 for U+1F600.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText().size(),
             2 + 2 * (caret - 1));

    // A heading inserts nothing, clicked or double clicked.
    const QString before = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText();
    // Row 0 is the heading of the first block, so it is in view at the top.
    grid->scrollToTop();
    const QPoint heading = grid->visualRect(grid->Model()->index(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, heading);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, heading);
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(), before);
}

void TestGlyphPanel::arrowsMoveBetweenCells()
{
    TfrmDetailDialog *dialog = Open(kAstral, QStringLiteral("xy"));
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    const GlyphMapModel *model = grid->Model();
    // Gives 0 when the current cell has no character, which none of the comparisons below would
    // accept.
    const auto current = [&] { return model->codeAt(grid->currentIndex()).value_or(0); };
    QVERIFY(grid->hasFocus());
    QCOMPARE(current(), char32_t(0x20));

    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(current(), char32_t(0x21));
    QTest::keyClick(grid, Qt::Key_Down);
    // Down keeps the column, so within a full block the code grows by one row: with 8 columns from
    // U+0021 to U+0029.
    QCOMPARE(current(), char32_t(0x21 + model->Columns()));
    // Up returns to U+0021 and the first Left to the space; the second Left has nowhere to go and
    // stays there.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(current(), char32_t(0x20));
    // Nothing but the heading lies above, and a heading cannot become the current cell.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(current(), char32_t(0x20));

    // End, then Left past a heading into the block before.
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(current(), char32_t(0x1F602));
    // The steps are U+1F601, U+1F600 and then, across the heading, the last character of the
    // mathematical block.
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(current(), char32_t(0x1D401));
    // Up from the last block's short row skips the heading between.
    QTest::keyClick(grid, Qt::Key_End);
    // From U+1F602 in the third column. The row above the heading has just two characters, so the
    // move ends on its last one, U+1D401 in the second column.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(current(), char32_t(0x1D401));
    // Down starts from the second column, where the cursor now is, and so reaches U+1F601 and not
    // the U+1F602 it came from.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(current(), char32_t(0x1F601));
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(current(), char32_t(0x20));
    QTest::keyClick(grid, Qt::Key_PageDown);
    QVERIFY(current() > 0x20);
    // Tab leaves the grid rather than moving in it.
    QTest::keyClick(grid, Qt::Key_Tab);
    // Otherwise a keyboard user would have to pass through the whole face to reach the next
    // control.
    QVERIFY(!grid->hasFocus());
}

void TestGlyphPanel::pointerShowsName()
{
    TfrmDetailDialog *dialog = Open(kGothic);
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    const QModelIndex index = grid->Model()->IndexOf(0x3042);
    grid->scrollTo(index);
    // The pointer names the cell in its tip; a click shows it below the map.
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QStringLiteral("U+3042 HIRAGANA LETTER A"));
    // Moving the pointer alone leaves the line below the map on the current cell, here still the
    // space.
    QTest::mouseMove(grid->viewport(), grid->visualRect(index).center());
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(), QStringLiteral("U+0020 SPACE"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(),
             QStringLiteral("U+3042 HIRAGANA LETTER A"));
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphPreview")->text(), u"あ"_qs);
    // A reader hears code and name here, where the label itself shows just the bare character.
    QCOMPARE(QAccessible::queryAccessibleInterface(AppTest::Part<QLabel>(*panel, "lblGlyphPreview"))
                 ->text(QAccessible::Name),
             QStringLiteral("U+3042 HIRAGANA LETTER A"));
    // Checked if the fixture has this ideograph. Such names are formed from the code and not
    // stored one by one.
    const QModelIndex above = grid->Model()->IndexOf(0x4E00);
    if (above.isValid())
        QCOMPARE(above.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("U+4E00 CJK UNIFIED IDEOGRAPH-4E00"));
    // A character with no name of its own has ICU's label.
    QCOMPARE(GlyphMapModel::Describe(0x0A), QStringLiteral("U+000A <control-000A>"));
    QCOMPARE(GlyphMapModel::Describe(0x1F600), QStringLiteral("U+1F600 GRINNING FACE"));
}

void TestGlyphPanel::waterfallSizes()
{
    // Two lines in the editor, of which the waterfall has to show the first alone.
    TfrmDetailDialog *dialog = Open(kGothic, u"Hamburgefonstiv あいう\nsecond line"_qs);
    GlyphPanel *panel = openPanel(dialog);
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), Qt::LeftButton);
    QVERIFY(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage")->isChecked());
    QVERIFY(!AppTest::Part<QPushButton>(*panel, "btnGlyphPage")->isChecked());
    QCOMPARE(AppTest::Part<QStackedWidget>(*panel, "stkGlyphPages")->currentWidget(),
             AppTest::Part<QScrollArea>(*panel, "scrlWaterfall"));
    QVERIFY(AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")->isVisible());

    const std::vector<int> sizes {8, 10, 12, 14, 18, 24, 36, 48, 64, 96, 128};
    QCOMPARE(Glyphmere::Waterfall::Sizes(), sizes);
    // Carries the lower edge of the line before through the loop, so that each size is checked to
    // lie below the last; -1 lets the first one start at the very top.
    int previousBottom = -1;
    for (size_t k = 0; k < sizes.size(); ++k) {
        QLabel *label = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")
                            ->SizeLabel(int(k));
        QLabel *line = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")
                           ->lineLabel(int(k));
        QCOMPARE(label->text(), QStringLiteral("%1 px").arg(sizes[k]));
        QCOMPARE(line->text(), u"Hamburgefonstiv あいう"_qs);
        // The sizes are pixels, as their captions say, not points.
        QCOMPARE(line->font().pixelSize(), sizes[k]);
        QCOMPARE(line->font().families().value(0), kGothic);
        QVERIFY(line->font().styleStrategy() & QFont::NoFontMerging);
        // Each size below the one before, its label above it.
        QVERIFY(label->geometry().top() > previousBottom);
        QVERIFY(line->geometry().top() >= label->geometry().bottom());
        // At least the font's full line height, so that ascenders and descenders are not cut off.
        QVERIFY(line->height() >= QFontMetrics(line->font()).height());
        previousBottom = line->geometry().bottom();
    }
    // Drawn on the editor's background, in its text colour.
    const QImage image =
        AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")->grab().toImage();
    // A point near the upper right corner, clear of the caption of the first size.
    QCOMPARE(QColor(image.pixel(image.width() - 2, 2)), QColor(0xFF204060));
    // The largest size is taken because its strokes have pixels fully inside them. At small sizes
    // smoothing may leave no pixel in the pure text colour.
    QLabel *big = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")
                      ->lineLabel(int(sizes.size()) - 1);
    const QImage line = big->grab().toImage();
    bool white = false;
    for (int y = 0; y < line.height() && !white; ++y)
        for (int x = 0; x < line.width() && !white; ++x)
            white = QColor(line.pixel(x, y)) == QColor(Qt::white);
    QVERIFY(white);
}

void TestGlyphPanel::waterfallFollowsEdits()
{
    TfrmDetailDialog *dialog = Open(kSans, QStringLiteral("abc\ndef"));
    GlyphPanel *panel = openPanel(dialog);
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), Qt::LeftButton);
    Glyphmere::Waterfall *waterfall = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall");
    QCOMPARE(waterfall->Text(), QStringLiteral("abc"));

    // Position 3 is the end of "abc", before the line break, so the typed letters extend the first
    // line.
    QTextCursor cursor = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->textCursor();
    cursor.setPosition(3);
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setTextCursor(cursor);
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setFocus();
    QTest::keyClicks(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"), QStringLiteral("XY"));
    QCOMPARE(waterfall->Text(), QStringLiteral("abcXY"));
    // Each of the sizes has to follow the edit, not just the text the waterfall keeps.
    for (int k = 0; k < int(Glyphmere::Waterfall::Sizes().size()); ++k)
        QCOMPARE(waterfall->lineLabel(k)->text(), QStringLiteral("abcXY"));
    // A code put in by the bar counts as an edit too.
    AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode")->setText(QStringLiteral("5A"));
    // U+005A is the letter Z. It goes in at the caret, which the typing left after the Y.
    QTest::keyClick(AppTest::Part<QLineEdit>(*dialog, "edtInputUnicode"), Qt::Key_Return);
    QCOMPARE(waterfall->Text(), QStringLiteral("abcXYZ"));

    // With the first line empty, the sample stands in.
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->selectAll();
    QTest::keyClick(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"), Qt::Key_Delete);
    QCOMPARE(waterfall->Text(), QStringLiteral("abc"));
    // Edits made while the page is hidden show when it comes back.
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnGlyphPage"), Qt::LeftButton);
    // Typed while the glyph page is in front, so the waterfall has to catch up when its own page
    // is chosen.
    QTest::keyClicks(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail"), QStringLiteral("new"));
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), Qt::LeftButton);
    QCOMPARE(waterfall->Text(), QStringLiteral("new"));

    // A megabyte line is cut, never split inside a pair.
    AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->setPlainText(u"😀"_qs.repeated(300000));
    // The editor holds 300000 characters of two UTF-16 units each. Laying out such a line at each
    // of the sizes would be slow, so at most 400 units are taken.
    QVERIFY(waterfall->Text().size() <= 400);
    // A cut in the middle of a character would leave the first half of a pair at the end.
    QVERIFY(!waterfall->Text().back().isHighSurrogate());
}

// At every size the whole line shows: it wraps to the panel's width.
void TestGlyphPanel::waterfallWholeLine()
{
    const QString text = u"The quick brown fox jumps over the lazy dog あいうえお"_qs;
    TfrmDetailDialog *dialog = Open(kGothic, text);
    GlyphPanel *panel = openPanel(dialog);
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), Qt::LeftButton);
    // The wrapped heights follow from the page's final width, so the layout has to run first.
    QCoreApplication::processEvents();
    // The width that can be seen without scrolling sideways.
    const int room = AppTest::Part<QScrollArea>(*panel, "scrlWaterfall")->viewport()->width();
    for (int k = 0; k < int(Glyphmere::Waterfall::Sizes().size()); ++k) {
        QLabel *line = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")->lineLabel(k);
        QCOMPARE(line->text(), text);
        QVERIFY(line->geometry().right() < room);
        const QFontMetrics metrics(line->font());
        // As many lines as the text needs at that width.
        const int needed = metrics
                               .boundingRect(QRect(0, 0, line->width(), 100000), Qt::TextWordWrap,
                                             text)
                               .height();
        QVERIFY2(line->height() >= needed,
                 qPrintable(QStringLiteral("%1 px: %2 < %3")
                                .arg(metrics.height())
                                .arg(line->height())
                                .arg(needed)));
        // A text that is wider than its label on one line must take at least two; this does not
        // rest on the wrapped measurement above.
        if (metrics.horizontalAdvance(text) > line->width())
            QVERIFY(line->height() >= 2 * metrics.height());
    }
}

// The grid reaches a screen reader as a table whose cells are named by
// code and name; headings by their block.
void TestGlyphPanel::screenReaderTable()
{
    TfrmDetailDialog *dialog = Open(kGothic);
    GlyphPanel *panel = openPanel(dialog);
    GlyphMap *grid = AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs");
    // Asked through Qt's accessibility interface, which is the side a screen reader sees.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Glyph map"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), grid->Model()->Columns());
    // Headings count as rows of the table, so its row numbers are the model's and the indexes
    // below can be used unchanged.
    QCOMPARE(cells->rowCount(), grid->Model()->rowCount());

    const QModelIndex a = grid->Model()->IndexOf(0x3042);
    QAccessibleInterface *cell = cells->cellAt(a.row(), a.column());
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("U+3042 HIRAGANA LETTER A"));
    // Row 0 is the heading of the first block, and its name has to come without a code.
    QAccessibleInterface *heading = cells->cellAt(0, 0);
    QCOMPARE(heading->text(QAccessible::Name), QStringLiteral("Basic Latin"));

    // The current cell is the focused one a reader announces.
    grid->setFocus();
    grid->setCurrentIndex(a);
    // The table has to report the map's current cell as its focused child, otherwise moving with
    // the arrow keys would go unannounced.
    QAccessibleInterface *focused = table->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("U+3042 HIRAGANA LETTER A"));

    // Every cell that shows a character is named.
    for (int row = 0; row < cells->rowCount(); ++row) {
        for (int column = 0; column < cells->columnCount(); ++column) {
            // Headings and the blank cells after a block's last character have no code and need no
            // character name.
            if (!grid->Model()->codeAt(grid->Model()->index(row, column)))
                continue;
            QAccessibleInterface *named = cells->cellAt(row, column);
            QVERIFY(named && !named->text(QAccessible::Name).isEmpty());
        }
    }
}

// Both pages' controls: each has a role and a name, and every text on the
// waterfall reads as it shows.
void TestGlyphPanel::screenReaderControls()
{
    TfrmDetailDialog *dialog = Open(kGothic, QStringLiteral("Sample"));
    GlyphPanel *panel = openPanel(dialog);
    // A failed check returns from the lambda alone, so the remaining controls are still looked at
    // and one run reports each that is wrong.
    const auto check = [](QWidget *widget, QAccessible::Role role, const QString &name) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(face, qPrintable(widget->objectName()));
        QCOMPARE(face->role(), role);
        QCOMPARE(face->text(QAccessible::Name), name);
    };
    // A toggle, and a choice of one page of two.
    check(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"), QAccessible::CheckBox,
          QStringLiteral("Glyph map"));
    // The two page buttons exclude each other, so they are announced as radio buttons, while the
    // panel's button is on or off by itself.
    check(AppTest::Part<QPushButton>(*panel, "btnGlyphPage"), QAccessible::RadioButton,
          QStringLiteral("Glyphs"));
    check(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), QAccessible::RadioButton,
          QStringLiteral("Waterfall"));
    // The drop-down reads its choice; its name comes from its label.
    check(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock"), QAccessible::ComboBox,
          QStringLiteral("All blocks"));
    // The name of a drop-down is taken up by its current choice, so a reader learns what it is for
    // from the label tied to it.
    const auto labels = QAccessible::queryAccessibleInterface(
                            AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock"))
                            ->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Unicode block"));
    check(AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch"), QAccessible::EditableText,
          QStringLiteral("Search by name or code"));
    QVERIFY(
        QAccessible::queryAccessibleInterface(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"))
            ->state()
            .checkable);
    // The panel is open at this point, and the button's state has to say so.
    QVERIFY(
        QAccessible::queryAccessibleInterface(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"))
            ->state()
            .checked);

    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), Qt::LeftButton);
    check(AppTest::Part<QScrollArea>(*panel, "scrlWaterfall"), QAccessible::Client,
          QStringLiteral("Waterfall"));
    // The caption reads as its size and the line beneath as the sample text, for each of the
    // sizes.
    for (int k = 0; k < int(Glyphmere::Waterfall::Sizes().size()); ++k) {
        QLabel *size = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")->SizeLabel(k);
        QLabel *line = AppTest::Part<Glyphmere::Waterfall>(*panel, "wtrWaterfall")->lineLabel(k);
        check(size, QAccessible::StaticText, size->text());
        check(line, QAccessible::StaticText, QStringLiteral("Sample"));
    }
}

void TestGlyphPanel::walkBothPages_data()
{
    QTest::addColumn<QString>("lang");
    // The empty string means that no table is loaded, which leaves the built-in English texts.
    QTest::newRow("English") << QString();
    QTest::newRow("Japanese") << QStringLiteral("ja");
}

// The window with the panel open, on each page, as a screen reader walks
// it: every control named, the tree whole, every painted text honest.
void TestGlyphPanel::walkBothPages()
{
    QFETCH(QString, lang);
    if (!lang.isEmpty()) {
        // Loaded on the owner before the window opens, so that the window is built in this
        // language; the owner deletes the table with itself.
        auto *table = new Tovi::Lang(m_owner);
        QVERIFY(table->loadTable(lang, QStringLiteral(":/glyphmere/lang/ja.lang")));
        table->setLang(lang);
    }
    TfrmDetailDialog *dialog = Open(kAstral, QStringLiteral("Sample"));
    GlyphPanel *panel = openPanel(dialog);
    for (QPushButton *page : {AppTest::Part<QPushButton>(*panel, "btnGlyphPage"),
                              AppTest::Part<QPushButton>(*panel, "btnWaterfallPage")}) {
        QTest::mouseClick(page, Qt::LeftButton);
        // The walk is repeated for each page, since just the page in front is visible.
        const AccessibleWalk::Report report = AccessibleWalk::Walk(dialog);
        QVERIFY2(report.Faults.isEmpty(), qPrintable(report.Faults.join(QLatin1Char('\n'))));
        // A walk that saw next to nothing would find no faults either, so a fair number of parts
        // must have been visited.
        QVERIFY(report.Visited > 20);
        const QString lines = report.Lines.join(QLatin1Char('\n'));
        // One text that belongs to the page in front, to show that the walk went into it. Both are
        // the same in either language: character names stay English, and the sizes are numbers.
        if (page == AppTest::Part<QPushButton>(*panel, "btnGlyphPage"))
            QVERIFY2(lines.contains(QStringLiteral("'U+1F600 GRINNING FACE'")), qPrintable(lines));
        else
            QVERIFY2(lines.contains(QStringLiteral("static text '128 px'")), qPrintable(lines));
    }
}

void TestGlyphPanel::japaneseTexts()
{
    // The owner's table, as the main window's is.
    auto *lang = new Tovi::Lang(m_owner);
    QVERIFY(lang->loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang")));
    // Has to happen before Open(), so that the window starts out with the Japanese texts.
    lang->setLang(QStringLiteral("ja"));
    TfrmDetailDialog *dialog = Open(kGothic);
    GlyphPanel *panel = openPanel(dialog);
    QCOMPARE(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap")->accessibleName(),
             QStringLiteral(u"文字マップ"));
    QCOMPARE(AppTest::Part<QPushButton>(*panel, "btnGlyphPage")->text(),
             QStringLiteral(u"文字一覧"));
    QCOMPARE(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage")->text(),
             QStringLiteral(u"サイズ見本"));
    // Entry 0, the choice of all blocks, is a translated text, while the entries after it name
    // blocks.
    QCOMPARE(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock")->itemText(0),
             QStringLiteral(u"すべてのブロック"));
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphBlock")->text(),
             QStringLiteral(u"Unicode ブロック"));
    QCOMPARE(AppTest::Part<QComboBox>(*panel, "cmbbxGlyphBlock")->accessibleName(),
             QStringLiteral(u"Unicode ブロック"));
    QCOMPARE(AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->placeholderText(),
             QStringLiteral(u"名前かコードで検索"));
    QCOMPARE(AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->accessibleName(),
             QStringLiteral(u"名前かコードで検索"));
    QCOMPARE(AppTest::Part<Glyphmere::GlyphMap>(*panel, "grdGlyphs")->accessibleName(),
             QStringLiteral(u"文字マップ"));
    QCOMPARE(AppTest::Part<QScrollArea>(*panel, "scrlWaterfall")->accessibleName(),
             QStringLiteral(u"サイズ見本"));
    QCOMPARE(AppTest::Part<QPushButton>(*panel, "btnGlyphInsert")->text(), QStringLiteral(u"挿入"));
    // The Japanese caption differs in width from the English one, so the button must have been
    // given at least the width its text asks for.
    QVERIFY(AppTest::Part<QPushButton>(*panel, "btnGlyphInsert")->width()
            >= AppTest::Part<QPushButton>(*panel, "btnGlyphInsert")->sizeHint().width());
    QCOMPARE(AppTest::Part<Glyphmere::PanelSplitterHandle>(*dialog, "hndlGlyphs")->accessibleName(),
             QStringLiteral(u"パネルの幅"));
    QVERIFY(AppTest::Part<Glyphmere::PanelSplitterHandle>(*dialog, "hndlGlyphs")
                ->toolTip()
                .startsWith(QStringLiteral(u"ドラッグ")));
    AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->setText(QStringLiteral("zebra crossing"));
    // The search finds nothing, which brings up the counting text with a zero in it.
    QCOMPARE(AppTest::Part<QLabel>(*panel, "lblGlyphInfo")->text(), QStringLiteral(u"0 文字"));
    // Every caption fits its control.
    for (QPushButton *button : {AppTest::Part<QPushButton>(*panel, "btnGlyphPage"),
                                AppTest::Part<QPushButton>(*panel, "btnWaterfallPage")})
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    QVERIFY(AppTest::Part<QLabel>(*panel, "lblGlyphBlock")->width()
            >= AppTest::Part<QLabel>(*panel, "lblGlyphBlock")->sizeHint().width());

    // An unknown family gives a panel without any characters. It has a message of its own, unlike
    // a search without matches.
    TfrmDetailDialog *other = Open(QStringLiteral("No Such Family"));
    GlyphPanel *empty = openPanel(other);
    QCOMPARE(AppTest::Part<QLabel>(*empty, "lblGlyphInfo")->text(),
             QStringLiteral(u"文字がありません"));

    // The section of glyphs without a character, and each of them.
    GlyphPanel *glyphs = openPanel(Open(kUnencoded));
    // The family with glyphs that no character maps to brings up the last heading and the glyph
    // names, which the Gothic fixture does not show here.
    const GlyphMapModel *model = AppTest::Part<Glyphmere::GlyphMap>(*glyphs, "grdGlyphs")->Model();
    QCOMPARE(Headings(model).constLast(), QStringLiteral(u"文字に割り当てのないグリフ"));
    // Glyph 99 is the third of the three. The word for glyph is translated, the name from the font
    // is not.
    QCOMPARE(model->indexOfGlyph(99).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral(u"グリフ 99 ornament1"));
}

void TestGlyphPanel::stateLastsForTheWindow()
{
    TfrmDetailDialog *first = Open(kGothic);
    GlyphPanel *panel = openPanel(first);
    QTest::mouseClick(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage"), Qt::LeftButton);
    AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->setText(QStringLiteral("hiragana"));
    // Closing and opening the panel keeps its page and search in this window...
    QTest::mouseClick(AppTest::Part<QPushButton>(*first, "btnGlyphMap"), Qt::LeftButton);
    // The first click hid the panel, this one brings it back. The same panel object is asked
    // afterwards: it is hidden in between, not destroyed.
    QTest::mouseClick(AppTest::Part<QPushButton>(*first, "btnGlyphMap"), Qt::LeftButton);
    QVERIFY(AppTest::Part<QPushButton>(*panel, "btnWaterfallPage")->isChecked());
    QCOMPARE(AppTest::Part<QLineEdit>(*panel, "edtGlyphSearch")->text(),
             QStringLiteral("hiragana"));
    // ...and a new window starts afresh.
    TfrmDetailDialog *second = Open(kGothic);
    QVERIFY(second != first);
    // The first window still has its panel open, so a state shared between the windows would show
    // here.
    QVERIFY(!AppTest::Part<Glyphmere::GlyphPanel>(*second, "pnlGlyphs")->isVisible());
    GlyphPanel *fresh = openPanel(second);
    QVERIFY(AppTest::Part<QPushButton>(*fresh, "btnGlyphPage")->isChecked());
    QVERIFY(AppTest::Part<QLineEdit>(*fresh, "edtGlyphSearch")->text().isEmpty());
    // The filter begins at the entry for all blocks.
    QCOMPARE(AppTest::Part<QComboBox>(*fresh, "cmbbxGlyphBlock")->currentIndex(), 0);
    // Becomes null by itself when the panel is destroyed, so it can be asked after the window has
    // gone; the plain pointer could not.
    QPointer<GlyphPanel> gone = panel;
    first->close();
    // Closing must destroy the window with its panel, not just hide it. The deletion may wait for
    // the event loop, hence the polling.
    QTRY_VERIFY(gone.isNull());
}

QTEST_MAIN(TestGlyphPanel)
#include "tst_glyphpanel.moc"
