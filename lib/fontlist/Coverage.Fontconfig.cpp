/*
 * Takes a snapshot of fontconfig's listing and answers coverage questions from it. build matches
 * listed faces to the asked names, sorts them so that one family's faces lie side by side in a
 * single vector, and copies what it needs before freeing the listing. A query finds the family's
 * range by name, lets Nearest choose a face in it and tests that face's character or language set.
 * The queries only read what build stored.
 */
#include "Coverage.h"

#include "FcOwned.h"
#include "Tovi.FontList.Fontconfig.h"

#include <QHash>

#include <algorithm>

#include <cstdlib>
#include <limits>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Tovi {

namespace {

// What the filters need of one face; the character set is fontconfig's
// own, shared with its cache, and the language set a small copy.
struct Face
{
    // Copies of the listing's, which goes before the coverage does.
    FcCharSetPtr charset;
    FcLangSetPtr langs;
    // On fontconfig's scale, where regular is 80 and bold 200, so OpenType weights are converted
    // before they are compared with it.
    int weight;
    int width;
    bool italic;
};

struct Range
{
    // An index into Data::faces, not a pointer, so it stays valid while build is still growing the
    // vector. build stores no range with a count of zero.
    int first;
    int count;
};

// The face nearest to the asked weight (fontconfig's scale) and italic,
// the rule the catalogue and the toolkit use for a family's style.
template<class F>
int Nearest(int count, int fcWeight, bool italic, F &&faceAt)
{
    // Stays -1 only when count is zero.
    int chosen = -1;
    long long chosenDistance = std::numeric_limits<long long>::max();
    for (int k = 0; k < count; ++k) {
        const auto &face = faceAt(k);
        // A wrong slant costs more than any weight gap: for upright bold (200), an upright regular
        // (80) costs 12000 and a bold italic 1000000. Width mainly separates faces of equal
        // weight.
        const long long distance = (face.italic != italic ? 1000000 : 0)
            + std::abs(face.weight - fcWeight) * 100LL + std::abs(face.width - FC_WIDTH_NORMAL);
        // The strict comparison keeps the earlier face on a tie, so the result depends on the
        // order of the faces.
        if (distance < chosenDistance) {
            chosen = k;
            chosenDistance = distance;
        }
    }
    return chosen;
}

} // namespace

struct FamilyCoverage::Data
{
    std::vector<Face> faces;
    QHash<QString, Range> families;

    const Face *face(const QString &realName, int fcWeight, bool italic) const
    {
        const auto found = families.constFind(realName);
        if (found == families.constEnd())
            return nullptr;
        const Face *first = faces.data() + found->first;
        const int k = Nearest(found->count, fcWeight, italic,
                              [first](int n) -> const Face & { return first[n]; });
        return k < 0 ? nullptr : first + k;
    }
    const Face *regular(const QString &realName) const
    {
        return face(realName, FC_WEIGHT_REGULAR, false);
    }
};

// The set holds a repeated character once. With no codes m_empty stays true, which covers takes as
// nothing to require.
FamilyCoverage::Characters::Characters(std::span<const char32_t> codes)
    : m_set(FcCharSetCreate())
{
    for (const char32_t code : codes) {
        if (m_set && FcCharSetAddChar(m_set, FcChar32(code)))
            m_empty = false;
    }
}

FamilyCoverage::Characters::~Characters()
{
    if (m_set)
        FcCharSetDestroy(m_set);
}

FamilyCoverage::FamilyCoverage(std::unique_ptr<Data> data)
    : m_data(std::move(data))
{
}

// Defaulted here rather than in the header because unique_ptr can only delete Data where its
// definition is known.
FamilyCoverage::~FamilyCoverage() = default;

