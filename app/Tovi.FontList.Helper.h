#pragma once

#include "ListBox.h"
#include "Tovi.FontList.Default.h"

#include <functional>
#include <memory>

namespace Tovi {

// The role under which a name-list row gives the family it stands for.
constexpr int FontPropertyRole = Qt::UserRole + 1;

// A name-list item standing for one catalogue family. The property is
// borrowed from the catalogue, so label changes show through every item.
class TFontPropertyListItem : public TListBoxItem
{
public:
    static constexpr int ItemType = QListWidgetItem::UserType + 1;

    explicit TFontPropertyListItem(TFontProperty *fontProperty);

    TFontProperty *FontProperty() const { return FFontProperty; }
    // Its description for a screen reader is what the status line adds to
    // the name the row shows.
    QVariant data(int role) const override;

    // A new item for the same (shared) property, in no list box.
    std::unique_ptr<TFontPropertyListItem> Clone() const;

private:
    TFontProperty *FFontProperty;
};

// The item's font item, or null for any other item.
TFontPropertyListItem *asFontItem(QListWidgetItem *item);

// True when the family gets an item.
using TLoadFontsDetermineToAddFunc = std::function<bool(TFontProperty *)>;

// Fills listBox with one item per catalogue family that passes the filter
// (every family for an empty filter), without doing it all at once: the
// UI thread's event loop runs the load in slices of 500 catalogue
// positions and then a final step, with input and painting in between.
// Returns at once. Only the load started last on a list box shows its
// items and runs its finish routine; older ones stop at once.
void LoadFonts(ListBox *listBox, TLoadFontsDetermineToAddFunc determineToAddFunc,
               std::function<void()> finishProc);

// The UI-thread object every slice of a load is queued on.
QObject *LoadFontsContext();

// The number of loads that have not ended yet.
int runningLoads();

// Ends every running load: none runs another slice or its finish routine.
// For the end of the program; also run when the application is about to
// quit.
void stopLoads();

} // namespace Tovi

Q_DECLARE_METATYPE(Tovi::TFontProperty *)
