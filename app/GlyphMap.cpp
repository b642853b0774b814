// The grid, its cell painter and its keys and clicks belong together.
#include "GlyphMap.h"

#include "Lang.h"

#include "DetailMemo.h"
#include "GlyphMapModel.h"
#include "UnicodeNames.h"

#include "Contrast.h"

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

// Shared by the character font and the raw glyph face, so both kinds of cell draw at one size.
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
bool drawsNothing(char32_t code)
{
    // A space (U+0020) shows as 20 and a no-break space (U+00A0) as A0. Combining marks are not
    // listed here and are drawn as text.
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

// Paints headings, characters and glyphs without a character. Colours and faces are fetched from
// the map at each paint, so the map's setters only have to store them and update the viewport.
class GlyphCellDelegate : public QStyledItemDelegate
{
public:
    explicit GlyphCellDelegate(GlyphMap *map)
        : QStyledItemDelegate(map)
        , m_map(map)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect rect = option.rect;
        if (index.data(GlyphMapModel::HeadingRole).toBool()) {
            // In the cells' colours, a shade apart.
            QColor shade = m_map->TextColor();
            shade.setAlpha(28);
            // The shade is translucent (28 of 255, about 11 %), so the opaque background has to go
            // down first.
            painter->fillRect(rect, m_map->BackColor());
            painter->fillRect(rect, shade);
            QFont font = m_map->font();
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(m_map->TextColor());
            const QRect text = rect.adjusted(6, 0, -6, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(index.data().toString(),
                                                                Qt::ElideRight, text.width()));
            return;
        }

        painter->fillRect(rect, m_map->BackColor());
        const QVariant code = index.data(GlyphMapModel::CodeRole);
        const QVariant glyph = index.data(GlyphMapModel::GlyphRole);
        // Neither a character nor a glyph: the unused end of a row. It gets the background but no
        // border, selection or focus frame.
        if (!code.isValid() && !glyph.isValid())
            return;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            QColor highlight(kSelection);
            highlight.setAlpha(100);
            painter->fillRect(rect, highlight);
        }
        QColor line = m_map->TextColor();
        line.setAlpha(40);
        painter->setPen(line);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size. Taking one
        // off keeps the line in the cell: a 10-pixel cell is outlined on pixels 0 to 9, not 0 to
        // 10.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));

        // The glyph is tested first; in the branches after it the code is valid, since cells with
        // neither have already returned.
        if (glyph.isValid()) {
            PaintGlyph(painter, rect, glyph.toUInt());
        } else if (drawsNothing(char32_t(code.toUInt()))) {
            painter->setFont(m_codeFont);
            painter->setPen(QColor::fromRgba(Tovi::ReadableOver(
                m_map->TextColor().rgba(), m_map->BackColor().rgba(), 140, kSmallTextRatio)));
            painter->drawText(rect, Qt::AlignCenter, QString::number(code.toUInt(), 16).toUpper());
        } else {
            painter->setFont(m_map->FaceFont());
            painter->setPen(m_map->TextColor());
            painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
        }

        if (index == m_map->currentIndex() && m_map->hasFocus()) {
            // Stands out from the cell and from the selection inside it.
            const QRgb back = m_map->BackColor().rgba();
            // The 100 is the highlight's alpha from above. Change the two together, or the frame's
            // colour is chosen against a selection that isn't the one drawn.
            const QRgb selection = Tovi::ReadableOver(kSelection, back, 100, 0);
            QPen pen(QColor::fromRgba(Tovi::focusColorOn(selection, back)), 2);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // The two-pixel pen straddles the rectangle's edge, so an inset of one keeps the whole
            // stroke inside: in a 10-pixel cell it covers pixels 0 to 1 and 8 to 9.
            painter->drawRect(rect.adjusted(1, 1, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {GlyphMap::kCellSize, GlyphMap::kCellSize};
    }

private:
    // A glyph that no character reaches, centred on its advance and on the
    // face's height.
    void PaintGlyph(QPainter *painter, const QRect &rect, quint32 glyph) const
    {
        const QRawFont &face = m_map->glyphFace();
        if (!face.isValid())
            return;
        const QList<QPointF> advances = face.advancesForGlyphIndexes({glyph});
        const qreal advance = advances.isEmpty() ? 0 : advances.front().x();
        const qreal height = face.ascent() + face.descent();
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, 0)});
        // The origin is the left end of the baseline, hence the added ascent. In a 40-pixel cell,
        // an ascent of 20 and a descent of 6 leave 7 above and put the baseline at 27; an advance
        // of 12 starts at 14.
        const QPointF origin(rect.left() + (rect.width() - advance) / 2,
                             rect.top() + (rect.height() - height) / 2 + face.ascent());
        painter->save();
        // Ink can reach beyond the advance and the face's height, so it is clipped to the cell.
        // The restore below lifts the clip again, as the same painter goes on to other cells.
        painter->setClipRect(rect);
        painter->setPen(m_map->TextColor());
        painter->drawGlyphRun(origin, run);
        painter->restore();
    }

    GlyphMap *m_map;
    QFont m_codeFont = [] {
        QFont font;
        font.setPixelSize(kCodePixels);
        return font;
    }();
};

} // namespace

