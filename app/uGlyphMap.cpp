// The grid, its cell painter and its keys and clicks belong together.
#include "uGlyphMap.h"

#include "Tovi.Lang.h"

#include "uDetailMemo.h"
#include "uGlyphMapModel.h"
#include "uUnicodeNames.h"

#include "Tovi.Contrast.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QGlyphRun>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace Glyphmere {

namespace {

constexpr int kGlyphPixels = 24;
constexpr int kCodePixels = 9;
// The dark look's selection hue, which reads on light and dark backgrounds.
constexpr QRgb kSelection = 0xFF2B9CB8;
// Small text: strokes thinner than a pixel draw lighter than their colour
// (7:1 as set measured 4.5:1 on screen at 9 px), so the faint codes keep
// well above the 4.5:1 that text needs.
constexpr qreal kSmallTextRatio = 10.0;

// Characters that draw nothing of their own get their code written small,
// so an empty cell is never mistaken for a missing glyph.
bool DrawsNothing(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Paints a whole cell itself, in layers: background, selection, border, content, focus frame.
// Later layers are drawn over earlier ones, so their order matters. Colours and fonts are asked of
// the map at each paint, so a change there needs a repaint and nothing else.
class TGlyphCellDelegate : public QStyledItemDelegate
{
public:
    explicit TGlyphCellDelegate(TGlyphMap *map)
        : QStyledItemDelegate(map)
        , FMap(map)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect rect = option.rect;
        if (index.data(TGlyphMapModel::HeadingRole).toBool()) {
            // In the cells' colours, a shade apart.
            QColor shade = FMap->TextColor();
            shade.setAlpha(28);
            // The shade is nearly transparent (28 of 255), so the background has to go down first.
            painter->fillRect(rect, FMap->BackColor());
            painter->fillRect(rect, shade);
            QFont font = FMap->font();
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(FMap->TextColor());
            const QRect text = rect.adjusted(6, 0, -6, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(index.data().toString(),
                                                                Qt::ElideRight, text.width()));
            return;
        }

        painter->fillRect(rect, FMap->BackColor());
        const QVariant code = index.data(TGlyphMapModel::CodeRole);
        const QVariant glyph = index.data(TGlyphMapModel::GlyphRole);
        // Neither a code nor a glyph: the empty end of a block's last row, which gets the
        // background and no border.
        if (!code.isValid() && !glyph.isValid())
            return;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            QColor highlight(kSelection);
            highlight.setAlpha(100);
            painter->fillRect(rect, highlight);
        }
        QColor line = FMap->TextColor();
        line.setAlpha(40);
        painter->setPen(line);
        // An outline one pixel wide reaches a pixel past the rectangle's width and height; the
        // smaller rectangle keeps it inside the cell.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));

        // Glyph cells come first because they have no code: read as a number it would be 0, a
        // control character, and the cell would show "0".
        if (glyph.isValid()) {
            PaintGlyph(painter, rect, glyph.toUInt());
        } else if (DrawsNothing(char32_t(code.toUInt()))) {
            painter->setFont(FCodeFont);
            painter->setPen(QColor::fromRgba(Tovi::ReadableOver(
                FMap->TextColor().rgba(), FMap->BackColor().rgba(), 140, kSmallTextRatio)));
            // The bare hex digits, without "U+", to fit the cell: a no-break space, code 160,
            // reads "A0".
            painter->drawText(rect, Qt::AlignCenter, QString::number(code.toUInt(), 16).toUpper());
        } else {
            painter->setFont(FMap->FaceFont());
            painter->setPen(FMap->TextColor());
            painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
        }

        if (index == FMap->currentIndex() && FMap->hasFocus()) {
            // Stands out from the cell and from the selection inside it.
            const QRgb back = FMap->BackColor().rgba();
            const QRgb selection = Tovi::ReadableOver(kSelection, back, 100, 0);
            QPen pen(QColor::fromRgba(Tovi::FocusColorOn(selection, back)), 2);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // Half of the two-pixel pen falls outside the rectangle, so one pixel of inset puts
            // the frame's outer edge right on the cell's edge.
            painter->drawRect(rect.adjusted(1, 1, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {TGlyphMap::kCellSize, TGlyphMap::kCellSize};
    }

private:
    // A glyph that no character reaches, centred on its advance and on the
    // face's height.
    void PaintGlyph(QPainter *painter, const QRect &rect, quint32 glyph) const
    {
        const QRawFont &face = FMap->GlyphFace();
        if (!face.isValid())
            return;
        // Without an advance the glyph starts at the middle of the cell instead of being centred.
        const QList<QPointF> advances = face.advancesForGlyphIndexes({glyph});
        const qreal advance = advances.isEmpty() ? 0 : advances.front().x();
        const qreal height = face.ascent() + face.descent();
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, 0)});
        // The origin is the left end of the baseline, hence the ascent added to the top gap. In a
        // cell 40 pixels square, an advance of 20 starts 10 pixels in; an ascent of 22 and a
        // descent of 6 leave a gap of 6 and put the baseline at 28.
        const QPointF origin(rect.left() + (rect.width() - advance) / 2,
                             rect.top() + (rect.height() - height) / 2 + face.ascent());
        // The clip keeps a glyph that is larger than its cell off the neighbours, and must be
        // undone, since the same painter goes on to the next cells.
        painter->save();
        painter->setClipRect(rect);
        painter->setPen(FMap->TextColor());
        painter->drawGlyphRun(origin, run);
        painter->restore();
    }

