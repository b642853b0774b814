#include "Tovi.WidgetListBox.h"

#include "Tovi.Shapes.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace Tovi {

namespace {

constexpr int kFrame = 1;

// An item out of view paints nothing. With its updates off as well, Qt's
// walks over the whole window (a graphics effect's render toggles updates
// on every subtree of it) pass the item by instead of growing with the
// number of items.
void Park(QWidget *item)
{
    item->hide();
    item->setUpdatesEnabled(false);
}

void Unpark(QWidget *item)
{
    item->setUpdatesEnabled(true);
    item->show();
}

} // namespace

TWidgetListBox::TWidgetListBox(QWidget *parent)
    : QAbstractScrollArea(parent)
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

    // Marks the current item while the list has the keyboard focus; it lies
    // over the items and lets the pointer through to them.
    FFocusFrame = new TRectangle(FContent);
    FFocusFrame->setObjectName(QStringLiteral("focusframe"));
    FFocusFrame->SetFillColor(0x00000000);
    FFocusFrame->SetStrokeColor(0xFF65C8E0);
    FFocusFrame->SetStrokeThickness(2);
    FFocusFrame->SetHitTest(false);
    FFocusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    FFocusFrame->hide();

    setFocusPolicy(Qt::StrongFocus);
}

TWidgetListBox::~TWidgetListBox()
{
    // The items go first, while this is still a list box: on their way out
    // they hand back what they borrowed from it.
    FItems.clear();
    delete FContent;
    FContent = nullptr;
}

QWidget *TWidgetListBox::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(index)];
}

int TWidgetListBox::IndexOf(const QWidget *item) const
{
    const auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TWidgetListBox::AddItem(QWidget *item)
{
    if (!item || IndexOf(item) >= 0)
        return;
    Park(item);
    item->setParent(FContent);
    // A click anywhere on an item makes it the current one.
    item->installEventFilter(this);
    FItems.push_back(item);
    if (FCurrent < 0)
        FCurrent = 0;
    LayoutItems();
}

bool TWidgetListBox::RemoveItem(QWidget *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    FItems.erase(FItems.begin() + index);
    // The shown range keeps naming the same items.
    if (index < FFirstShown) {
        --FFirstShown;
        --FLastShown;
    } else if (index <= FLastShown) {
        --FLastShown;
    }
    item->removeEventFilter(this);
    item->hide();
    item->setUpdatesEnabled(true);
    // The next item takes the place of a current one that goes.
    const bool wasCurrent = index == FCurrent;
    if (index < FCurrent || FCurrent >= Count())
        --FCurrent;
    LayoutItems();
    if (wasCurrent && FCurrent >= 0) {
        NotifyCurrent();
        Q_EMIT CurrentChanged(CurrentItem());
    }
    return true;
}

void TWidgetListBox::DeleteItem(QWidget *item)
{
    if (RemoveItem(item))
        delete item;
}

void TWidgetListBox::SetCurrentIndex(int index) { MakeCurrent(index, true); }

void TWidgetListBox::MakeCurrent(int index, bool scroll, bool notify)
{
    if (Count() == 0)
        return;
    index = std::clamp(index, 0, Count() - 1);
    if (index == FCurrent)
        return;
    FCurrent = index;
    if (scroll)
        EnsureVisible(CurrentItem());
    PlaceFocusFrame();
    if (notify)
        NotifyCurrent();
    Q_EMIT CurrentChanged(CurrentItem());
}

void TWidgetListBox::NotifyCurrent()
{
    QWidget *item = CurrentItem();
    if (!item || !hasFocus())
        return;
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TWidgetListBox::PlaceFocusFrame()
{
    QWidget *item = CurrentItem();
    if (!item || !hasFocus() || !item->isVisible()) {
        FFocusFrame->hide();
        return;
    }
    FFocusFrame->setGeometry(item->geometry());
    FFocusFrame->show();
    FFocusFrame->raise();
}

void TWidgetListBox::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const int page = std::max(1, viewport()->height() / FItemHeight);
    int target = FCurrent;
    bool moves = plain;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Up:
        target = FCurrent - 1;
        break;
    case Qt::Key_Down:
        target = FCurrent + 1;
        break;
    case Qt::Key_PageUp:
        target = FCurrent - page;
        break;
    case Qt::Key_PageDown:
        target = FCurrent + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = Count() - 1;
        break;
    default:
        moves = false;
        break;
    }
    if (moves) {
        SetCurrentIndex(target);
        event->accept();
        return;
    }
    if (QWidget *item = CurrentItem()) {
        event->ignore();
        Q_EMIT ItemKeyPressed(item, event);
        if (event->isAccepted())
            return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TWidgetListBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Taking the focus never scrolls: a click goes on to the item under the
    // pointer, which must stay there; otherwise the keyboard starts from an
    // item in view.
    if (event->reason() != Qt::MouseFocusReason && !IsInView(FCurrent))
        MakeCurrent(FirstInView(), false, false);
    PlaceFocusFrame();
    // After the list's own focus notice, which Qt sends once this returns.
    QMetaObject::invokeMethod(this, &TWidgetListBox::NotifyCurrent, Qt::QueuedConnection);
}

void TWidgetListBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    PlaceFocusFrame();
}

bool TWidgetListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // The item is under the pointer already: scrolling it would move
        // the click's release off what was pressed.
        const int index = IndexOf(static_cast<QWidget *>(watched));
        if (index >= 0)
            MakeCurrent(index, false);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TWidgetListBox::SetItemHeight(int height)
{
    height = std::max(height, 1);
    if (height == FItemHeight)
        return;
    FItemHeight = height;
    LayoutItems();
}

void TWidgetListBox::BeginUpdate() { ++FUpdateCount; }

void TWidgetListBox::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FLayoutPending)
        LayoutItems();
}

void TWidgetListBox::InvalidateContentSize() { LayoutItems(); }

QWidget *TWidgetListBox::FindStyleResource(const QString &name) const
{
    if (name == QStringLiteral("background"))
        return FBackground;
    if (name == QStringLiteral("content"))
        return FContent;
    return nullptr;
}

bool TWidgetListBox::IsInView(int index) const
{
    if (index < 0 || index >= Count())
        return false;
    const int top = index * FItemHeight - verticalScrollBar()->value();
    return top >= 0 && top + FItemHeight <= viewport()->height();
}

int TWidgetListBox::FirstInView() const
{
    // The first item wholly in view, else the one at the top.
    const int offset = verticalScrollBar()->value();
    const int first = (offset + FItemHeight - 1) / FItemHeight;
    return IsInView(first) ? first : std::clamp(offset / FItemHeight, 0, std::max(0, Count() - 1));
}

void TWidgetListBox::EnsureVisible(const QWidget *item)
{
    const int index = IndexOf(item);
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

void TWidgetListBox::scrollContentsBy(int, int) { LayoutItems(); }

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
    const int last = count == 0 ? -1
                                : std::clamp((offset + height - 1) / FItemHeight, 0, count - 1);

    // Hide what left the view, then place and show what is in it.
    for (int k = FFirstShown; k <= FLastShown && k < count; ++k) {
        if (k < first || k > last)
            Park(FItems[static_cast<size_t>(k)]);
    }
    for (int k = first; k <= last; ++k) {
        QWidget *item = FItems[static_cast<size_t>(k)];
        item->setGeometry(0, k * FItemHeight - offset, width, FItemHeight);
        if (item->isHidden())
            Unpark(item);
    }
    FFirstShown = first;
    FLastShown = last;
    PlaceFocusFrame();
}

} // namespace Tovi
