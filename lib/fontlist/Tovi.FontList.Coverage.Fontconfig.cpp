/*
 * Answers which characters and languages an installed family supports, from the properties
 * fontconfig lists for its faces. build() takes one listing and groups the faces by family name;
 * the queries then pick a family's nearest face and test that face's character or language set.
 * The data does not change after build(), so the worker that builds it can hand it to another
 * thread. An unknown family gives false or an empty result.
 */
#include "Tovi.FontList.Coverage.h"

#include "Tovi.FontList.Fontconfig.h"

#include <QHash>

#include <cstdlib>
#include <limits>
#include <vector>

namespace Tovi {

namespace {

struct Face
{
    // Borrowed from the listing, which must outlive this.
    const FcPattern *pattern;
    int weight;
    int width;
    bool italic;
};

// The listing's face nearest to the asked weight (fontconfig's scale) and
// italic, the rule the catalogue and the toolkit use for a family's style.
const Face *Nearest(const std::vector<Face> &faces, int fcWeight, bool italic)
{
    const Face *chosen = nullptr;
    long long chosenDistance = std::numeric_limits<long long>::max();
    for (const Face &face : faces) {
        // An italic mismatch outweighs the rest, then comes weight, then width. When regular roman
        // (80) is asked for, a bold face of normal width scores (200 - 80) * 100 = 12000 and a
        // regular one of width 75 only 25, so the condensed regular wins.
        const long long distance = (face.italic != italic ? 1000000 : 0)
            + std::abs(face.weight - fcWeight) * 100LL + std::abs(face.width - FC_WIDTH_NORMAL);
        // Strictly less, so among equally near faces the first listed stays.
        if (distance < chosenDistance) {
            chosen = &face;
            chosenDistance = distance;
        }
    }
    return chosen;
}

} // namespace

struct FamilyCoverage::Data
{
    // Owns the patterns the faces point to. Declared before families, it is destroyed after them.
    TFcFontSetPtr listing;
    QHash<QString, std::vector<Face>> families;
    FcCharSet *latin = nullptr;

    ~Data()
    {
        if (latin)
            FcCharSetDestroy(latin);
    }

    const Face *face(const QString &realName, int fcWeight, bool italic) const
    {
        // The name must match exactly, case included. The face returned lives as long as this Data
        // does.
        const auto found = families.constFind(realName);
        return found == families.constEnd() ? nullptr : Nearest(*found, fcWeight, italic);
    }
    const Face *regular(const QString &realName) const
    {
        return face(realName, FC_WEIGHT_REGULAR, false);
    }
};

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

FamilyCoverage::~FamilyCoverage() = default;

std::shared_ptr<const FamilyCoverage> FamilyCoverage::build()
{
    auto data = std::make_unique<Data>();
    // Without a listing the families stay empty, and a familyCount() of 0 makes CoverageIndex::run
    // end early.
    data->listing = ListFontconfigPatterns(true);
    data->latin = FcCharSetCreate();
    for (char32_t c = 'A'; c <= 'Z'; ++c) {
        FcCharSetAddChar(data->latin, c);
        FcCharSetAddChar(data->latin, c - 'A' + 'a');
    }
    if (const FcFontSet *set = data->listing.get()) {
        data->families.reserve(set->nfont);
        for (int k = 0; k < set->nfont; ++k) {
            const FcPattern *pattern = set->fonts[k];
            const char *name = PatternFamily(pattern);
            if (!name)
                continue;
            // Any slant but roman counts as italic, so oblique faces do too.
            data->families[QString::fromUtf8(name)].push_back(
                {pattern, PatternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR),
                 PatternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL),
                 PatternInt(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN});
        }
    }
    return std::shared_ptr<const FamilyCoverage>(new FamilyCoverage(std::move(data)));
}

bool FamilyCoverage::covers(const QString &realName, const Characters &characters, int weight,
                            bool italic) const
{
    const Face *face = m_data->face(realName, FcWeightFromOpenType(weight), italic);
    if (!face)
        return false;
    // An installed family covers an empty set; one that is not installed was already refused
    // above.
    if (characters.isEmpty())
        return true;
    // The set stays the pattern's own, so it is not destroyed here.
    FcCharSet *charset = nullptr;
    if (FcPatternGetCharSet(face->pattern, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return false;
    return characters.m_set && FcCharSetIsSubset(characters.m_set, charset);
}

bool FamilyCoverage::hasLanguage(const QString &realName, const QByteArray &language) const
{
    const Face *face = m_data->regular(realName);
    FcLangSet *langs = nullptr;
    if (!face || language.isEmpty()
        || FcPatternGetLangSet(face->pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return false;
    // Only an exact match counts: a face that has the language for another territory alone gives
    // FcLangDifferentTerritory, which is refused.
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>(language.constData()))
        == FcLangEqual;
}

bool FamilyCoverage::hasLatinLetters(const QString &realName) const
{
    const Face *face = m_data->regular(realName);
    FcCharSet *charset = nullptr;
    if (!face || FcPatternGetCharSet(face->pattern, FC_CHARSET, 0, &charset) != FcResultMatch
        || !charset)
        return false;
    return FcCharSetIsSubset(m_data->latin, charset);
}

QString FamilyCoverage::regularFile(const QString &realName, int *index) const
{
    const Face *face = m_data->regular(realName);
    if (!face)
        return {};
    // Left untouched when the family is not found, so a caller gives it a value first or checks
    // for an empty path.
    if (index)
        *index = PatternInt(face->pattern, FC_INDEX, 0);
    return PatternString(face->pattern, FC_FILE, 0);
}

int FamilyCoverage::familyCount() const { return int(m_data->families.size()); }

QStringList FamilyCoverage::languages()
{
    QStringList result;
    FcStrSet *langs = FcGetLangs();
    if (!langs)
        return result;
    if (FcStrList *list = FcStrListCreate(langs)) {
        // The strings belong to the set, so they are copied before it is destroyed below.
        while (FcChar8 *lang = FcStrListNext(list))
            result.append(QString::fromUtf8(reinterpret_cast<const char *>(lang)));
        FcStrListDone(list);
    }
    FcStrSetDestroy(langs);
    result.sort();
    return result;
}

} // namespace Tovi
