#pragma once

#include "Tovi.FontList.Default.h"
#include "Tovi.FontList.FcOwned.h"

#include <fontconfig/fontconfig.h>

namespace Tovi {

// A string of a pattern, or empty. Names come from font files: fromUtf8
// replaces malformed sequences.
inline QString PatternString(const FcPattern *pattern, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// The first integer of a pattern's object, or fallback.
inline int PatternInt(const FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    return value;
}

// Every font of the current configuration, with the properties the
// catalogue reads, and with their character sets when asked.
TFcFontSetPtr ListFontconfigPatterns(bool withCharsets = false);

// The family a listed pattern belongs to, as the catalogue names it (its
// RealName's UTF-8 bytes); null when it has no name.
const char *PatternFamily(const FcPattern *pattern);

// Groups the patterns into families and adds one property per family to
// list (through Add). language picks the display name among the
// family's localised names.
void AddFontconfigFamilies(const FcFontSet *set, const QString &language, TFontPropertyList &list);

// Returns once the listings the catalogue let go of are freed (they are
// freed on a thread of their own), e.g. before timing something beside it.
void WaitForFreedListings();

class TFontconfigFontList : public IFontList
{
public:
    explicit TFontconfigFontList(const QString &language);
    void GetFontList(TFontPropertyList &list) override;

private:
    QString FLanguage;
};

class TFontconfigFontListFactory : public TFontListFactory
{
public:
    std::shared_ptr<IFontList> CreateFontList() override;
};

} // namespace Tovi