GlyphMap::GlyphMap(QWidget *parent)
    : QTableView(parent)
    , m_model(new GlyphMapModel(this))
{
    setModel(m_model);
    setItemDelegate(new GlyphCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Rows and columns are all exactly kCellSize; gridWidthFor, columnsFor and the page step in
    // moveCursor count on it.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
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
    // Tab leaves the grid instead of walking through its cells.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always on, because gridWidthFor and columnsFor reserve the bar's width whether or not there
    // is anything to scroll.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(kCellSize / 2);
    // Without tracking, moves would arrive only while a button is held, and mouseMoveEvent could
    // not follow a hovering pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFaceFont(font());
    // Connected after setModel, so the view's own reset, which drops the current index, has
    // already run when ModelReset picks a new one.
    connect(m_model, &QAbstractItemModel::modelReset, this, &GlyphMap::ModelReset);
}

void GlyphMap::setFaceFont(const QFont &font)
{
    m_faceFont = font;
    // Merging is switched off so that a character the face lacks is not borrowed from another
    // font. The flag is added to the caller's strategy, which otherwise stays; size, underline and
    // strikeout are overridden on the copy.
    m_faceFont.setStyleStrategy(
        QFont::StyleStrategy(m_faceFont.styleStrategy() | QFont::NoFontMerging));
    m_faceFont.setPixelSize(kGlyphPixels);
    m_faceFont.setUnderline(false);
    m_faceFont.setStrikeOut(false);
    viewport()->update();
}

void GlyphMap::setGlyphFace(const QRawFont &face)
{
    m_glyphFace = face;
    // An invalid face is accepted and stored; PaintGlyph then draws nothing for glyph cells.
    if (m_glyphFace.isValid())
        m_glyphFace.setPixelSize(kGlyphPixels);
    viewport()->update();
}

void GlyphMap::SetColors(const QColor &text, const QColor &back)
{
    FText = text;
    m_back = back;
    viewport()->update();
}

// Counterpart of columnsFor. With 40-pixel cells, a frame of 1 and a scroll bar of 16, ten columns
// need 400 + 2 + 16 = 418 pixels; columnsFor gives 10 for 418 and 9 for 417. Change both together.
int GlyphMap::gridWidthFor(int columns) const
{
    return columns * kCellSize + 2 * frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int GlyphMap::gridWidth() const { return gridWidthFor(m_model->Columns()); }

int GlyphMap::columnsFor(int width) const
{
    const int cells = width - 2 * frameWidth()
        - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The clamp also covers a widget narrower than its frame and scroll bar, where cells is
    // negative: the result is kMinColumns.
    return std::clamp(cells / kCellSize, GlyphMapModel::kMinColumns, GlyphMapModel::kMaxColumns);
}

void GlyphMap::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const int columns = columnsFor(width());
    if (columns == m_model->Columns())
        return;
    // The cell the user was on stays current and in view.
    const QModelIndex current = currentIndex();
    // Remembered by character or glyph, since a position means another cell once the column count
    // changes: without headings, the 26th cell is row 2, column 5 at ten columns but row 2, column
    // 1 at twelve.
    const std::optional<char32_t> code = m_model->codeAt(current);
    const std::optional<quint32> glyph = m_model->glyphAt(current);
    m_model->SetColumns(columns);
    const QModelIndex again = code ? m_model->IndexOf(*code)
        : glyph                    ? m_model->indexOfGlyph(*glyph)
                                   : QModelIndex();
    if (again.isValid()) {
        setCurrentIndex(again);
        scrollTo(again);
    }
}

// Rebuilds what depends on the layout after each model reset: old spans go, each heading row spans
// all columns, and the first cell becomes current. With no cells, Point gets an invalid index.
void GlyphMap::ModelReset()
{
    clearSpans();
    for (const int row : m_model->headingRows())
        setSpan(row, 0, 1, m_model->Columns());
    const QModelIndex first = m_model->firstCell();
    if (first.isValid())
        setCurrentIndex(first);
    // Comes after setCurrentIndex, which may scroll by itself, so the view ends at the very top
    // with any heading above the first cell showing.
    scrollToTop();
    // Called directly because currentChanged leaves the pointed cell alone while the mouse is over
    // the grid.
    Point(first);
}

QModelIndex GlyphMap::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const QModelIndex current = currentIndex();
    // One row less than fits, so a row of the old page stays in view: 400 pixels of 40-pixel cells
    // give 9. A very low viewport still moves by 1.
    const int page = std::max(1, viewport()->height() / kCellSize - 1);
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        return m_model->stepCells(current, -1);
    case MoveRight:
    case MoveNext:
        return m_model->stepCells(current, 1);
    case MoveUp:
        return m_model->stepRows(current, -1);
    case MoveDown:
        return m_model->stepRows(current, 1);
    case MovePageUp:
        return m_model->stepRows(current, -page);
    case MovePageDown:
        return m_model->stepRows(current, page);
    // Home and End go to the ends of the whole map, not of the row as in a plain QTableView, and
    // modifiers make no difference.
    case MoveHome:
        return m_model->firstCell();
    case MoveEnd:
        return m_model->lastCell();
    }
    return current;
}

