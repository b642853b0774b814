#pragma once

#include "FcOwned.h"
#include "Tovi.FontList.Default.h"

#include <fontconfig/fontconfig.h>

namespace Tovi {

// A string of a pattern, or empty. Names come from font files: fromUtf8
// replaces malformed sequences.
inline QString patternString(const FcPattern *pattern, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// The first integer of a pattern's object, or fallback.
inline int patternInt(const FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    return value;
}

// Every font of the current configuration, with the properties the
// catalogue reads, and with their character sets when asked.
FcFontSetPtr listFontconfigPatterns(bool withCharsets = false);

// The family a listed pattern belongs to, as the catalogue names it (its
// RealName's UTF-8 bytes); null when it has no name.
const char *patternFamily(const FcPattern *pattern);

// Groups the patterns into families and adds one property per family to
// list (through Add). language picks the display name among the
// family's localised names.
void addFontconfigFamilies(const FcFontSet *set, const QString &language, TFontPropertyList &list);

// Returns once the listings the catalogue let go of are freed (they are
// freed on a thread of their own), e.g. before timing something beside it.
void waitForFreedListings();

class FontconfigFontList : public IFontList
{
public:
    explicit FontconfigFontList(const QString &language);
    void GetFontList(TFontPropertyList &list) override;

private:
    QString m_language;
};

class FontconfigFontListFactory : public TFontListFactory
{
public:
    std::shared_ptr<IFontList> CreateFontList() override;
};

} // namespace Tovi