    TGlyphMap *FMap;
    // Made once with the delegate, not at each paint. It is the application's font, not the face
    // shown, so the codes stay legible in any face.
    QFont FCodeFont = [] {
        QFont font;
        font.setPixelSize(kCodePixels);
        return font;
    }();
};

} // namespace

TGlyphMap::TGlyphMap(QWidget *parent)
    : QTableView(parent)
    , FModel(new TGlyphMapModel(this))
{
    setModel(FModel);
    setItemDelegate(new TGlyphCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // Fixed sections of one size keep the cells square and let the width sums below count in
        // whole cells.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(kCellSize);
        header->setDefaultSectionSize(kCellSize);
    }
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so its width can be taken off in ColumnsFor whatever the number of rows; a bar
    // that came and went would change the column count with the content.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(kCellSize / 2);
    // Without tracking, moves arrive only while a button is down, and the cell under the pointer
    // would not be reported.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    SetFaceFont(font());
    // Connected after setModel, so it runs after the view's own reset, which drops the current
    // cell and would undo the one chosen in ModelReset.
    connect(FModel, &QAbstractItemModel::modelReset, this, &TGlyphMap::ModelReset);
}

void TGlyphMap::SetFaceFont(const QFont &font)
{
    FFaceFont = font;
    // With merging off, a character the face lacks isn't borrowed from another font, which would
    // show a shape that isn't the face's own. The flag is added to the strategy the font came
    // with.
    FFaceFont.setStyleStrategy(
        QFont::StyleStrategy(FFaceFont.styleStrategy() | QFont::NoFontMerging));
    FFaceFont.setPixelSize(kGlyphPixels);
    FFaceFont.setUnderline(false);
    FFaceFont.setStrikeOut(false);
    viewport()->update();
}

void TGlyphMap::SetGlyphFace(const QRawFont &face)
{
    FGlyphFace = face;
    // An invalid face is kept as it is; PaintGlyph then leaves the glyph out.
    if (FGlyphFace.isValid())
        FGlyphFace.setPixelSize(kGlyphPixels);
    viewport()->update();
}

void TGlyphMap::SetColors(const QColor &text, const QColor &back)
{
    FText = text;
    FBack = back;
    viewport()->update();
}

// The counterpart of ColumnsFor: with cells of 40 pixels, a frame of 1 and a scroll bar of 16, 16
// columns need 640 + 2 + 16 = 658. ColumnsFor gives 16 for 658 and 15 for 657, within its limits.
// A change to one sum belongs in the other too.
int TGlyphMap::GridWidthFor(int columns) const
{
    return columns * kCellSize + 2 * frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int TGlyphMap::GridWidth() const { return GridWidthFor(FModel->Columns()); }

int TGlyphMap::ColumnsFor(int width) const
{
    const int cells = width - 2 * frameWidth()
        - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A widget narrower than its frame and bar gives a negative count, which the lower limit
    // catches.
    return std::clamp(cells / kCellSize, TGlyphMapModel::kMinColumns, TGlyphMapModel::kMaxColumns);
}

void TGlyphMap::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const int columns = ColumnsFor(width());
    // Most steps of a drag change no column, and leaving here spares them a model reset that would
    // scroll and rebuild the spans.
    if (columns == FModel->Columns())
        return;
    // The cell the user was on stays current and in view.
    const QModelIndex current = currentIndex();
    // Taken before SetColumns, whose reset makes the old index worthless. The code or glyph stays
    // the same while its row and column change.
    const std::optional<char32_t> code = FModel->CodeAt(current);
    const std::optional<quint32> glyph = FModel->GlyphAt(current);
    // Runs ModelReset before it returns, which goes to the first cell and the top; the lines after
    // it bring the user back.
    FModel->SetColumns(columns);
    const QModelIndex again = code ? FModel->IndexOf(*code)
        : glyph                    ? FModel->IndexOfGlyph(*glyph)
                                   : QModelIndex();
    if (again.isValid()) {
        setCurrentIndex(again);
        scrollTo(again);
    }
}

void TGlyphMap::ModelReset()
{
    // Spans belong to row numbers, and a new layout puts the headings on other rows; old spans
    // would swallow cells.
    clearSpans();
    for (const int row : FModel->HeadingRows())
        setSpan(row, 0, 1, FModel->Columns());
    const QModelIndex first = FModel->FirstCell();
    if (first.isValid())
        setCurrentIndex(first);
    scrollToTop();
    // Said here as well, because currentChanged keeps quiet while the pointer is over the grid.
    // With nothing shown the index is invalid, which clears the pointed cell.
    Point(first);
}

