#include "Tovi.ListBox.h"

#include <QMouseEvent>

namespace Tovi {

TListBoxItem::TListBoxItem(const QString &text, int type)
    : QListWidgetItem(text, nullptr, type)
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setCheckState(Qt::Unchecked);
}

void TListBoxItem::setData(int role, const QVariant &value)
{
    if (role != Qt::CheckStateRole) {
        QListWidgetItem::setData(role, value);
        return;
    }
    const bool before = IsChecked();
    QListWidgetItem::setData(role, value);
    if (before == IsChecked())
        return;
    if (auto *box = qobject_cast<TListBox *>(listWidget()))
        Q_EMIT box->ChangeCheck(this);
}

TListBox::TListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
}

void TListBox::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TListBox::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0) {
        doItemsLayout();
        setUpdatesEnabled(true);
    }
}

void TListBox::mousePressEvent(QMouseEvent *event)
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

void TListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

void TListBox::InvalidateContentSize()
{
    updateGeometries();
    viewport()->update();
}

} // namespace Tovi
