/*
 * Presents a ListBox to screen readers both as a list and as a table of one column whose cells are
 * its rows. The list object hands out one item object per row through a single lookup, which makes
 * an item on first request, registers it with QAccessible and keeps its id in a hash keyed by row.
 * Items hold no copy of the row's data: they read text, flags and tick from the model when asked,
 * and write a tick back through it. The hash has to move in step with the model, so modelChange
 * shifts it when rows come or go.
 */
#include "ListBoxAccessible.h"

#include "ListBox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace Tovi {

namespace {

// One row as a table cell and a target for actions. No QObject stands behind it, so its life is
// that of its registration with QAccessible, and it can outlive both its row and the list. Hence
// the isValid() checks before the list or the row's data is used.
class AccessibleListBoxItem : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface
{
public:
    AccessibleListBoxItem(ListBox *list, const QModelIndex &index)
        : m_list(list)
        , m_index(index)
    {
    }

    int Row() const { return m_index.row(); }
    const ListBox *List() const { return m_list; }

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    // The native handle of the top-level window; null while that window has not been created
    // natively.
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        switch (type) {
        case QAccessible::Name: {
            const QString text = m_index.data(Qt::AccessibleTextRole).toString();
            // An accessible text set on the item wins over the text it shows.
            return text.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : text;
        }
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = m_list->visualRect(m_index);
        // visualRect answers in viewport coordinates, so the viewport does the mapping; the list
        // itself would be off by its frame.
        return QRect(m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::Role role() const override
    {
        return tickable() ? QAccessible::CheckBox : QAccessible::ListItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Both rectangles are in screen coordinates. A row scrolled out of the list lies wholly
        // outside this one and is reported invisible, though it can still be read and acted on.
        const QRect view(m_list->mapToGlobal(QPoint(0, 0)), m_list->size());
        if (!view.intersects(rect()))
            s.invisible = true;
        const Qt::ItemFlags flags = m_index.flags();
        if (!(flags & Qt::ItemIsEnabled))
            s.disabled = true;
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
        }
        if (m_list->selectionModel() && m_list->selectionModel()->isSelected(m_index))
            s.selected = true;
        // The current item is where the keys act only while the list has them.
        if (m_list->hasFocus() && m_list->currentIndex() == m_index)
            s.focused = true;
        if (tickable()) {
            s.checkable = true;
            // A partly checked row counts as not checked here, and doAction then ticks it fully.
            s.checked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base sits at its own address inside the object, and a void
        // pointer made from plain this would point at the wrong one.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // As a cell of a table of one column.
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_index.row(); }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        QStringList names {setFocusAction()};
        // Qt expects actions in order of preference, so the toggle goes ahead of the focus action.
        if (tickable())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (!isValid())
            return;
        if (actionName == toggleAction() && tickable()) {
            const bool ticked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // Going through the model reaches the item's own setData, so a tick set by a reader
            // raises the same view update and changeCheck signal as one set by the user.
            m_list->model()->setData(m_index, ticked ? Qt::Unchecked : Qt::Checked,
                                     Qt::CheckStateRole);
        } else if (actionName == setFocusAction()) {
            // Current item first, then focus: the notice that ListBox queues in focusInEvent then
            // names this row. If the list already has the focus, the change of current item is
            // announced by itself.
            m_list->setCurrentIndex(m_index);
            m_list->setFocus(Qt::OtherFocusReason);
        }
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == toggleAction())
            return {QStringLiteral("Space")};
        return {};
    }

private:
    // A removed row has no flags, so it is not tickable and its role falls back to a plain list
    // item.
    bool tickable() const { return m_index.flags() & Qt::ItemIsUserCheckable; }

