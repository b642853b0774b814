#include "Tovi.FontList.Fontconfig.h"

#include "Tovi.FontList.Faces.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.QtConfig.h"
#include "Tovi.Platform.Locale.h"

#include <QHash>

#include <cstdlib>
#include <vector>

namespace Tovi {

namespace {

// How far a face is from the family's plain upright regular face; the
// family's flags are read from its nearest face.
int DistanceFromRegular(const FcPattern *iPattern)
{
    const int slant = PatternInt(iPattern, FC_SLANT, FC_SLANT_ROMAN);
    const int weight = PatternInt(iPattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int width = PatternInt(iPattern, FC_WIDTH, FC_WIDTH_NORMAL);
    return (slant != FC_SLANT_ROMAN ? 100000 : 0) + std::abs(weight - FC_WEIGHT_REGULAR) * 100
           + std::abs(width - FC_WIDTH_NORMAL);
}

bool LanguageMatches(const QString &iFamilyLang, const QString &iLanguage)
{
    return iFamilyLang.compare(iLanguage, Qt::CaseInsensitive) == 0
           || iFamilyLang.startsWith(iLanguage + QLatin1Char('-'), Qt::CaseInsensitive);
}

QString LocalisedFamily(const FcPattern *iPattern, const QString &iLanguage)
{
    for (int k = 0;; ++k) {
        const QString family = PatternString(iPattern, FC_FAMILY, k);
        if (family.isEmpty())
            break;
        if (LanguageMatches(PatternString(iPattern, FC_FAMILYLANG, k), iLanguage))
            return family;
    }
    return PatternString(iPattern, FC_FAMILY, 0);
}

// The family's identity: its "en" name, else its first name. The listing
// asks for English names first, so the first name is the font's own first
// name whatever the user's language.
QString StableFamily(const FcPattern *iPattern)
{
    FcChar8 *value = nullptr;
    for (int k = 0; FcPatternGetString(iPattern, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
        const QString family = PatternString(iPattern, FC_FAMILY, k);
        if (!family.isEmpty()
            && PatternString(iPattern, FC_FAMILYLANG, k).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return family;
    }
    return PatternString(iPattern, FC_FAMILY, 0);
}

bool IsMonoSpacing(const FcPattern *iPattern)
{
    // Dual-width faces (the Japanese Gothics) count as fixed-pitch: users
    // look for them under Monospace.
    const int spacing = PatternInt(iPattern, FC_SPACING, FC_PROPORTIONAL);
    return spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL;
}

bool HasJapanese(const FcPattern *iPattern)
{
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(iPattern, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>("ja")) == FcLangEqual;
}

} // namespace

TFcFontSetPtr ListFontconfigPatterns()
{
    FcPattern *pattern = FcPatternCreate();
    // Otherwise fontconfig puts the name in the environment's language first.
    FcPatternAddString(pattern, FC_NAMELANG, reinterpret_cast<const FcChar8 *>("en"));
    // File and index keep faces apart: without them fontconfig merges
    // patterns whose family names differ only in case.
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_SLANT,
                                            FC_WEIGHT, FC_WIDTH, FC_SPACING, FC_LANG, FC_FILE,
                                            FC_INDEX, static_cast<char *>(nullptr));
    // The whole configuration, also once the toolkit has a reduced one.
    FcFontSet *set = FcFontList(CatalogueConfig(), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return TFcFontSetPtr(set);
}

void AddFontconfigFamilies(const FcFontSet *iSet, const QString &iLanguage,
                           TFontPropertyList &iList)
{
    if (!iSet)
        return;

    struct Family
    {
        QString realName;
        const FcPattern *face;
        int distance;
    };
    std::vector<Family> families;
    QHash<QString, size_t> byName;

    for (int k = 0; k < iSet->nfont; ++k) {
        const FcPattern *face = iSet->fonts[k];
        const QString realName = StableFamily(face);
        if (realName.isEmpty())
            continue;
        // Vertical-writing and other pseudo families, as Windows names them.
        if (realName.startsWith(QLatin1Char('@')) || realName.startsWith(QLatin1Char('$')))
            continue;
        // Kept so the family's faces can be handed to the toolkit when drawn.
        TFontFaces::Instance().Add(realName, PatternString(face, FC_FILE, 0), PatternInt(face, FC_INDEX, 0));
        const int distance = DistanceFromRegular(face);
        const auto found = byName.constFind(realName);
        if (found == byName.constEnd()) {
            byName.insert(realName, families.size());
            families.push_back({realName, face, distance});
        } else if (distance < families[*found].distance) {
            families[*found].face = face;
            families[*found].distance = distance;
        }
    }

    for (const Family &family : families) {
        iList.Add(std::make_unique<TFontProperty>(
            LocalisedFamily(family.face, iLanguage), family.realName, IsMonoSpacing(family.face),
            HasJapanese(family.face), DefaultMonospaceStr(), DefaultJapaneseStr()));
    }
}

TFontconfigFontList::TFontconfigFontList(const QString &iLanguage)
    : FLanguage(iLanguage)
{
}

void TFontconfigFontList::GetFontList(TFontPropertyList &iList)
{
    iList.Clear();
    const TFcFontSetPtr set = ListFontconfigPatterns();
    AddFontconfigFamilies(set.get(), FLanguage, iList);
    iList.Sort();
}

std::shared_ptr<IFontList> TFontconfigFontListFactory::CreateFontList()
{
    return std::make_shared<TFontconfigFontList>(UserLanguage());
}

void RegisterFontListFactory()
{
    TPlatformServices::Current().AddPlatformService(
        QString::fromLatin1(IFontListFactory::IID),
        std::make_shared<TFontconfigFontListFactory>());
}

} // namespace Tovi
