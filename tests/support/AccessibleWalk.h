#pragma once

// Walks a window through QAccessible, as a screen reader sees it, and lists
// what a screen reader could not read: a top-level window that is neither a
// window nor a dialog, an interactive control without a name, a painted
// text whose accessible text is not the text it paints, a tree whose
// parents and children disagree, a list item that can be ticked but does
// not read as a check box or reads the wrong tick, a shown text that reads
// as another's caption and nowhere as itself. Any panel can be walked the
// same way. FocusWatch listens to the notices themselves.

#include "Shapes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace AccessibleWalk {

// Switches the platform's accessibility on, as a screen reader on the
// desktop bus would, so that change notices are sent on the offscreen
// platform too. True when it is on.
bool switchAccessibilityOn();

// One line per interface visited: "role 'name' [description]", indented
// by depth; what a screen reader would have to read, for the notes and for
// failure messages.
struct Report
{
    QStringList Faults;
    QStringList Lines;
    int Visited = 0;
};

// More checks for one interface, for panels with texts of their own.
using ExtraCheck = std::function<void(QAccessibleInterface *iface, QStringList &faults)>;

inline QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
        return QStringLiteral("window");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::AlertMessage:
        return QStringLiteral("alert");
    case QAccessible::StaticText:
        return QStringLiteral("static text");
    case QAccessible::PushButton:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::ComboBox:
        return QStringLiteral("combo box");
    case QAccessible::SpinBox:
        return QStringLiteral("spin box");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::ListItem:
        return QStringLiteral("list item");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::Graphic:
        return QStringLiteral("picture");
    case QAccessible::ColorChooser:
        return QStringLiteral("colour chooser");
    case QAccessible::StatusBar:
        return QStringLiteral("status bar");
    case QAccessible::ScrollBar:
        return QStringLiteral("scroll bar");
    case QAccessible::Client:
        return QStringLiteral("panel");
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

inline QString Describe(QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("(none)");
    QString what = roleName(iface->role());
    if (QObject *object = iface->object()) {
        if (!object->objectName().isEmpty())
            what += QStringLiteral(" #") + object->objectName();
        what += QStringLiteral(" (%1)").arg(QLatin1String(object->metaObject()->className()));
    }
    return what;
}

// A control the user acts on, by the role it reports or by the widget
// behind it taking the keyboard focus.
inline bool IsInteractive(QAccessibleInterface *iface)
{
    const QAccessible::State state = iface->state();
    if (state.disabled)
        return false;
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Link:
    case QAccessible::Slider:
    case QAccessible::ColorChooser:
    case QAccessible::Dialog:
    case QAccessible::Window:
        return true;
    default:
        break;
    }
    return state.focusable;
}

// Widgets that Qt puts inside its own controls, which read through the
// control around them.
inline bool isInnerPart(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w))
            return true;
    }
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

// A label's text as a reader hears it: plain, without its mnemonic marks.
inline QString shownText(const QLabel *label)
{
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return {};
    QString text = label->text();
    if (label->buddy()) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return text.trimmed();
}

