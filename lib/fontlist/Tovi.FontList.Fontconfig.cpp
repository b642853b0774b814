// The catalogue from fontconfig's listing. Over 400 lines because the one
// pass over the listed faces, the records it fills and the freeing of the
// listing share this file's local types and must change together.
#include "Tovi.FontList.Fontconfig.h"

#include "Tovi.FontList.Faces.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.QtConfig.h"
#include "Tovi.Platform.Locale.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Tovi {

namespace {

// What the catalogue reads from one listed face, taken in one pass over the
// pattern: looking each value up by its name costs a name lookup and a
// search of the pattern every time.
class TFaceValues
{
public:
    explicit TFaceValues(const FcPattern *pattern)
        : FPattern(pattern)
    {
        FcPatternIter iter;
        FcPatternIterStart(pattern, &iter);
        if (!FcPatternIterIsValid(pattern, &iter))
            return;
        do {
            const char *object = FcPatternIterGetObject(pattern, &iter);
            if (!object)
                continue;
            // Told apart by their first letter first: this runs for every
            // value of every listed face.
            switch (*object) {
            case 'f':
                if (std::strcmp(object, FC_FAMILY) == 0) {
                    FFamily = iter;
                    FHasFamily = true;
                } else if (std::strcmp(object, FC_FAMILYLANG) == 0) {
                    FFamilyLang = iter;
                    FHasFamilyLang = true;
                } else if (std::strcmp(object, FC_FILE) == 0) {
                    File = String(iter, 0);
                }
                break;
            case 's':
                if (std::strcmp(object, FC_SLANT) == 0)
                    Slant = Int(iter, Slant);
                else if (std::strcmp(object, FC_SPACING) == 0)
                    Spacing = Int(iter, Spacing);
                break;
            case 'w':
                if (std::strcmp(object, FC_WEIGHT) == 0)
                    Weight = Int(iter, Weight);
                else if (std::strcmp(object, FC_WIDTH) == 0)
                    Width = Int(iter, Width);
                break;
            case 'i':
                if (std::strcmp(object, FC_INDEX) == 0)
                    Index = Int(iter, Index);
                break;
            case 'l':
                if (std::strcmp(object, FC_LANG) == 0) {
                    FcValue value;
                    if (FcPatternIterGetValue(pattern, &iter, 0, &value, nullptr) == FcResultMatch
                        && value.type == FcTypeLangSet)
                        Langs = value.u.l;
                }
                break;
            default:
                break;
            }
        } while (FcPatternIterNext(pattern, &iter));
    }

    // The k-th family name and its language, or null.
    const char *Family(int k) const { return FHasFamily ? String(FFamily, k) : nullptr; }
    const char *FamilyLang(int k) const
    {
        return FHasFamilyLang ? String(FFamilyLang, k) : nullptr;
    }

    int Slant = FC_SLANT_ROMAN;
    int Weight = FC_WEIGHT_REGULAR;
    int Width = FC_WIDTH_NORMAL;
    int Spacing = FC_PROPORTIONAL;
    int Index = 0;
    const char *File = nullptr;
    const FcLangSet *Langs = nullptr;

private:
    // As FcPatternGetString and FcPatternGetInteger read values.
    const char *String(const FcPatternIter &iter, int k) const
    {
        FcValue value;
        if (FcPatternIterGetValue(FPattern, const_cast<FcPatternIter *>(&iter), k, &value, nullptr)
                != FcResultMatch
            || value.type != FcTypeString)
            return nullptr;
        return reinterpret_cast<const char *>(value.u.s);
    }
    int Int(FcPatternIter &iter, int fallback) const
    {
        FcValue value;
        if (FcPatternIterGetValue(FPattern, &iter, 0, &value, nullptr) != FcResultMatch)
            return fallback;
        if (value.type == FcTypeInteger)
            return value.u.i;
        if (value.type == FcTypeDouble)
            return static_cast<int>(value.u.d);
        return fallback;
    }

