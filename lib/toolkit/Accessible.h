#pragma once

#include <QAccessible>

class QObject;
class QWidget;

namespace Tovi {

// Makes the toolkit's own painted widgets readable by a screen reader: texts
// report their content as static text, the widget list and the list box
// report their items, and a widget marked with SetAccessibleRole reports that role. Safe to
// call more than once.
void installAccessibility();

// The role a widget reports in place of the one its class gives it, such
// as a window or dialog for a plain top-level widget or an in-window panel.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// Tells a screen reader that what the object reads as has changed.
void notifyAccessibleNameChanged(QObject *object);

// Asks a screen reader to read the object out now, as for a notice: an
// alert, and for AT-SPI, which drops alerts, the showing state the reader
// acts on. A notice that was showing already is reported hidden and shown
// again, so that it is read once more.
void announceAccessible(QObject *object, bool wasShowing = false);

} // namespace Tovi