    QPointer<ListBox> m_list;
    // Follows its row when others are inserted or removed above it, and turns invalid when the row
    // itself goes. A plain QModelIndex would keep the old row number.
    QPersistentModelIndex m_index;
};

// Items are made when a reader asks for them and kept, one per row, so a
// reader meets the same object again; the view's model-change notices
// move them with their rows.
class AccessibleListBox : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleListBox(ListBox *list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    ~AccessibleListBox() override { Forget(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return List()->model()->rowCount(); }
    QAccessibleInterface *child(int index) const override { return Item(index); }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *item = dynamic_cast<const AccessibleListBoxItem *>(child);
        // The row comes from the item's own index rather than from the hash, so the answer holds
        // even where the hash is behind. Items of another list and foreign interfaces give -1.
        return item && item->isValid() && item->List() == List() ? item->Row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = List()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = List()->indexAt(at);
        // A point below the last row has no index and so no child.
        return index.isValid() ? Item(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (!List()->hasFocus() || !List()->currentIndex().isValid())
            return nullptr;
        return Item(List()->currentIndex().row());
    }

    // A table of one column.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return column == 0 ? Item(row) : nullptr;
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return List()->model()->rowCount(); }
    int selectedCellCount() const override { return int(SelectedRows().size()); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(SelectedRows().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const int row : SelectedRows()) {
            if (QAccessibleInterface *cell = Item(row))
                cells << cell;
        }
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return SelectedRows(); }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel *selection = List()->selectionModel();
        return selection && selection->isSelected(List()->model()->index(row, 0));
    }
    bool selectRow(int row) override
    {
        const QModelIndex index = List()->model()->index(row, 0);
        if (!index.isValid())
            return false;
        // Makes the row current as well, and leaves what happens to the rest of the selection to
        // the view's selection mode.
        List()->setCurrentIndex(index);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        const QModelIndex index = List()->model()->index(row, 0);
        if (!index.isValid() || !List()->selectionModel())
            return false;
        // Takes away only the selection; the current item stays where it is.
        List()->selectionModel()->select(index, QItemSelectionModel::Deselect);
        return true;
    }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        const int first = event->firstRow();
        // lastRow() is inclusive: rows 3 to 5 give a count of 3, so Move(3, 3) on insertion and
        // Move(3, -3) on removal.
        const int count = event->lastRow() - first + 1;
        switch (event->modelChangeType()) {
        case QAccessibleTableModelChangeEvent::RowsInserted:
            Move(first, count);
            break;
        case QAccessibleTableModelChangeEvent::RowsRemoved:
            Move(first, -count);
            break;
        // Rows keep their places and items read their data afresh, so there is nothing to adjust.
        case QAccessibleTableModelChangeEvent::DataChanged:
            break;
        default:
            // After a reset or a change of columns no old row can be matched to a new one. All
            // items go, and Item() makes new ones on demand.
            Forget();
            break;
        }
    }

private:
    ListBox *List() const { return static_cast<ListBox *>(widget()); }

    QList<int> SelectedRows() const
    {
        QList<int> rows;
        if (const QItemSelectionModel *selection = List()->selectionModel()) {
            for (const QModelIndex &index : selection->selectedIndexes())
                rows << index.row();
        }
        return rows;
    }

    AccessibleListBoxItem *Item(int row) const
    {
        if (row < 0 || row >= List()->model()->rowCount())
            return nullptr;
        // A row without an entry yields 0, which is no valid id, and falls through to the making
        // of a new item.
        if (const QAccessible::Id id = m_items.value(row)) {
            auto *item = static_cast<AccessibleListBoxItem *>(QAccessible::accessibleInterface(id));
            if (item && item->isValid() && item->Row() == row)
                return item;
            // Missed a change: the item stood for another row.
            m_items.remove(row);
            // The old item is deleted if its row is gone or if the hash does not list it under its
            // present row. Otherwise it is still in use there and must stay.
            if (item && (!item->isValid() || m_items.value(item->Row()) != id))
                QAccessible::deleteAccessibleInterface(id);
        }
        auto *item = new AccessibleListBoxItem(List(), List()->model()->index(row, 0));
        // Registering hands the item to QAccessible's cache; from then on it is freed through its
        // id, not with delete.
        m_items.insert(row, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    // Rows from first on move by delta; removed rows' items go.
    void Move(int first, int delta)
    {
        // Built apart, because shifting keys in place could overwrite entries not yet visited.
        // With items at rows 1, 4 and 6, Move(3, 2) gives 1, 6 and 8; Move(3, -2) keeps 1, deletes
        // 4, which is below 3 + 2, and brings 6 to 4.
        QHash<int, QAccessible::Id> moved;
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            if (it.key() < first)
                moved.insert(it.key(), it.value());
            else if (delta < 0 && it.key() < first - delta)
                QAccessible::deleteAccessibleInterface(it.value());
            else
                moved.insert(it.key() + delta, it.value());
        }
        m_items = moved;
    }

    void Forget()
    {
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    // Row to id, mutable because const queries fill it. Ids rather than pointers: an interface
    // deleted elsewhere is then looked up as null instead of dangling.
    mutable QHash<int, QAccessible::Id> m_items;
};

} // namespace

QAccessibleInterface *createListBoxAccessible(ListBox *list)
{
    // Makes a new object on each call and registers nothing, so the caller takes charge of it.
    return list ? new AccessibleListBox(list) : nullptr;
}

} // namespace Tovi
