#include "ListBox.h"

#include <QAccessible>
#include <QMouseEvent>

namespace Tovi {

namespace {

// What QListWidgetItem::setData has the list's model say for a value it
// keeps; here for the values the item keeps itself.
void tellView(QListWidgetItem *item, const QList<int> &roles)
{
    QListWidget *list = item->listWidget();
    if (!list)
        return;
    const QModelIndex index = list->indexFromItem(item);
    if (index.isValid())
        Q_EMIT list->model()->dataChanged(index, index, roles);
}

// A reader on the item hears "checked" or "not checked".
void tellTick(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    if (!list || !QAccessible::isActive())
        return;
    const int row = list->row(item);
    if (row < 0)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(list, changed);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TListBoxItem::TListBoxItem(const QString &text, int type)
    : QListWidgetItem(nullptr, type)
    , FText(text)
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
}

QVariant TListBoxItem::data(int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return FText;
    if (role == Qt::CheckStateRole)
        return static_cast<int>(m_checkState);
    return QListWidgetItem::data(role);
}

void TListBoxItem::setData(int role, const QVariant &value)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QString text = value.toString();
        if (text == FText)
            return;
        FText = text;
        tellView(this, {Qt::DisplayRole, Qt::EditRole});
        return;
    }
    if (role != Qt::CheckStateRole) {
        QListWidgetItem::setData(role, value);
        return;
    }
    const auto state = static_cast<Qt::CheckState>(value.toInt());
    if (state == m_checkState)
        return;
    const bool before = IsChecked();
    m_checkState = state;
    tellView(this, {role});
    tellTick(this);
    if (before == IsChecked())
        return;
    if (auto *box = qobject_cast<ListBox *>(listWidget()))
        Q_EMIT box->changeCheck(box->indexFromItem(this));
}

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
}

void ListBox::BeginUpdate()
{
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
}

void ListBox::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0) {
        doItemsLayout();
        setUpdatesEnabled(true);
    }
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    // A click on an item's check box selects the item before its tick
    // changes, as a click anywhere else on it does.
    if (QListWidgetItem *item = itemAt(event->position().toPoint())) {
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        if (item != currentItem())
            setCurrentItem(item);
    }
    QListWidget::mousePressEvent(event);
}

void ListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QListView tells a screen reader the focus moved to the new current
    // item even when the keyboard is elsewhere (a reload, a filter key);
    // the reader would then speak, and act on, an item the keys are not on.
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): QListView's is the one skipped
        QAbstractItemView::currentChanged(current, previous);
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // After the list's own focus notice, which Qt sends once this returns.
    QMetaObject::invokeMethod(this, &ListBox::notifyCurrent, Qt::QueuedConnection);
}

void ListBox::notifyCurrent()
{
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current.row());
    QAccessible::updateAccessibility(&event);
}

void ListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

void ListBox::InvalidateContentSize()
{
    updateGeometries();
    viewport()->update();
}

} // namespace Tovi