QModelIndex TGlyphMap::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const QModelIndex current = currentIndex();
    // One row less than fits, so a row stays in sight from page to page: 300 pixels of 40-pixel
    // cells hold 7 rows and move by 6. A very low view still moves by one.
    const int page = std::max(1, viewport()->height() / kCellSize - 1);
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        return FModel->StepCells(current, -1);
    case MoveRight:
    case MoveNext:
        return FModel->StepCells(current, 1);
    case MoveUp:
        return FModel->StepRows(current, -1);
    case MoveDown:
        return FModel->StepRows(current, 1);
    case MovePageUp:
        return FModel->StepRows(current, -page);
    case MovePageDown:
        return FModel->StepRows(current, page);
    // Home and End go to the ends of the whole map, not of the row.
    case MoveHome:
        return FModel->FirstCell();
    case MoveEnd:
        return FModel->LastCell();
    }
    return current;
}

void TGlyphMap::keyPressEvent(QKeyEvent *event)
{
    // Swallowed even on a cell with no code, where there is nothing to ask for.
    if (QKeySequence(event->keyCombination()) == FontsWithCharactersKey()) {
        if (const auto code = FModel->CodeAt(currentIndex()))
            Q_EMIT FontsWithCharRequested(*code);
        event->accept();
        return;
    }
    // The keypad's Enter carries the keypad modifier, so that one is let through; with Ctrl, Shift
    // or Alt the key goes on to the table.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Taken here, so Enter never reaches the window's default button.
        if (const auto code = FModel->CodeAt(currentIndex()))
            Q_EMIT CharActivated(*code);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGlyphMap::contextMenuEvent(QContextMenuEvent *event)
{
    // The cell under the pointer, or the current one from the menu key.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos())
                                                                          : currentIndex();
    const auto code = FModel->CodeAt(index);
    // A glyph without a character still becomes current, but has no menu here; the ignored event
    // passes on to the parent.
    if (!code) {
        if (FModel->IsCell(index))
            setCurrentIndex(index);
        event->ignore();
        return;
    }
    setCurrentIndex(index);
    QMenu menu(this);
    menu.setAccessibleName(Tovi::TLang::TranslateFor(this, QStringLiteral("Character")));
    QAction *fonts = menu.addAction(
        Tovi::TLang::TranslateFor(this, QStringLiteral("Fonts with this character")));
    fonts->setShortcut(FontsWithCharactersKey());
    // The menu key has no pointer position of its own, so the menu opens at the cell's centre.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
        ? event->globalPos()
        : viewport()->mapToGlobal(visualRect(index).center());
    // exec returns null when the menu is closed without a choice. The code was copied before, so a
    // reset while the menu is open doesn't change what is asked for.
    if (menu.exec(at) == fonts)
        Q_EMIT FontsWithCharRequested(*code);
}

void TGlyphMap::mousePressEvent(QMouseEvent *event)
{
    // Headings and the empty ends of rows are not cells one can pick.
    if (!FModel->IsCell(indexAt(event->position().toPoint()))) {
        // The grid still takes the focus, but the table doesn't see the press, so the current cell
        // stays as it was.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TGlyphMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of the two picked the cell; the pair puts it in once.
    const QModelIndex index = indexAt(event->position().toPoint());
    // A pair on a heading or an empty end fails this test, since neither becomes current by a
    // click, and goes to the table.
    if (event->button() == Qt::LeftButton && index == currentIndex()) {
        if (const auto code = FModel->CodeAt(index))
            Q_EMIT CharActivated(*code);
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TGlyphMap::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Over a heading or an empty end the report falls back to the current cell.
    Point(FModel->IsCell(index) ? index : currentIndex());
}

void TGlyphMap::leaveEvent(QEvent *event)
{
    QTableView::leaveEvent(event);
    Point(currentIndex());
}

void TGlyphMap::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QTableView tells a screen reader the focus moved to the new cell even
    // while the keys are in the search field, which a search resets.
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): QTableView's is the one skipped
        QAbstractItemView::currentChanged(current, previous);
    // While the pointer is over the grid, the cell under it has the say; mouseMoveEvent and
    // leaveEvent report instead.
    if (!underMouse())
        Point(current);
}

void TGlyphMap::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // After the table's own focus notice, which Qt sends once this returns.
    QMetaObject::invokeMethod(this, &TGlyphMap::NotifyCurrent, Qt::QueuedConnection);
}

void TGlyphMap::NotifyCurrent()
{
    const QModelIndex current = currentIndex();
    // Asked again because the call was queued: the focus or the cell may be gone by now.
    if (!hasFocus() || !current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TGlyphMap::Point(const QModelIndex &index)
{
    // Moves within one cell come in by the dozen; listeners hear of a cell once.
    if (FPointed == index)
        return;
    FPointed = index;
    Q_EMIT CharPointed(index);
}

} // namespace Glyphmere
