#include "uGlyphMap.h"

#include "uGlyphMapModel.h"
#include "uUnicodeNames.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace Glyphmere {

namespace {

constexpr int kGlyphPixels = 24;
constexpr int kCodePixels = 9;
// The dark look's selection hue, which reads on light and dark backgrounds.
constexpr QRgb kSelection = 0xFF2B9CB8;

// Characters that draw nothing of their own get their code written small,
// so an empty cell is never mistaken for a missing glyph.
bool DrawsNothing(char32_t iCode)
{
    switch (QChar::category(iCode)) {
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

class TGlyphCellDelegate : public QStyledItemDelegate
{
public:
    explicit TGlyphCellDelegate(TGlyphMap *iMap)
        : QStyledItemDelegate(iMap), FMap(iMap)
    {
    }

    void paint(QPainter *iPainter, const QStyleOptionViewItem &iOption,
               const QModelIndex &iIndex) const override
    {
        const QRect rect = iOption.rect;
        if (iIndex.data(TGlyphMapModel::HeadingRole).toBool()) {
            // In the cells' colours, a shade apart.
            QColor shade = FMap->TextColor();
            shade.setAlpha(28);
            iPainter->fillRect(rect, FMap->BackColor());
            iPainter->fillRect(rect, shade);
            QFont font = FMap->font();
            font.setBold(true);
            iPainter->setFont(font);
            iPainter->setPen(FMap->TextColor());
            const QRect text = rect.adjusted(6, 0, -6, 0);
            iPainter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                               iPainter->fontMetrics().elidedText(iIndex.data().toString(), Qt::ElideRight,
                                                                  text.width()));
            return;
        }

        iPainter->fillRect(rect, FMap->BackColor());
        const QVariant code = iIndex.data(TGlyphMapModel::CodeRole);
        if (!code.isValid())
            return;
        const bool selected = iOption.state & QStyle::State_Selected;
        if (selected) {
            QColor highlight(kSelection);
            highlight.setAlpha(100);
            iPainter->fillRect(rect, highlight);
        }
        QColor line = FMap->TextColor();
        line.setAlpha(40);
        iPainter->setPen(line);
        iPainter->drawRect(rect.adjusted(0, 0, -1, -1));

        if (DrawsNothing(char32_t(code.toUInt()))) {
            iPainter->setFont(FCodeFont);
            QColor dim = FMap->TextColor();
            dim.setAlpha(140);
            iPainter->setPen(dim);
            iPainter->drawText(rect, Qt::AlignCenter, QString::number(code.toUInt(), 16).toUpper());
        } else {
            iPainter->setFont(FMap->FaceFont());
            iPainter->setPen(FMap->TextColor());
            iPainter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, iIndex.data().toString());
        }

        if (iIndex == FMap->currentIndex() && FMap->hasFocus()) {
            QPen pen(QColor(kSelection), 2);
            iPainter->setPen(pen);
            iPainter->setBrush(Qt::NoBrush);
            iPainter->drawRect(rect.adjusted(1, 1, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {TGlyphMap::kCellSize, TGlyphMap::kCellSize};
    }

private:
    TGlyphMap *FMap;
    QFont FCodeFont = [] {
        QFont font;
        font.setPixelSize(kCodePixels);
        return font;
    }();
};

} // namespace

TGlyphMap::TGlyphMap(QWidget *iParent)
    : QTableView(iParent), FModel(new TGlyphMapModel(this))
{
    setModel(FModel);
    setItemDelegate(new TGlyphCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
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
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(kCellSize / 2);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    SetFaceFont(font());
    connect(FModel, &QAbstractItemModel::modelReset, this, &TGlyphMap::ModelReset);
}

void TGlyphMap::SetFaceFont(const QFont &iFont)
{
    FFaceFont = iFont;
    FFaceFont.setStyleStrategy(QFont::StyleStrategy(FFaceFont.styleStrategy() | QFont::NoFontMerging));
    FFaceFont.setPixelSize(kGlyphPixels);
    FFaceFont.setUnderline(false);
    FFaceFont.setStrikeOut(false);
    viewport()->update();
}

void TGlyphMap::SetColors(const QColor &iText, const QColor &iBack)
{
    FText = iText;
    FBack = iBack;
    viewport()->update();
}

int TGlyphMap::GridWidth() const
{
    return TGlyphMapModel::kColumns * kCellSize + 2 * frameWidth()
           + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TGlyphMap::ModelReset()
{
    clearSpans();
    for (const int row : FModel->HeadingRows())
        setSpan(row, 0, 1, TGlyphMapModel::kColumns);
    const QModelIndex first = FModel->FirstCell();
    if (first.isValid())
        setCurrentIndex(first);
    scrollToTop();
    Point(first);
}

QModelIndex TGlyphMap::moveCursor(CursorAction iAction, Qt::KeyboardModifiers)
{
    const QModelIndex current = currentIndex();
    const int page = std::max(1, viewport()->height() / kCellSize - 1);
    switch (iAction) {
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
    case MoveHome:
        return FModel->FirstCell();
    case MoveEnd:
        return FModel->LastCell();
    }
    return current;
}

void TGlyphMap::keyPressEvent(QKeyEvent *iEvent)
{
    const int key = iEvent->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(iEvent->modifiers() & ~Qt::KeypadModifier)) {
        // Taken here, so Enter never reaches the window's default button.
        if (const auto code = FModel->CodeAt(currentIndex()))
            Q_EMIT CharActivated(*code);
        iEvent->accept();
        return;
    }
    QTableView::keyPressEvent(iEvent);
}

void TGlyphMap::mousePressEvent(QMouseEvent *iEvent)
{
    // Headings and the empty ends of rows are not cells one can pick.
    if (!FModel->CodeAt(indexAt(iEvent->position().toPoint()))) {
        setFocus(Qt::MouseFocusReason);
        iEvent->accept();
        return;
    }
    QTableView::mousePressEvent(iEvent);
}

void TGlyphMap::mouseReleaseEvent(QMouseEvent *iEvent)
{
    const QModelIndex index = indexAt(iEvent->position().toPoint());
    const bool pressedHere = index.isValid() && index == currentIndex();
    QTableView::mouseReleaseEvent(iEvent);
    if (iEvent->button() == Qt::LeftButton && pressedHere) {
        if (const auto code = FModel->CodeAt(index))
            Q_EMIT CharActivated(*code);
    }
}

void TGlyphMap::mouseMoveEvent(QMouseEvent *iEvent)
{
    QTableView::mouseMoveEvent(iEvent);
    const QModelIndex index = indexAt(iEvent->position().toPoint());
    Point(FModel->CodeAt(index) ? index : currentIndex());
}

void TGlyphMap::leaveEvent(QEvent *iEvent)
{
    QTableView::leaveEvent(iEvent);
    Point(currentIndex());
}

void TGlyphMap::currentChanged(const QModelIndex &iCurrent, const QModelIndex &iPrevious)
{
    QTableView::currentChanged(iCurrent, iPrevious);
    if (!underMouse())
        Point(iCurrent);
}

void TGlyphMap::Point(const QModelIndex &iIndex)
{
    if (FPointed == iIndex)
        return;
    FPointed = iIndex;
    Q_EMIT CharPointed(iIndex);
}

} // namespace Glyphmere