    const FcPattern *FPattern;
    FcPatternIter FFamily {};
    FcPatternIter FFamilyLang {};
    bool FHasFamily = false;
    bool FHasFamilyLang = false;
};

// How far a face is from the family's plain upright regular face; the
// family's flags are read from its nearest face.
int DistanceFromRegular(const TFaceValues &face)
{
    return (face.Slant != FC_SLANT_ROMAN ? 100000 : 0)
        + std::abs(face.Weight - FC_WEIGHT_REGULAR) * 100 + std::abs(face.Width - FC_WIDTH_NORMAL);
}

bool IsAscii(const char *text)
{
    for (; *text; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    }
    return true;
}

// A language tag, its subtags included ("ja" matches "ja-JP"), without
// letter case. Tags are ASCII; anything else takes the general comparison.
bool LanguageMatches(const char *familyLang, const QByteArray &language,
                     const QString &languageText)
{
    if (!familyLang)
        return language.isEmpty();
    if (!IsAscii(familyLang) || !IsAscii(language.constData())) {
        const QString lang = QString::fromUtf8(familyLang);
        return lang.compare(languageText, Qt::CaseInsensitive) == 0
            || lang.startsWith(languageText + QLatin1Char('-'), Qt::CaseInsensitive);
    }
    const qsizetype n = language.size();
    return qstrnicmp(familyLang, language.constData(), n) == 0
        && (familyLang[n] == 0 || familyLang[n] == '-');
}

// The name in language, else the first name; empty when there is none.
const char *LocalisedFamily(const TFaceValues &face, const QByteArray &language,
                            const QString &languageText)
{
    for (int k = 0;; ++k) {
        const char *family = face.Family(k);
        if (!family || !*family)
            break;
        if (LanguageMatches(face.FamilyLang(k), language, languageText))
            return family;
    }
    const char *first = face.Family(0);
    return first ? first : "";
}

// The family's identity: its "en" name, else its first name. The listing
// asks for English names first, so the first name is the font's own first
// name whatever the user's language.
const char *StableFamily(const TFaceValues &face)
{
    const char *family = nullptr;
    for (int k = 0; (family = face.Family(k)); ++k) {
        const char *lang = face.FamilyLang(k);
        if (*family && lang && qstricmp(lang, "en") == 0)
            return family;
    }
    return face.Family(0);
}

bool IsMonoSpacing(const TFaceValues &face)
{
    // Dual-width faces (the Japanese Gothics) count as fixed-pitch: users
    // look for them under Monospace.
    return face.Spacing == FC_MONO || face.Spacing == FC_DUAL || face.Spacing == FC_CHARCELL;
}

bool HasJapanese(const TFaceValues &face)
{
    return face.Langs
        && FcLangSetHasLang(face.Langs, reinterpret_cast<const FcChar8 *>("ja")) == FcLangEqual;
}

// Hands the pages of freed blocks back to the system. A long listing's
// blocks lie below everything allocated after it and are mostly never
// reused, and glibc keeps such pages for the process unless asked.
void ReturnFreedPages()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Frees listings on a thread of its own: freeing a long listing costs about
// a third of making it, and nothing waits for it. One at a time; the last
// one is waited for at exit.
class TListingFreer
{
public:
    static TListingFreer &Instance()
    {
        static TListingFreer freer;
        return freer;
    }
    ~TListingFreer() { Wait(); }

    void Free(TFcFontSetPtr set)
    {
        // Small listings cost less to free than a thread costs to start.
        if (!set || set->nfont < 256)
            return;
        const std::lock_guard<std::mutex> lock(FMutex);
        if (FThread.joinable())
            FThread.join();
        try {
            FThread = std::thread([listing = std::move(set)]() mutable {
                listing.reset();
                ReturnFreedPages();
            });
        } catch (const std::system_error &) {
            // No thread to be had: the listing went with the thread's
            // function, and is freed here, as before.
        }
    }
    void Wait()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (FThread.joinable())
            FThread.join();
    }

private:
    TListingFreer() = default;
    std::mutex FMutex;
    std::thread FThread;
};

} // namespace

TFcFontSetPtr ListFontconfigPatterns(bool withCharsets)
{
    const TFcPatternPtr pattern(FcPatternCreate());
    // Otherwise fontconfig puts the name in the environment's language first.
    FcPatternAddString(pattern.get(), FC_NAMELANG, reinterpret_cast<const FcChar8 *>("en"));
    // File and index keep faces apart: without them fontconfig merges
    // patterns whose family names differ only in case.
    const TFcObjectSetPtr objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_SLANT, FC_WEIGHT, FC_WIDTH,
                         FC_SPACING, FC_LANG, FC_FILE, FC_INDEX, static_cast<char *>(nullptr)));
    if (withCharsets)
        FcObjectSetAdd(objects.get(), FC_CHARSET);
    // The whole configuration, also once the toolkit has a reduced one.
    return TFcFontSetPtr(FcFontList(CatalogueConfig(), pattern.get(), objects.get()));
}

const char *PatternFamily(const FcPattern *pattern)
{
    const char *name = StableFamily(TFaceValues(pattern));
    return name && *name ? name : nullptr;
}

