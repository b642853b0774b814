// The catalogue from fontconfig's listing. Over 400 lines because the one
// pass over the listed faces, the records it fills and the freeing of the
// listing share this file's local types and must change together.
#include "Tovi.FontList.Fontconfig.h"

#include "Faces.h"
#include "PlatformLocale.h"
#include "QtConfig.h"
#include "Tovi.FontList.Platform.h"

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
class FaceValues
{
public:
    explicit FaceValues(const FcPattern *pattern)
        : m_pattern(pattern)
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
                    m_family = iter;
                    m_hasFamily = true;
                } else if (std::strcmp(object, FC_FAMILYLANG) == 0) {
                    m_familyLang = iter;
                    m_hasFamilyLang = true;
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
    const char *Family(int k) const { return m_hasFamily ? String(m_family, k) : nullptr; }
    const char *FamilyLang(int k) const
    {
        return m_hasFamilyLang ? String(m_familyLang, k) : nullptr;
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
        if (FcPatternIterGetValue(m_pattern, const_cast<FcPatternIter *>(&iter), k, &value, nullptr)
                != FcResultMatch
            || value.type != FcTypeString)
            return nullptr;
        return reinterpret_cast<const char *>(value.u.s);
    }
    int Int(FcPatternIter &iter, int fallback) const
    {
        FcValue value;
        if (FcPatternIterGetValue(m_pattern, &iter, 0, &value, nullptr) != FcResultMatch)
            return fallback;
        if (value.type == FcTypeInteger)
            return value.u.i;
        if (value.type == FcTypeDouble)
            return static_cast<int>(value.u.d);
        return fallback;
    }

    const FcPattern *m_pattern;
    FcPatternIter m_family {};
    FcPatternIter m_familyLang {};
    bool m_hasFamily = false;
    bool m_hasFamilyLang = false;
};

// How far a face is from the family's plain upright regular face; the
// family's flags are read from its nearest face.
int distanceFromRegular(const FaceValues &face)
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
bool languageMatches(const char *familyLang, const QByteArray &language,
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
const char *localisedFamily(const FaceValues &face, const QByteArray &language,
                            const QString &languageText)
{
    for (int k = 0;; ++k) {
        const char *family = face.Family(k);
        if (!family || !*family)
            break;
        if (languageMatches(face.FamilyLang(k), language, languageText))
            return family;
    }
    const char *first = face.Family(0);
    return first ? first : "";
}

// The family's identity: its "en" name, else its first name. The listing
// asks for English names first, so the first name is the font's own first
// name whatever the user's language.
const char *stableFamily(const FaceValues &face)
{
    const char *family = nullptr;
    for (int k = 0; (family = face.Family(k)); ++k) {
        const char *lang = face.FamilyLang(k);
        if (*family && lang && qstricmp(lang, "en") == 0)
            return family;
    }
    return face.Family(0);
}

bool isMonoSpacing(const FaceValues &face)
{
    // Dual-width faces (the Japanese Gothics) count as fixed-pitch: users
    // look for them under Monospace.
    return face.Spacing == FC_MONO || face.Spacing == FC_DUAL || face.Spacing == FC_CHARCELL;
}

bool hasJapanese(const FaceValues &face)
{
    return face.Langs
        && FcLangSetHasLang(face.Langs, reinterpret_cast<const FcChar8 *>("ja")) == FcLangEqual;
}

// Hands the pages of freed blocks back to the system. A long listing's
// blocks lie below everything allocated after it and are mostly never
// reused, and glibc keeps such pages for the process unless asked.
void returnFreedPages()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Frees listings on a thread of its own: freeing a long listing costs about
// a third of making it, and nothing waits for it. One at a time; the last
// one is waited for at exit.
class ListingFreer
{
public:
    static ListingFreer &Instance()
    {
        static ListingFreer freer;
        return freer;
    }
    ~ListingFreer() { Wait(); }

    void Free(FcFontSetPtr set)
    {
        // Small listings cost less to free than a thread costs to start.
        if (!set || set->nfont < 256)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_thread.joinable())
            m_thread.join();
        try {
            m_thread = std::thread([listing = std::move(set)]() mutable {
                listing.reset();
                returnFreedPages();
            });
        } catch (const std::system_error &) {
            // No thread to be had: the listing went with the thread's
            // function, and is freed here, as before.
        }
    }
    void Wait()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    ListingFreer() = default;
    std::mutex m_mutex;
    std::thread m_thread;
};

} // namespace

FcFontSetPtr listFontconfigPatterns(bool withCharsets)
{
    const FcPatternPtr pattern(FcPatternCreate());
    // Otherwise fontconfig puts the name in the environment's language first.
    FcPatternAddString(pattern.get(), FC_NAMELANG, reinterpret_cast<const FcChar8 *>("en"));
    // File and index keep faces apart: without them fontconfig merges
    // patterns whose family names differ only in case.
    const FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_SLANT,
                                                  FC_WEIGHT, FC_WIDTH, FC_SPACING, FC_LANG, FC_FILE,
                                                  FC_INDEX, static_cast<char *>(nullptr)));
    if (withCharsets)
        FcObjectSetAdd(objects.get(), FC_CHARSET);
    // The whole configuration, also once the toolkit has a reduced one.
    return FcFontSetPtr(FcFontList(catalogueConfig(), pattern.get(), objects.get()));
}

const char *patternFamily(const FcPattern *pattern)
{
    const char *name = stableFamily(FaceValues(pattern));
    return name && *name ? name : nullptr;
}

void addFontconfigFamilies(const FcFontSet *set, const QString &language, TFontPropertyList &list)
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
        const FaceValues face(set->fonts[k]);
        const char *name = stableFamily(face);
        if (!name || !*name)
            continue;
        // Vertical-writing and other pseudo families, as Windows names them.
        if (*name == '@' || *name == '$')
            continue;
        faceValues[size_t(k)] = {face.File, nullptr, face.Index, -1, false, false};
        const int distance = distanceFromRegular(face);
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
            values.localised = localisedFamily(face, languageUtf8, language);
            values.mono = isMonoSpacing(face);
            values.japanese = hasJapanese(face);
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

    FontFaces &faces = FontFaces::Instance();
    faces.Reserve(faces.Count() + qsizetype(families.size()));
    const QString monospace = defaultMonospaceStr();
    const QString japanese = defaultJapaneseStr();
    list.Reserve(list.Count() + int(families.size()));
    std::vector<int> order;
    std::vector<FaceRef> files;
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

void waitForFreedListings() { ListingFreer::Instance().Wait(); }

FontconfigFontList::FontconfigFontList(const QString &language)
    : m_language(language)
{
}

void FontconfigFontList::GetFontList(TFontPropertyList &list)
{
    list.Clear();
    // The faces recorded are those of the newest listing.
    FontFaces::Instance().Clear();
    FcFontSetPtr set = listFontconfigPatterns();
    addFontconfigFamilies(set.get(), m_language, list);
    // Nothing points into the listing any more.
    ListingFreer::Instance().Free(std::move(set));
    list.Sort();
}

std::shared_ptr<IFontList> FontconfigFontListFactory::CreateFontList()
{
    return std::make_shared<FontconfigFontList>(userLanguage());
}

void registerFontListFactory()
{
    PlatformServices::Current().addPlatformService(QString::fromLatin1(IFontListFactory::IID),
                                                   std::make_shared<FontconfigFontListFactory>());
}

} // namespace Tovi
