/*
 * Gives the toolkit's widgets, and the application itself, the interfaces through which Qt's
 * accessibility layer describes them. Installing registers one factory, which Qt consults when it
 * first needs an interface for an object; the factory looks at a role stored on the widget, then
 * at the widget's class, and otherwise leaves the object to Qt. The interfaces keep no copy of the
 * content: they read the live widget at each query, so changes show without any syncing. The free
 * functions at the end store a role or send events about an object, and a role must be stored
 * before the widget's interface is created.
 */
#include "Accessible.h"

#include "ColorPanel.h"
#include "Image.h"
#include "Lang.h"
#include "ListBox.h"
#include "ListBoxAccessible.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace Tovi {

namespace {

// Dynamic property that carries a role from setAccessibleRole to Factory, so a widget needs no
// special base class to be marked.
const char *const kRoleProperty = "accessibleRole";

// A widget marked with a role. A link or button among them is pressed as
// the keyboard presses it, by Space, which each of ours acts on.
class AccessibleMarked : public QAccessibleWidget
{
public:
    AccessibleMarked(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QStringList actionNames() const override
    {
        // The press action goes first, ahead of what the base class offers, and only for the roles
        // that doAction can press.
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    // Presses a link or button by sending a key press and then a release, since Qt's buttons click
    // on the release of Space. Other actions, and a press on a widget with another role, go to the
    // base class. The events can live on the stack because sendEvent delivers them before it
    // returns.
    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !pressable()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &release);
    }

private:
    bool pressable() const { return role() == QAccessible::Link || role() == QAccessible::Button; }
};

// A painted text reads as what it paints; a text at opacity 0 paints
// nothing and reads as unseen.
class AccessibleText : public QAccessibleWidget
{
public:
    explicit AccessibleText(TText *text)
        : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        // A name set on the widget wins over the painted text, so an owner can give a text a
        // different reading.
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Text()->Text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The widget may still be visible in Qt's sense at opacity 0, so the base state alone
        // would not report it as unseen.
        if (Text()->Opacity() <= 0)
            s.invisible = true;
        return s;
    }

private:
    TText *Text() const { return static_cast<TText *>(widget()); }
};

// The list reads as a list of its items, in list order.
class AccessibleWidgetList : public QAccessibleWidget
{
public:
    explicit AccessibleWidgetList(WidgetListBox *list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    int childCount() const override { return List()->Count(); }

    // Returns the item's own interface, created by Qt on demand through the same factories, or
    // null where the list gives no item for the index.
    QAccessibleInterface *child(int index) const override
    {
        QWidget *item = List()->Item(index);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The interface may belong to an object that is no widget, or to none at all; the cast
        // below is valid only after this check.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return List()->IndexOf(static_cast<QWidget *>(child->object()));
    }

    QAccessibleInterface *focusChild() const override
    {
        // The current item counts as focused only while the list itself holds the keyboard focus,
        // as the list and not the item receives the keys.
        if (QWidget *item = List()->CurrentItem(); item && List()->hasFocus())
            return QAccessible::queryAccessibleInterface(item);
        return nullptr;
    }

private:
    WidgetListBox *List() const { return static_cast<WidgetListBox *>(widget()); }
};

// A picture reads as its name; at opacity 0 it is not seen.
class AccessibleImage : public QAccessibleWidget
{
public:
    explicit AccessibleImage(Image *image)
        : QAccessibleWidget(image, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (static_cast<Image *>(widget())->Opacity() <= 0)
            s.invisible = true;
        return s;
    }
};

// Speaks the panel's colour in two forms, both built from Color() at the time of the query: the
// value as hex digits and the description in words.
class AccessibleColorPanel : public QAccessibleWidget
{
public:
    explicit AccessibleColorPanel(TColorPanel *panel)
        : QAccessibleWidget(panel, QAccessible::ColorChooser)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        const QRgb color = static_cast<TColorPanel *>(widget())->Color();
        // Eight digits in the order alpha, red, green, blue, padded with zeros: half transparent
        // red, 0x80FF0000, gives #80FF0000, and 0x00000001 gives #00000001.
        if (type == QAccessible::Value)
            return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
        // Alpha is turned into a percentage, so 128 gives 128 * 100 / 255 = 50.2, spoken as 50.
        // For 0x80FF0000 the untranslated text is "Red 255, green 0, blue 0, opacity 50%".
        if (type == QAccessible::Description) {
            // The colour first, so the next key may cut the keys' help short.
            const QString spoken = Lang::translateFor(
                                       widget(),
                                       QStringLiteral("Red %1, green %2, blue %3, opacity %4%"))
                                       .arg(qRed(color))
                                       .arg(qGreen(color))
                                       .arg(qBlue(color))
                                       .arg(qRound(qAlpha(color) * 100 / 255.0));
            const QString help = QAccessibleWidget::text(type);
            return help.isEmpty() ? spoken : spoken + QStringLiteral(". ") + help;
        }
        return QAccessibleWidget::text(type);
    }
};

