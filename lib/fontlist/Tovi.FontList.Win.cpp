#include "Tovi.FontList.Win.h"

#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.WinEnum.h"
#include "Tovi.FontList.WinProperties.h"

namespace Tovi {

void TWinFontList::GetFontList(TFontPropertyList &list)
{
    list.Clear();
    // An error here leaves the list unsorted and goes on to the caller.
    AddWinFontFamilies(GetWinFontFamilies(), list);
    list.Sort();
}

std::shared_ptr<IFontList> TWinFontListFactory::CreateFontList()
{
    return std::make_shared<TWinFontList>();
}

void RegisterFontListFactory()
{
    TPlatformServices::Current().AddPlatformService(QString::fromLatin1(IFontListFactory::IID),
                                                    std::make_shared<TWinFontListFactory>());
}

} // namespace Tovi