void AddFontconfigFamilies(const FcFontSet *set, const QString &language, TFontPropertyList &list)
{
    if (!set)
        return;
    const int count = set->nfont;

    // Faces are grouped by the bytes of their name, which needs no
    // conversion. Each group chains its faces in listing order and keeps
    // its face nearest to regular (the first of equals). Everything needed
    // later is read in this one pass: the patterns are scattered in memory,
    // and reading them again costs as much as reading them the first time.
    struct Face
    {
        const char *file;
        const char *localised;
        int index;
        int next;
        bool mono;
        bool japanese;
    };
    struct Group
    {
        const char *name;
        int first;
        int last;
        int nearest;
        int distance;
        // The next group of the same family (see the merge below), or -1.
        int nextGroup;
    };
    const QByteArray languageUtf8 = language.toUtf8();
    std::vector<Face> faceValues(static_cast<size_t>(count));
    std::vector<Group> groups;
    groups.reserve(static_cast<size_t>(count));
    QHash<QByteArrayView, int> byBytes;
    byBytes.reserve(count);
    for (int k = 0; k < count; ++k) {
        const TFaceValues face(set->fonts[k]);
        const char *name = StableFamily(face);
        if (!name || !*name)
            continue;
        // Vertical-writing and other pseudo families, as Windows names them.
        if (*name == '@' || *name == '$')
            continue;
        faceValues[size_t(k)] = {face.File, nullptr, face.Index, -1, false, false};
        const int distance = DistanceFromRegular(face);
        const QByteArrayView key(name);
        const auto found = byBytes.constFind(key);
        int nearest = -1;
        if (found == byBytes.constEnd()) {
            byBytes.insert(key, int(groups.size()));
            groups.push_back({name, k, k, k, distance, -1});
            nearest = k;
        } else {
            Group &group = groups[size_t(*found)];
            faceValues[size_t(group.last)].next = k;
            group.last = k;
            if (distance < group.distance) {
                group.nearest = k;
                group.distance = distance;
                nearest = k;
            }
        }
        // The family's flags and shown name come from its nearest face.
        if (nearest == k) {
            Face &values = faceValues[size_t(k)];
            values.localised = LocalisedFamily(face, languageUtf8, language);
            values.mono = IsMonoSpacing(face);
            values.japanese = HasJapanese(face);
        }
    }

    // A family is a converted name. Names that differ only in malformed
    // bytes read the same once converted; only then are groups merged, the
    // later groups chained behind the family's first one.
    struct Family
    {
        QString realName;
        int nearest;
        int distance;
        int firstGroup;
        int lastGroup;
    };
    std::vector<Family> families;
    families.reserve(groups.size());
    bool malformed = false;
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group &group = groups[g];
        QString realName = QString::fromUtf8(group.name);
        if (!malformed && !IsAscii(group.name) && realName.toUtf8() != QByteArrayView(group.name))
            malformed = true;
        families.push_back({std::move(realName), group.nearest, group.distance, int(g), int(g)});
    }
    if (malformed) {
        std::vector<Family> merged;
        QHash<QString, size_t> byName;
        for (Family &family : families) {
            const auto found = byName.constFind(family.realName);
            if (found == byName.constEnd()) {
                byName.insert(family.realName, merged.size());
                merged.push_back(std::move(family));
                continue;
            }
            Family &into = merged[*found];
            groups[size_t(into.lastGroup)].nextGroup = family.firstGroup;
            into.lastGroup = family.firstGroup;
            if (family.distance < into.distance
                || (family.distance == into.distance && family.nearest < into.nearest)) {
                into.nearest = family.nearest;
                into.distance = family.distance;
            }
        }
        families = std::move(merged);
    }

    TFontFaces &faces = TFontFaces::Instance();
    faces.Reserve(faces.Count() + qsizetype(families.size()));
    const QString monospace = DefaultMonospaceStr();
    const QString japanese = DefaultJapaneseStr();
    list.Reserve(list.Count() + int(families.size()));
    std::vector<int> order;
    std::vector<TFaceRef> files;
    for (const Family &family : families) {
        // Kept so the family's faces can be handed to the toolkit when drawn.
        // One group's chain is in listing order already.
        order.clear();
        for (int g = family.firstGroup; g >= 0; g = groups[size_t(g)].nextGroup) {
            for (int k = groups[size_t(g)].first; k >= 0; k = faceValues[size_t(k)].next)
                order.push_back(k);
        }
        if (family.firstGroup != family.lastGroup)
            std::sort(order.begin(), order.end());
        files.clear();
        for (const int k : order) {
            const Face &face = faceValues[size_t(k)];
            if (face.file && *face.file)
                files.push_back({QByteArrayView(face.file), face.index});
        }
        faces.Add(family.realName, files);

        // Most families show their own name: one string serves both.
        const Face &nearest = faceValues[size_t(family.nearest)];
        const char *own = groups[size_t(family.firstGroup)].name;
        const QString shown = (nearest.localised == own || std::strcmp(nearest.localised, own) == 0)
            ? family.realName
            : QString::fromUtf8(nearest.localised);
        list.Add(std::make_unique<TFontProperty>(shown, family.realName, nearest.mono,
                                                 nearest.japanese, monospace, japanese));
    }
}

void WaitForFreedListings() { TListingFreer::Instance().Wait(); }

TFontconfigFontList::TFontconfigFontList(const QString &language)
    : FLanguage(language)
{
}

void TFontconfigFontList::GetFontList(TFontPropertyList &list)
{
    list.Clear();
    // The faces recorded are those of the newest listing.
    TFontFaces::Instance().Clear();
    TFcFontSetPtr set = ListFontconfigPatterns();
    AddFontconfigFamilies(set.get(), FLanguage, list);
    // Nothing points into the listing any more.
    TListingFreer::Instance().Free(std::move(set));
    list.Sort();
}

std::shared_ptr<IFontList> TFontconfigFontListFactory::CreateFontList()
{
    return std::make_shared<TFontconfigFontList>(UserLanguage());
}

void RegisterFontListFactory()
{
    TPlatformServices::Current().AddPlatformService(QString::fromLatin1(IFontListFactory::IID),
                                                    std::make_shared<TFontconfigFontListFactory>());
}

} // namespace Tovi