std::shared_ptr<const FamilyCoverage> FamilyCoverage::build(const QStringList &realNames,
                                                            std::vector<FaceFile> *regularFaces)
{
    auto data = std::make_unique<Data>();

    // Each listed face under its family's position among the names.
    QHash<QString, int> position;
    position.reserve(realNames.size());
    // A name given twice keeps its last position, and the earlier one then gets no faces.
    for (int k = 0; k < realNames.size(); ++k)
        position.insert(realNames.at(k), k);
    struct Listed
    {
        // Borrowed from the listing, so it must not be used once the listing is reset.
        const FcPattern *pattern;
        int family;
    };
    std::vector<Listed> listed;
    FcFontSetPtr listing = listFontconfigPatterns(true);
    if (const FcFontSet *set = listing.get()) {
        listed.reserve(size_t(set->nfont));
        for (int k = 0; k < set->nfont; ++k) {
            const char *name = patternFamily(set->fonts[k]);
            const auto found = name ? position.constFind(QString::fromUtf8(name))
                                    : position.constEnd();
            if (found != position.constEnd())
                listed.push_back({set->fonts[k], *found});
        }
    }
    // Grouping by family is what lets a Range describe it. The sort is stable so that ties in
    // Nearest still go to the face listed first.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed &a, const Listed &b) { return a.family < b.family; });

    data->faces.reserve(listed.size());
    data->families.reserve(realNames.size());
    // Sized to all the names up front, so a family without a listed face keeps an empty file and
    // positions match realNames.
    if (regularFaces)
        regularFaces->assign(size_t(realNames.size()), {});
    // Each pass takes one family's whole run. Positions 0, 0, 2 give the ranges {0, 2} and {2, 1},
    // and name 1 gets no entry in families.
    for (size_t k = 0; k < listed.size();) {
        const int family = listed[k].family;
        const int first = int(data->faces.size());
        size_t end = k;
        for (; end < listed.size() && listed[end].family == family; ++end) {
            const FcPattern *pattern = listed[end].pattern;
            // The getters lend pointers that belong to the pattern, hence the copies below. A
            // missing property leaves its pointer null, and the face then fails the queries that
            // need it.
            FcCharSet *charset = nullptr;
            FcLangSet *langs = nullptr;
            FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset);
            FcPatternGetLangSet(pattern, FC_LANG, 0, &langs);
            data->faces.push_back(
                {FcCharSetPtr(charset ? FcCharSetCopy(charset) : nullptr),
                 FcLangSetPtr(langs ? FcLangSetCopy(langs) : nullptr),
                 patternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR),
                 patternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL),
                 patternInt(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN});
        }
        const int count = int(end - k);
        data->families.insert(realNames.at(family), {first, count});
        if (regularFaces) {
            const int nearest = Nearest(
                count, FC_WEIGHT_REGULAR, false,
                [&](int n) -> const Face & { return data->faces[size_t(first) + size_t(n)]; });
            // The run holds at least one face, so nearest is not -1. Faces were added in the order
            // of listed, so the same offset finds the pattern. This must happen while the listing
            // is alive.
            const FcPattern *pattern = listed[k + size_t(nearest)].pattern;
            (*regularFaces)[size_t(family)] = {patternString(pattern, FC_FILE, 0),
                                               patternInt(pattern, FC_INDEX, 0)};
        }
        k = end;
    }
    // The listing is freed now; its pages go back to the system, which
    // glibc keeps for the process unless asked.
    listed.clear();
    // clear alone keeps the vector's memory, which would then not be free when malloc_trim runs.
    listed.shrink_to_fit();
    listing.reset();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    // make_shared could not reach the private constructor.
    return std::shared_ptr<const FamilyCoverage>(new FamilyCoverage(std::move(data)));
}

bool FamilyCoverage::covers(const QString &realName, const Characters &characters, int weight,
                            bool italic) const
{
    const Face *face = m_data->face(realName, FcWeightFromOpenType(weight), italic);
    // Tested before the empty case, so an unlisted family covers nothing, not even an empty text.
    if (!face)
        return false;
    if (characters.isEmpty())
        return true;
    return face->charset && characters.m_set
        && FcCharSetIsSubset(characters.m_set, face->charset.get());
}

bool FamilyCoverage::hasLanguage(const QString &realName, const QByteArray &language) const
{
    const Face *face = m_data->regular(realName);
    if (!face || !face->langs || language.isEmpty())
        return false;
    // Only an exact match counts: a face that lists zh-tw but not zh-cn gives a
    // different-territory result for zh-cn, which is a no here.
    return FcLangSetHasLang(face->langs.get(),
                            reinterpret_cast<const FcChar8 *>(language.constData()))
        == FcLangEqual;
}

bool FamilyCoverage::hasLatinLetters(const QString &realName) const
{
    const Face *face = m_data->regular(realName);
    if (!face || !face->charset)
        return false;
    // Letter by letter rather than against a set of our own: the coverage
    // lives as long as the process, and fontconfig keeps a set's leaves by
    // offset, so LeakSanitizer took a kept set's leaves for leaked.
    for (char32_t c = 'A'; c <= 'Z'; ++c) {
        // The second test maps the capital to its small letter: 'C' is 67 - 65 + 97 = 99, 'c'.
        if (!FcCharSetHasChar(face->charset.get(), c)
            || !FcCharSetHasChar(face->charset.get(), c - 'A' + 'a'))
            return false;
    }
    return true;
}

// Counts names with at least one listed face, not all the names given to build.
int FamilyCoverage::familyCount() const { return int(m_data->families.size()); }

QStringList FamilyCoverage::languages()
{
    QStringList result;
    const FcStrSetPtr langs(FcGetLangs());
    if (!langs)
        return result;
    if (const FcStrListPtr list {FcStrListCreate(langs.get())}) {
        // The strings belong to the set, so each is copied into a QString before the set is freed.
        while (FcChar8 *lang = FcStrListNext(list.get()))
            result.append(QString::fromUtf8(reinterpret_cast<const char *>(lang)));
    }
    result.sort();
    return result;
}

} // namespace Tovi
