#pragma once

#include "Tovi.FontList.Default.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Tovi {

struct TFcFontSetDeleter
{
    void operator()(FcFontSet *iSet) const { FcFontSetDestroy(iSet); }
};
using TFcFontSetPtr = std::unique_ptr<FcFontSet, TFcFontSetDeleter>;

// Every font of the current configuration, with the properties the
// catalogue reads.
TFcFontSetPtr ListFontconfigPatterns();

// Groups the patterns into families and adds one property per family to
// iList (through Add). iLanguage picks the display name among the
// family's localised names.
void AddFontconfigFamilies(const FcFontSet *iSet, const QString &iLanguage,
                           TFontPropertyList &iList);

class TFontconfigFontList : public IFontList
{
public:
    explicit TFontconfigFontList(const QString &iLanguage);
    void GetFontList(TFontPropertyList &iList) override;

private:
    QString FLanguage;
};

class TFontconfigFontListFactory : public TFontListFactory
{
public:
    std::shared_ptr<IFontList> CreateFontList() override;
};

} // namespace Tovi
