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

// A string of a pattern, or empty. Names come from font files: fromUtf8
// replaces malformed sequences.
inline QString PatternString(const FcPattern *iPattern, const char *iObject, int iIndex)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(iPattern, iObject, iIndex, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// The first integer of a pattern's object, or iDefault.
inline int PatternInt(const FcPattern *iPattern, const char *iObject, int iDefault)
{
    int value = iDefault;
    if (FcPatternGetInteger(iPattern, iObject, 0, &value) != FcResultMatch)
        return iDefault;
    return value;
}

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