namespace Detail {

// The items of a list whose model lets the user tick them read as
// checkable, and read the tick they show. Qt's AT-SPI bridge drops the
// checkable state (a reader is told "checked", never "not checked"), so
// such an item also takes the check-box role, which the bridge carries.
inline void checkTicks(QAccessibleInterface *iface, QStringList &faults)
{
    auto *view = qobject_cast<QListView *>(iface->object());
    if (!view || !view->model() || iface->role() != QAccessible::List)
        return;
    const QAbstractItemModel *model = view->model();
    const int rows = model->rowCount(view->rootIndex());
    for (int row = 0; row < rows && row < iface->childCount(); ++row) {
        const QModelIndex index = model->index(row, view->modelColumn(), view->rootIndex());
        if (!(model->flags(index) & Qt::ItemIsUserCheckable))
            continue;
        QAccessibleInterface *item = iface->child(row);
        if (!item)
            continue;
        const QAccessible::State state = item->state();
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const QString name = item->text(QAccessible::Name);
        if (!state.checkable || item->role() != QAccessible::CheckBox)
            faults << QStringLiteral("%1 item '%2' can be ticked but reads as a %3%4")
                          .arg(Describe(iface), name, roleName(item->role()),
                               state.checkable ? QString()
                                               : QStringLiteral(" that is not checkable"));
        if (bool(state.checked) != ticked)
            faults << QStringLiteral("%1 item '%2' reads as %3 but shows %4")
                          .arg(Describe(iface), name,
                               state.checked ? QStringLiteral("checked")
                                             : QStringLiteral("not checked"),
                               ticked ? QStringLiteral("a tick") : QStringLiteral("no tick"));
    }
}

// Whether a reader can get at the text through the interface: as its
// name, its value or its text.
inline bool Exposes(QAccessibleInterface *iface, const QString &text)
{
    if (iface->text(QAccessible::Name).contains(text)
        || iface->text(QAccessible::Value).contains(text))
        return true;
    QAccessibleTextInterface *textInterface = iface->textInterface();
    return textInterface && textInterface->text(0, textInterface->characterCount()).contains(text);
}

// A shown text that reads as another label's caption, its own text
// nowhere: a reader hears the caption twice and never the value.
inline void checkCaptions(QWidget *window, QStringList &faults)
{
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QHash<QString, QLabel *> captions;
    for (QLabel *label : labels) {
        if (label->window() == window && label->isVisible() && !shownText(label).isEmpty())
            captions.insert(shownText(label), label);
    }
    for (QLabel *label : labels) {
        const QString shown = shownText(label);
        if (label->window() != window || !label->isVisible() || shown.isEmpty())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        if (!iface)
            continue;
        const QString name = iface->text(QAccessible::Name).trimmed();
        QLabel *caption = captions.value(name);
        if (!caption || caption == label || Exposes(iface, shown))
            continue;
        faults << QStringLiteral("%1 shows '%2' but reads as the caption '%3' of %4")
                      .arg(Describe(iface), shown.left(80), name, caption->objectName());
    }
}

inline void Visit(QAccessibleInterface *iface, QAccessibleInterface *parent, int depth,
                  const ExtraCheck &extra, Report &report, QSet<QObject *> &seen)
{
    ++report.Visited;
    const QString name = iface->text(QAccessible::Name);
    const QString description = iface->text(QAccessible::Description);
    const QAccessible::State state = iface->state();
    QString line = QString(depth * 2, QLatin1Char(' ')) + roleName(iface->role());
    if (!name.isEmpty())
        line += QStringLiteral(" '%1'").arg(name.left(120));
    if (!description.isEmpty())
        line += QStringLiteral(" [%1]").arg(description.left(120));
    if (state.invisible)
        line += QStringLiteral(" (unseen)");
    report.Lines << line;

    if (QObject *object = iface->object())
        seen.insert(object);

    if (parent) {
        QAccessibleInterface *named = iface->parent();
        if (!named || named->object() != parent->object())
            report.Faults << QStringLiteral("%1 names %2 as its parent, but is a child of %3")
                                 .arg(Describe(iface), Describe(named), Describe(parent));
    }

    if (IsInteractive(iface) && name.trimmed().isEmpty())
        report.Faults << QStringLiteral("%1 is interactive but has no name").arg(Describe(iface));

    // A painted text reads as exactly what it paints, and as unseen when it
    // paints nothing.
    if (auto *text = qobject_cast<Tovi::TText *>(iface->object())) {
        if (iface->role() != QAccessible::StaticText)
            report.Faults << QStringLiteral("%1 is not static text").arg(Describe(iface));
        if (name != text->Text())
            report.Faults << QStringLiteral("%1 reads '%2' but shows '%3'")
                                 .arg(Describe(iface), name.left(80), text->Text().left(80));
        if (text->isVisible() && bool(state.invisible) != (text->Opacity() <= 0))
            report.Faults << QStringLiteral("%1 reads as %2 but is %3")
                                 .arg(Describe(iface),
                                      state.invisible ? QStringLiteral("unseen")
                                                      : QStringLiteral("seen"),
                                      text->Opacity() <= 0 ? QStringLiteral("not painted")
                                                           : QStringLiteral("painted"));
    }

    checkTicks(iface, report.Faults);

    if (extra)
        extra(iface, report.Faults);

    const int count = iface->childCount();
    for (int k = 0; k < count; ++k) {
        QAccessibleInterface *child = iface->child(k);
        if (!child) {
            report.Faults << QStringLiteral("%1 has no child %2 of %3")
                                 .arg(Describe(iface))
                                 .arg(k)
                                 .arg(count);
            continue;
        }
        if (iface->indexOfChild(child) != k)
            report.Faults << QStringLiteral("%1 finds child %2 at %3")
                                 .arg(Describe(iface), Describe(child))
                                 .arg(iface->indexOfChild(child));
        // Guards against a cycle; a tree holds each object once.
        if (child->object() && seen.contains(child->object()))
            continue;
        Visit(child, iface, depth + 1, extra, report, seen);
    }
}

} // namespace Detail

