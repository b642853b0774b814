#include "Tovi.WidgetListBox.h"

#include "Tovi.Shapes.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace Tovi {

namespace {
constexpr int kFrame = 1;
} // namespace

TWidgetListBox::TWidgetListBox(QWidget *iParent)
    : QAbstractScrollArea(iParent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(20);
    setViewportMargins(kFrame, kFrame, kFrame, kFrame);

    // The background covers the whole list, scroll bar area included.
    FBackground = new TRectangle(this);
    FBackground->setObjectName(QStringLiteral("background"));
    FBackground->SetFillColor(0xFF484848);
    FBackground->SetStrokeColor(0xFF1C1C1C);
    FBackground->SetHitTest(false);
    FBackground->lower();
    FInnerFrame = new TRectangle(this);
    FInnerFrame->SetFillColor(0x00000000);
    FInnerFrame->SetStrokeColor(0xFF595959);
    FInnerFrame->SetHitTest(false);
    FInnerFrame->stackUnder(viewport());
    FBackground->stackUnder(FInnerFrame);

    // The viewport shows the background through.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    FContent = new QWidget(viewport());
    FContent->setObjectName(QStringLiteral("content"));
    FContent->setAttribute(Qt::WA_NoSystemBackground);
}

TWidgetListBox::~TWidgetListBox() = default;

QWidget *TWidgetListBox::Item(int iIndex) const
{
    if (iIndex < 0 || iIndex >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(iIndex)];
}

int TWidgetListBox::IndexOf(const QWidget *iItem) const
{
    const auto found = std::find(FItems.begin(), FItems.end(), iItem);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TWidgetListBox::AddItem(QWidget *iItem)
{
    if (!iItem || IndexOf(iItem) >= 0)
        return;
    iItem->hide();
    iItem->setParent(FContent);
    FItems.push_back(iItem);
    LayoutItems();
}

bool TWidgetListBox::RemoveItem(QWidget *iItem)
{
    const int index = IndexOf(iItem);
    if (index < 0)
        return false;
    FItems.erase(FItems.begin() + index);
    iItem->hide();
    LayoutItems();
    return true;
}

void TWidgetListBox::DeleteItem(QWidget *iItem)
{
    if (RemoveItem(iItem))
        delete iItem;
}

void TWidgetListBox::SetItemHeight(int iHeight)
{
    iHeight = std::max(iHeight, 1);
    if (iHeight == FItemHeight)
        return;
    FItemHeight = iHeight;
    LayoutItems();
}

void TWidgetListBox::BeginUpdate()
{
    ++FUpdateCount;
}

void TWidgetListBox::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FLayoutPending)
        LayoutItems();
}

void TWidgetListBox::InvalidateContentSize()
{
    LayoutItems();
}

QWidget *TWidgetListBox::FindStyleResource(const QString &iName) const
{
    if (iName == QStringLiteral("background"))
        return FBackground;
    if (iName == QStringLiteral("content"))
        return FContent;
    return nullptr;
}

void TWidgetListBox::EnsureVisible(const QWidget *iItem)
{
    const int index = IndexOf(iItem);
    if (index < 0)
        return;
    const int top = index * FItemHeight;
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + FItemHeight > bar->value() + viewport()->height())
        bar->setValue(top + FItemHeight - viewport()->height());
}

bool TWidgetListBox::event(QEvent *event)
{
    const bool result = QAbstractScrollArea::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
        Q_EMIT ApplyStyleLookup();
        break;
    default:
        break;
    }
    return result;
}

void TWidgetListBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    FBackground->setGeometry(rect());
    FInnerFrame->setGeometry(rect().adjusted(kFrame, kFrame, -kFrame, -kFrame));
    LayoutItems();
}

void TWidgetListBox::scrollContentsBy(int, int)
{
    LayoutItems();
}

bool TWidgetListBox::viewportEvent(QEvent *event)
{
    // Wheel and the like still scroll; the viewport paints nothing itself.
    if (event->type() == QEvent::Paint)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void TWidgetListBox::UpdateScrollRange()
{
    // The scroll area shows and hides the bar on its range signal, so the
    // signals stay on; a value clamped here comes back through
    // scrollContentsBy while the layout is running.
    QScrollBar *bar = verticalScrollBar();
    const int total = Count() * FItemHeight;
    bar->setPageStep(std::max(viewport()->height(), 1));
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void TWidgetListBox::LayoutItems()
{
    if (FUpdateCount > 0 || FLayingOut) {
        FLayoutPending = true;
        return;
    }
    FLayingOut = true;
    ++FLayoutCount;
    do {
        FLayoutPending = false;
        PlaceItems();
    } while (FLayoutPending);
    FLayingOut = false;
}

void TWidgetListBox::PlaceItems()
{
    UpdateScrollRange();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int offset = verticalScrollBar()->value();
    FContent->setGeometry(0, 0, width, height);

    const int count = Count();
    const int first = count == 0 ? 0 : std::clamp(offset / FItemHeight, 0, count - 1);
    const int last = count == 0 ? -1 : std::clamp((offset + height - 1) / FItemHeight, 0, count - 1);

    // Hide what left the view, then place and show what is in it.
    for (int k = FFirstShown; k <= FLastShown && k < count; ++k) {
        if (k < first || k > last)
            FItems[static_cast<size_t>(k)]->hide();
    }
    for (int k = first; k <= last; ++k) {
        QWidget *item = FItems[static_cast<size_t>(k)];
        item->setGeometry(0, k * FItemHeight - offset, width, FItemHeight);
        if (!item->isVisible())
            item->show();
    }
    FFirstShown = first;
    FLastShown = last;
}

} // namespace Tovi
