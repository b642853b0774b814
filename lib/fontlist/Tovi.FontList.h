#pragma once

#include "Tovi.FontList.Default.h"

#include <memory>

namespace Tovi {

// The catalogue of installed families, built once at start-up from the
// registered IFontListFactory; empty when there is none.
class TFontList
{
public:
    TFontList();
    ~TFontList();

    TFontList(const TFontList &) = delete;
    TFontList &operator=(const TFontList &) = delete;

    int Count() const { return FFontList->Count(); }
    TFontProperty *GetItems(int index) const { return FFontList->GetItem(index); }
    TFontProperty *Items(int index) const { return GetItems(index); }
    std::unique_ptr<TFontPropertyListEnumerator> GetEnumerator() const;
    // Where the family is, or -1.
    int IndexOf(const QString &realName) const { return FFontList->IndexOf(realName); }
    // A family opened after start (from a file), sorted in among the others;
    // null when its RealName is taken. Positions move: hold names, not them.
    // Unsorted, it goes last until SortFamilies: many added at once are
    // sorted once.
    TFontProperty *addFamily(std::unique_ptr<TFontProperty> property, bool sorted = true);
    void sortFamilies() { FFontList->Sort(); }

private:
    std::unique_ptr<TFontPropertyList> FFontList;
};

// The one catalogue. Built by InitializeFontList after the platform's factory
// is registered, destroyed by FinalizeFontList after every window is gone.
extern std::unique_ptr<TFontList> FontList;

void initializeFontList();
void finalizeFontList();

} // namespace Tovi