// Walks one window. window must be a top-level widget.
inline Report Walk(QWidget *window, const ExtraCheck &extra = {})
{
    Report report;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    if (!root) {
        report.Faults << QStringLiteral("%1 has no accessible interface").arg(window->objectName());
        return report;
    }
    const QAccessible::Role role = root->role();
    if (role != QAccessible::Window && role != QAccessible::Dialog)
        report.Faults << QStringLiteral("top-level %1 reports %2, not window or dialog")
                             .arg(Describe(root), roleName(role));
    if (root->text(QAccessible::Name).trimmed().isEmpty())
        report.Faults << QStringLiteral("top-level %1 has no name").arg(Describe(root));

    QSet<QObject *> seen;
    Detail::Visit(root, nullptr, 0, extra, report, seen);
    Detail::checkCaptions(window, report.Faults);

    // Every control that takes the focus is in the tree a screen reader
    // walks, and has a name there.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != window || !widget->isEnabled() || isInnerPart(widget))
            continue;
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (!seen.contains(widget))
            report.Faults
                << QStringLiteral("%1 takes the focus but is not in the tree").arg(Describe(iface));
        else if (iface && iface->text(QAccessible::Name).trimmed().isEmpty())
            report.Faults
                << QStringLiteral("%1 takes the focus but has no name").arg(Describe(iface));
    }
    return report;
}

// Every visible top-level window of the application reports itself as a
// window or a dialog.
inline QStringList topLevelFaults()
{
    QStringList faults;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() || window->windowType() == Qt::ToolTip
            || window->windowType() == Qt::Popup)
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
        const QAccessible::Role role = iface ? iface->role() : QAccessible::NoRole;
        if (role != QAccessible::Window && role != QAccessible::Dialog)
            faults
                << QStringLiteral("top-level %1 reports %2").arg(Describe(iface), roleName(role));
    }
    return faults;
}

// Listens, while it lives, to what the application tells a screen reader,
// and lists each focus notice for an object the keyboard focus is not in:
// a reader takes such a notice for the focus having moved there, and
// reads it out. The handler installed before goes on hearing everything.
class FocusWatch
{
public:
    FocusWatch();
    ~FocusWatch();
    FocusWatch(const FocusWatch &) = delete;
    FocusWatch &operator=(const FocusWatch &) = delete;

    QStringList Faults() const { return m_faults; }
    // Every focus notice heard, described, in order.
    QStringList Heard() const { return m_heard; }
    void Clear();

private:
    static void Handle(QAccessibleEvent *event);
    void Hear(QAccessibleEvent *event);

    QAccessible::UpdateHandler m_previous = nullptr;
    QStringList m_faults;
    QStringList m_heard;
};

} // namespace AccessibleWalk
