/*
 * Supplies Qt's accessibility layer with an interface for favorites rows, which presents each row
 * as a selectable list item. Once the install function has registered the factory, Qt calls it
 * with a class name and object whenever it needs an interface. The interface stores no copy of the
 * row's data: names, selection and parent are read from the row and its owning list at each query.
 */
#include "FavoriteListItemAccessible.h"

#include "uFavoriteListItem.h"

#include "WidgetListBox.h"

#include <QAccessibleWidget>

namespace Glyphmere {

namespace {

class AccessibleFavoriteListItem : public QAccessibleWidget
{
public:
    explicit AccessibleFavoriteListItem(TFavoriteListItem *row)
        : QAccessibleWidget(row, QAccessible::ListItem)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name:
            return Row()->AccessibleName();
        case QAccessible::Description:
            return Row()->AccessibleDescription();
        default:
            return QAccessibleWidget::text(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.selectable = true;
        // Selection and focus belong to the list, so a row counts as focused only while it is the
        // current item and the list itself has keyboard focus.
        if (Tovi::WidgetListBox *list = Row()->Owner(); list && list->CurrentItem() == Row()) {
            s.selected = true;
            s.focused = list->hasFocus();
        }
        return s;
    }

    // The list reports its rows as its children; a row names the list as
    // its parent rather than the list's inner item area.
    QAccessibleInterface *parent() const override
    {
        // The list is named only while it really contains the row, which keeps the parent and
        // child answers consistent; otherwise the ordinary widget parent serves.
        if (Tovi::WidgetListBox *list = Row()->Owner(); list && list->IndexOf(Row()) >= 0)
            return QAccessible::queryAccessibleInterface(list);
        return QAccessibleWidget::parent();
    }

private:
    // The cast holds because the constructor accepts nothing but a TFavoriteListItem.
    TFavoriteListItem *Row() const { return static_cast<TFavoriteListItem *>(widget()); }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // Qt offers every factory each class it looks up; a null answer lets it go on to other
    // factories or a base class.
    if (className != QLatin1String(TFavoriteListItem::staticMetaObject.className()))
        return nullptr;
    if (auto *row = qobject_cast<TFavoriteListItem *>(object))
        return new AccessibleFavoriteListItem(row);
    return nullptr;
}

} // namespace

void installFavoriteListItemAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

} // namespace Glyphmere