void GlyphMap::keyPressEvent(QKeyEvent *event)
{
    if (QKeySequence(event->keyCombination()) == fontsWithCharactersKey()) {
        if (const auto code = m_model->codeAt(currentIndex()))
            Q_EMIT fontsWithCharRequested(*code);
        // Accepted even when the current cell has no character, so the key does nothing else
        // there.
        event->accept();
        return;
    }
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, so that one is let through; with any other
    // modifier the key goes on to QTableView.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Taken here, so Enter never reaches the window's default button.
        if (const auto code = m_model->codeAt(currentIndex()))
            Q_EMIT charActivated(*code);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GlyphMap::contextMenuEvent(QContextMenuEvent *event)
{
    // The cell under the pointer, or the current one from the menu key.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos())
                                                                          : currentIndex();
    const auto code = m_model->codeAt(index);
    if (!code) {
        // A glyph without a character can be made current but has no menu; the ignored event
        // passes on to the parent.
        if (m_model->isCell(index))
            setCurrentIndex(index);
        event->ignore();
        return;
    }
    setCurrentIndex(index);
    QMenu menu(this);
    menu.setAccessibleName(Tovi::Lang::translateFor(this, QStringLiteral("Character")));
    QAction *fonts = menu.addAction(
        Tovi::Lang::translateFor(this, QStringLiteral("Fonts with this character")));
    // Shows the key beside the entry. The action lives only as long as the menu, so at other times
    // keyPressEvent handles the key.
    fonts->setShortcut(fontsWithCharactersKey());
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
        ? event->globalPos()
        : viewport()->mapToGlobal(visualRect(index).center());
    // exec runs its own event loop and returns null when the menu is dismissed. The character was
    // copied beforehand, so the signal carries the one the menu was opened on.
    if (menu.exec(at) == fonts)
        Q_EMIT fontsWithCharRequested(*code);
}

void GlyphMap::mousePressEvent(QMouseEvent *event)
{
    // Headings and the empty ends of rows are not cells one can pick.
    if (!m_model->isCell(indexAt(event->position().toPoint()))) {
        // The grid takes the focus as for any click, but the press stops here and the current cell
        // stays as it was.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GlyphMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of the two picked the cell; the pair puts it in once.
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double click on a heading fails this test while a cell is current, because mousePressEvent
    // left the current cell elsewhere.
    if (event->button() == Qt::LeftButton && index == currentIndex()) {
        if (const auto code = m_model->codeAt(index))
            Q_EMIT charActivated(*code);
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GlyphMap::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Over a heading or an empty end, the pointed cell falls back to the current one, as it does
    // in leaveEvent.
    Point(m_model->isCell(index) ? index : currentIndex());
}

void GlyphMap::leaveEvent(QEvent *event)
{
    QTableView::leaveEvent(event);
    Point(currentIndex());
}

void GlyphMap::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QTableView tells a screen reader the focus moved to the new cell even
    // while the keys are in the search field, which a search resets.
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): QTableView's is the one skipped
        QAbstractItemView::currentChanged(current, previous);
    // While the mouse is over the grid, its moves decide the pointed cell; leaveEvent catches up
    // with the current one afterwards.
    if (!underMouse())
        Point(current);
}

void GlyphMap::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // After the table's own focus notice, which Qt sends once this returns.
    QMetaObject::invokeMethod(this, &GlyphMap::notifyCurrent, Qt::QueuedConnection);
}

void GlyphMap::notifyCurrent()
{
    const QModelIndex current = currentIndex();
    // The call was queued, so the focus may have moved on by now. With no assistive tool active,
    // no accessible objects are asked for.
    if (!hasFocus() || !current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    // Sent for the cell rather than the table, so that a screen reader is pointed at the current
    // character.
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// Reports a change of the pointed cell once, however many mouse moves fall inside it. The new
// index is stored before the signal, so a slot that leads back here with the same cell ends at the
// check.
void GlyphMap::Point(const QModelIndex &index)
{
    if (m_pointed == index)
        return;
    m_pointed = index;
    Q_EMIT charPointed(index);
}

} // namespace Glyphmere
