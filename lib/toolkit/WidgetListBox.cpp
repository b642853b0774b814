#include "WidgetListBox.h"

#include "Shapes.h"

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

WidgetListBox::WidgetListBox(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(20);
    setViewportMargins(kFrame, kFrame, kFrame, kFrame);

    // The background covers the whole list, scroll bar area included.
    m_background = new TRectangle(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setFillColor(0xFF484848);
    m_background->setStrokeColor(0xFF1C1C1C);
    m_background->setHitTest(false);
    m_background->lower();
    m_innerFrame = new TRectangle(this);
    m_innerFrame->setFillColor(0x00000000);
    m_innerFrame->setStrokeColor(0xFF595959);
    m_innerFrame->setHitTest(false);
    m_innerFrame->stackUnder(viewport());
    m_background->stackUnder(m_innerFrame);

    // The viewport shows the background through.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    m_content = new QWidget(viewport());
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setAttribute(Qt::WA_NoSystemBackground);

    // Marks the current item while the list has the keyboard focus; it lies
    // over the items and lets the pointer through to them.
    m_focusFrame = new TRectangle(m_content);
    m_focusFrame->setObjectName(QStringLiteral("focusframe"));
    m_focusFrame->setFillColor(0x00000000);
    m_focusFrame->setStrokeColor(0xFF65C8E0);
    m_focusFrame->SetStrokeThickness(2);
    m_focusFrame->setHitTest(false);
    m_focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusFrame->hide();

    setFocusPolicy(Qt::StrongFocus);
}

WidgetListBox::~WidgetListBox()
{
    // The items go first, while this is still a list box: on their way out
    // they hand back what they borrowed from it.
    m_items.clear();
    delete m_content;
    m_content = nullptr;
}

QWidget *WidgetListBox::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

int WidgetListBox::IndexOf(const QWidget *item) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void WidgetListBox::AddItem(QWidget *item)
{
    if (!item || IndexOf(item) >= 0)
        return;
    Park(item);
    item->setParent(m_content);
    // A click anywhere on an item makes it the current one.
    item->installEventFilter(this);
    m_items.push_back(item);
    if (FCurrent < 0)
        FCurrent = 0;
    layoutItems();
}

bool WidgetListBox::RemoveItem(QWidget *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    m_items.erase(m_items.begin() + index);
    // The shown range keeps naming the same items.
    if (index < m_firstShown) {
        --m_firstShown;
        --m_lastShown;
    } else if (index <= m_lastShown) {
        --m_lastShown;
    }
    item->removeEventFilter(this);
    item->hide();
    item->setUpdatesEnabled(true);
    // The next item takes the place of a current one that goes.
    const bool wasCurrent = index == FCurrent;
    if (index < FCurrent || FCurrent >= Count())
        --FCurrent;
    layoutItems();
    if (wasCurrent && FCurrent >= 0) {
        notifyCurrent();
        Q_EMIT currentChanged(CurrentItem());
    }
    return true;
}

void WidgetListBox::DeleteItem(QWidget *item)
{
    if (RemoveItem(item))
        delete item;
}

void WidgetListBox::SetCurrentIndex(int index) { MakeCurrent(index, true); }

void WidgetListBox::MakeCurrent(int index, bool scroll, bool notify)
{
    if (Count() == 0)
        return;
    index = std::clamp(index, 0, Count() - 1);
    if (index == FCurrent)
        return;
    FCurrent = index;
    if (scroll)
        EnsureVisible(CurrentItem());
    placeFocusFrame();
    if (notify)
        notifyCurrent();
    Q_EMIT currentChanged(CurrentItem());
}

void WidgetListBox::notifyCurrent()
{
    QWidget *item = CurrentItem();
    if (!item || !hasFocus())
        return;
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void WidgetListBox::placeFocusFrame()
{
    QWidget *item = CurrentItem();
    if (!item || !hasFocus() || !item->isVisible()) {
        m_focusFrame->hide();
        return;
    }
    m_focusFrame->setGeometry(item->geometry());
    m_focusFrame->show();
    m_focusFrame->raise();
}

void WidgetListBox::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const int page = std::max(1, viewport()->height() / m_itemHeight);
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
        Q_EMIT itemKeyPressed(item, event);
        if (event->isAccepted())
            return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void WidgetListBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Taking the focus never scrolls: a click goes on to the item under the
    // pointer, which must stay there; otherwise the keyboard starts from an
    // item in view.
    if (event->reason() != Qt::MouseFocusReason && !isInView(FCurrent))
        MakeCurrent(firstInView(), false, false);
    placeFocusFrame();
    // After the list's own focus notice, which Qt sends once this returns.
    QMetaObject::invokeMethod(this, &WidgetListBox::notifyCurrent, Qt::QueuedConnection);
}

void WidgetListBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    placeFocusFrame();
}

