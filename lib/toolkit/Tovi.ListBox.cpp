/*
 * Keeps a list item's text and tick in the item itself and makes the list bracket updates and
 * report tick changes. Because the base class never sees these two values, setData stores them,
 * has TellView emit dataChanged, and then raises ChangeCheck if the item sits in a TListBox.
 */
#include "Tovi.ListBox.h"

#include <QMouseEvent>

namespace Tovi {

namespace {

// What QListWidgetItem::setData has the list's model say for a value it
// keeps; here for the values the item keeps itself.
void TellView(QListWidgetItem *item, const QList<int> &roles)
{
    QListWidget *list = item->listWidget();
    if (!list)
        return;
    const QModelIndex index = list->indexFromItem(item);
    if (index.isValid())
        Q_EMIT list->model()->dataChanged(index, index, roles);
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
        return static_cast<int>(FCheckState);
    return QListWidgetItem::data(role);
}

void TListBoxItem::setData(int role, const QVariant &value)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QString text = value.toString();
        if (text == FText)
            return;
        FText = text;
        TellView(this, {Qt::DisplayRole, Qt::EditRole});
        return;
    }
    if (role != Qt::CheckStateRole) {
        QListWidgetItem::setData(role, value);
        return;
    }
    const auto state = static_cast<Qt::CheckState>(value.toInt());
    if (state == FCheckState)
        return;
    // A partial tick counts as not checked, so going from unchecked to partial redraws the row but
    // raises no ChangeCheck.
    const bool before = IsChecked();
    FCheckState = state;
    TellView(this, {role});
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
    // Brackets nest: just the outermost one turns painting off.
    if (FUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TListBox::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, so the count can't go negative.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0) {
        // Layout runs while painting is still off, so the first repaint already shows the final
        // positions.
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
    // An index out of range clears the current row: with 3 items, both 3 and -5 give -1.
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
