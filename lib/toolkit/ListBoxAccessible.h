#pragma once

class QAccessibleInterface;

namespace Tovi {

class ListBox;

// How a screen reader reads a list box: a list of its items, each read as a
// check box where it can be ticked (Qt's AT-SPI bridge drops the checkable
// state itself, so an unticked item would read as nothing more than its
// name), described by its item's description, and focused only while the
// list has the keyboard focus.
QAccessibleInterface *createListBoxAccessible(ListBox *list);

} // namespace Tovi