bool WidgetListBox::eventFilter(QObject *watched, QEvent *event)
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

void WidgetListBox::SetItemHeight(int height)
{
    height = std::max(height, 1);
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    layoutItems();
}

void WidgetListBox::BeginUpdate() { ++m_updateCount; }

void WidgetListBox::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0 && m_layoutPending)
        layoutItems();
}

void WidgetListBox::InvalidateContentSize() { layoutItems(); }

QWidget *WidgetListBox::findStyleResource(const QString &name) const
{
    if (name == QStringLiteral("background"))
        return m_background;
    if (name == QStringLiteral("content"))
        return m_content;
    return nullptr;
}

bool WidgetListBox::isInView(int index) const
{
    if (index < 0 || index >= Count())
        return false;
    const int top = index * m_itemHeight - verticalScrollBar()->value();
    return top >= 0 && top + m_itemHeight <= viewport()->height();
}

int WidgetListBox::firstInView() const
{
    // The first item wholly in view, else the one at the top.
    const int offset = verticalScrollBar()->value();
    const int first = (offset + m_itemHeight - 1) / m_itemHeight;
    return isInView(first) ? first : std::clamp(offset / m_itemHeight, 0, std::max(0, Count() - 1));
}

void WidgetListBox::EnsureVisible(const QWidget *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    const int top = index * m_itemHeight;
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + m_itemHeight > bar->value() + viewport()->height())
        bar->setValue(top + m_itemHeight - viewport()->height());
}

bool WidgetListBox::event(QEvent *event)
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

void WidgetListBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_background->setGeometry(rect());
    m_innerFrame->setGeometry(rect().adjusted(kFrame, kFrame, -kFrame, -kFrame));
    layoutItems();
}

void WidgetListBox::scrollContentsBy(int, int) { layoutItems(); }

bool WidgetListBox::viewportEvent(QEvent *event)
{
    // Wheel and the like still scroll; the viewport paints nothing itself.
    if (event->type() == QEvent::Paint)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void WidgetListBox::updateScrollRange()
{
    // The scroll area shows and hides the bar on its range signal, so the
    // signals stay on; a value clamped here comes back through
    // scrollContentsBy while the layout is running.
    QScrollBar *bar = verticalScrollBar();
    const int total = Count() * m_itemHeight;
    bar->setPageStep(std::max(viewport()->height(), 1));
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void WidgetListBox::layoutItems()
{
    if (m_updateCount > 0 || m_layingOut) {
        m_layoutPending = true;
        return;
    }
    m_layingOut = true;
    ++m_layoutCount;
    do {
        m_layoutPending = false;
        placeItems();
    } while (m_layoutPending);
    m_layingOut = false;
}

void WidgetListBox::placeItems()
{
    updateScrollRange();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int offset = verticalScrollBar()->value();
    m_content->setGeometry(0, 0, width, height);

    const int count = Count();
    const int first = count == 0 ? 0 : std::clamp(offset / m_itemHeight, 0, count - 1);
    const int last = count == 0 ? -1
                                : std::clamp((offset + height - 1) / m_itemHeight, 0, count - 1);

    // Hide what left the view, then place and show what is in it.
    for (int k = m_firstShown; k <= m_lastShown && k < count; ++k) {
        if (k < first || k > last)
            Park(m_items[static_cast<size_t>(k)]);
    }
    for (int k = first; k <= last; ++k) {
        QWidget *item = m_items[static_cast<size_t>(k)];
        item->setGeometry(0, k * m_itemHeight - offset, width, m_itemHeight);
        if (item->isHidden())
            Unpark(item);
    }
    m_firstShown = first;
    m_lastShown = last;
    placeFocusFrame();
}

} // namespace Tovi
