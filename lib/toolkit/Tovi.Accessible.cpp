/*
 * Tells screen readers what the toolkit's own widgets are and hold. Qt calls the installed factory
 * when it first needs an interface for an object; the factory picks one by the role property or
 * else by the widget's type. The interfaces keep no copy of the widget's state but ask the widget
 * at each query. The remaining functions send Qt events that make a reader ask again or speak up.
 */
#include "Tovi.Accessible.h"

#include "Tovi.ColorPanel.h"
#include "Tovi.Image.h"
#include "Tovi.ListBox.h"
#include "Tovi.ListBoxAccessible.h"
#include "Tovi.Shapes.h"
#include "Tovi.WidgetListBox.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace Tovi {

namespace {

// Links SetAccessibleRole, which writes this dynamic property, to the factory, which reads it.
const char *const kRoleProperty = "accessibleRole";

// A painted text reads as what it paints; a text at opacity 0 paints
// nothing and reads as unseen.
class TAccessibleText : public QAccessibleWidget
{
public:
    explicit TAccessibleText(TText *text)
        : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        // A name set on the widget wins over the painted text.
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Text()->Text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (Text()->Opacity() <= 0)
            s.invisible = true;
        return s;
    }

private:
    TText *Text() const { return static_cast<TText *>(widget()); }
};

// The list reads as a list of its items, in list order.
class TAccessibleWidgetList : public QAccessibleWidget
{
public:
    explicit TAccessibleWidgetList(TWidgetListBox *list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    // Children are numbered by the list's own indexes instead of the base class's order of child
    // widgets. childCount, child and indexOfChild must keep to the same numbering.
    int childCount() const override { return List()->Count(); }

    QAccessibleInterface *child(int index) const override
    {
        QWidget *item = List()->Item(index);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The cast below needs a widget, so an object of another kind is answered as not found.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return List()->IndexOf(static_cast<QWidget *>(child->object()));
    }

    QAccessibleInterface *focusChild() const override
    {
        // The current item counts as focused only while the list widget itself has the keyboard
        // focus.
        if (QWidget *item = List()->CurrentItem(); item && List()->hasFocus())
            return QAccessible::queryAccessibleInterface(item);
        return nullptr;
    }

private:
    TWidgetListBox *List() const { return static_cast<TWidgetListBox *>(widget()); }
};

// A picture reads as its name; at opacity 0 it is not seen.
class TAccessibleImage : public QAccessibleWidget
{
public:
    explicit TAccessibleImage(TImage *image)
        : QAccessibleWidget(image, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (static_cast<TImage *>(widget())->Opacity() <= 0)
            s.invisible = true;
        return s;
    }
};

class TAccessibleColorPanel : public QAccessibleWidget
{
public:
    explicit TAccessibleColorPanel(TColorPanel *panel)
        : QAccessibleWidget(panel, QAccessible::ColorChooser)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        // Eight hex digits with alpha first, padded with zeros: opaque red reads "#FFFF0000", and
        // an alpha of 10 still gives two digits, "0A".
        if (type == QAccessible::Value)
            return QStringLiteral("#%1")
                .arg(static_cast<TColorPanel *>(widget())->Color(), 8, 16, QLatin1Char('0'))
                .toUpper();
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // Asked once per class of the object's chain; answer for the most
    // derived one only, so that Qt's own interfaces stay the fallback.
    if (!object || !object->isWidgetType()
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant role = widget->property(kRoleProperty);
    // The role is checked before the type, so a TText given a role gets the plain widget interface
    // and its painted text no longer stands in for a missing name.
    if (role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (auto *text = qobject_cast<TText *>(widget))
        return new TAccessibleText(text);
    if (auto *list = qobject_cast<TWidgetListBox *>(widget))
        return new TAccessibleWidgetList(list);
    if (auto *box = qobject_cast<TListBox *>(widget))
        return CreateListBoxAccessible(box);
    if (auto *image = qobject_cast<TImage *>(widget))
        return new TAccessibleImage(image);
    if (auto *panel = qobject_cast<TColorPanel *>(widget))
        return new TAccessibleColorPanel(panel);
    // Null sends Qt on to its other factories and then to the base class names.
    return nullptr;
}

} // namespace

// Calls after the first do nothing, so it may be called from several places on the GUI thread.
void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

// Qt keeps the interface it has made for an object, and the factory reads the role just once, when
// making it. A role set after that does not change how the widget reads.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    if (widget)
        widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void NotifyAccessibleNameChanged(QObject *object)
{
    if (!object)
        return;
    // The event can live on the stack because updateAccessibility is done with it on return.
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AnnounceAccessible(QObject *object)
{
    if (!object)
        return;
    QAccessibleEvent event(object, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace Tovi