// The application lists its open popups after its windows. Qt leaves them
// out, though a popup's parent is the application: an open menu would be
// nobody's child, and a screen reader walking the tree would not find it.
class AccessibleApplication : public QAccessibleApplication
{
public:
    // The count, child and indexOfChild must agree on one numbering: Qt's windows first, then the
    // popups. With two windows and one open popup the count is 3, child(2) is the popup, and its
    // index is 2 again.
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + int(Popups().size());
    }

    QAccessibleInterface *child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        // The list is taken once here, so the bounds test and the access see the same popups. An
        // index past the end gives null.
        const QList<QWidget *> popups = Popups();
        return index - windows < popups.size()
            ? QAccessible::queryAccessibleInterface(popups.at(index - windows))
            : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Popups are looked up first and shifted by the number of windows; whatever is not an open
        // popup is left to Qt's own lookup.
        if (child && child->object() && child->object()->isWidgetType()) {
            const qsizetype k = Popups().indexOf(static_cast<QWidget *>(child->object()));
            if (k >= 0)
                return QAccessibleApplication::childCount() + int(k);
        }
        return QAccessibleApplication::indexOfChild(child);
    }

private:
    // Collects the popups anew at each call, so an index holds only until a popup opens or closes.
    // Hidden popups are left out, as a menu object often outlives its showing.
    static QList<QWidget *> Popups()
    {
        QList<QWidget *> open;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window->windowType() == Qt::Popup && window->isVisible())
                open << window;
        }
        return open;
    }
};

// Creates the interface for an object, or returns null to let Qt go on to other factories and base
// classes. Qt takes over the returned interface and keeps it for the object's lifetime, so this
// choice is made once and not at each query.
QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // The application is no widget, so it has to be answered before the widget test below turns it
    // away.
    if (object && object == qApp && className == QLatin1String(object->metaObject()->className()))
        return new AccessibleApplication;
    // Asked once per class of the object's chain; answer for the most
    // derived one only, so that Qt's own interfaces stay the fallback.
    if (!object || !object->isWidgetType()
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // An explicit role comes before the class tests. A list marked as a dialog, for instance,
    // becomes an AccessibleMarked and no longer reports its items in the way AccessibleWidgetList
    // does.
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid())
        return new AccessibleMarked(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (auto *text = qobject_cast<TText *>(widget))
        return new AccessibleText(text);
    if (auto *list = qobject_cast<WidgetListBox *>(widget))
        return new AccessibleWidgetList(list);
    if (auto *box = qobject_cast<ListBox *>(widget))
        return createListBoxAccessible(box);
    if (auto *image = qobject_cast<Image *>(widget))
        return new AccessibleImage(image);
    if (auto *panel = qobject_cast<TColorPanel *>(widget))
        return new AccessibleColorPanel(panel);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Guards against registering the factory a second time.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
    // A screen reader's bridge asks for the application first, perhaps
    // before this: the interface it got is replaced.
    if (qApp) {
        // Qt caches interfaces, so installing the factory does not change one handed out earlier.
        // The old one is deleted by its id, and the second query then builds the new one through
        // Factory. The type test skips this when the query has just created the right kind.
        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        if (app && !dynamic_cast<AccessibleApplication *>(app)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(app));
            QAccessible::queryAccessibleInterface(qApp);
        }
    }
}

// Stores the role as an int for Factory to read. An interface that already exists took its role
// when it was constructed and does not change.
void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    if (widget)
        widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void notifyAccessibleNameChanged(QObject *object)
{
    if (!object)
        return;
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceAccessible(QObject *object, bool wasShowing)
{
    if (!object)
        return;
    // The hide must come before the show, and both before the alert, so that the object ends up
    // reported as showing when the alert arrives.
    if (wasShowing) {
        QAccessibleEvent hidden(object, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent shown(object, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    QAccessibleEvent event(object, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace Tovi
