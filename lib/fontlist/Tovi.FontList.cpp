/*
 * Builds the global catalogue by having the registered factory's list fill a property list that
 * the catalogue owns. Families added later go into that same list.
 */
#include "Tovi.FontList.h"

namespace Tovi {

std::unique_ptr<TFontList> FontList;

TFontList::TFontList()
    : FFontList(std::make_unique<TFontPropertyList>())
{
    // Either early return leaves an empty list, not a null one, so the accessors still work.
    auto factory = PlatformServices::Current().Get<IFontListFactory>();
    if (!factory)
        return;
    std::shared_ptr<IFontList> list = factory->CreateFontList();
    if (!list)
        return;
    list->GetFontList(*FFontList);
    // The factory and font list references end here; the list object goes with them.
}

TFontList::~TFontList() = default;

TFontProperty *TFontList::addFamily(std::unique_ptr<TFontProperty> property, bool sorted)
{
    if (!property || FFontList->IndexOf(property->RealName()) >= 0)
        return nullptr;
    // Taken before the move, which leaves property null.
    TFontProperty *added = property.get();
    FFontList->Add(std::move(property));
    if (sorted)
        FFontList->Sort();
    return added;
}

std::unique_ptr<TFontPropertyListEnumerator> TFontList::GetEnumerator() const
{
    return std::make_unique<TFontPropertyListEnumerator>(FFontList.get());
}

void initializeFontList()
{
    // The old catalogue is gone before the new one is built.
    FontList.reset();
    FontList = std::make_unique<TFontList>();
}

void finalizeFontList() { FontList.reset(); }

} // namespace Tovi
