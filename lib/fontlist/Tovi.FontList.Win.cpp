#include "Tovi.FontList.Win.h"

#include "Tovi.FontList.Platform.h"
#include "WinEnum.h"
#include "WinProperties.h"

namespace Tovi {

void TWinFontList::GetFontList(TFontPropertyList &list)
{
    list.Clear();
    // An error here leaves the list unsorted and goes on to the caller.
    addWinFontFamilies(getWinFontFamilies(), list);
    list.Sort();
}

std::shared_ptr<IFontList> TWinFontListFactory::CreateFontList()
{
    return std::make_shared<TWinFontList>();
}

void registerFontListFactory()
{
    PlatformServices::Current().addPlatformService(QString::fromLatin1(IFontListFactory::IID),
                                                   std::make_shared<TWinFontListFactory>());
}

} // namespace Tovi
