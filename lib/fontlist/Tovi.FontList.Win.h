#pragma once

#include "Tovi.FontList.Default.h"

namespace Tovi {

// The system's font families through EnumFontFamiliesExW.
class TWinFontList : public IFontList
{
public:
    void GetFontList(TFontPropertyList &list) override;
};

class TWinFontListFactory : public TFontListFactory
{
public:
    std::shared_ptr<IFontList> CreateFontList() override;
};

} // namespace Tovi
