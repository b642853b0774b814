/*
 * Finds which characters an installed face maps by querying fontconfig's listing. Both public
 * lookups build a pattern, list the faces that match it, choose one and pass it to Characters,
 * which unpacks its character set into code points. The family lookup scores every candidate and
 * keeps the lowest distance, while the file lookup takes the first face with the asked index. The
 * listed set owns the patterns and their character sets, so the code points are copied out before
 * it is freed.
 */
#include "Charset.h"
#include "FcOwned.h"
#include "QtConfig.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace Tovi {

namespace {

// 0 when the face carries family exactly among its names, 1 when only
// ignoring case (fontconfig's own comparison), 2 when not at all.
int familyMismatch(const FcPattern *face, const QByteArray &family)
{
    int best = 2;
    FcChar8 *value = nullptr;
    for (int k = 0; FcPatternGetString(face, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
        const char *name = reinterpret_cast<const char *>(value);
        if (!name)
            continue;
        if (family == name)
            return 0;
        // Keeps looking after a match by case alone, since a later name of the same face may still
        // match exactly.
        if (QByteArray(name).compare(family, Qt::CaseInsensitive) == 0)
            best = 1;
    }
    return best;
}

// The fallback also covers a value of another type, such as a weight held as a range.
int patternInt(const FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    return value;
}

std::vector<char32_t> Characters(const FcPattern *face)
{
    FcCharSet *charset = nullptr;
    if (!face || FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return {};
    std::vector<char32_t> characters;
    characters.reserve(FcCharSetCount(charset));
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            // Each pass clears the lowest set bit, so codes come out ascending. With base 0, word
            // 2 and bit 1, the code is 0 + 64 + 1 = 65, 'A'.
            for (FcChar32 bits = map[word]; bits; bits &= bits - 1) {
                const char32_t code = base + word * 32 + FcChar32(__builtin_ctz(bits));
                if (code <= 0x10FFFF)
                    characters.push_back(code);
            }
        }
    }
    return characters;
}

} // namespace

std::vector<char32_t> FaceCharacters(const QString &family, int weight, bool italic)
{
    if (family.isEmpty())
        return {};
    const QByteArray familyUtf8 = family.toUtf8();

    FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(familyUtf8.constData()));
    // The list must end in a null of pointer type, because variable arguments are not converted. A
    // property left out here would be missing from the results, and patternInt would give its
    // fallback.
    FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_CHARSET,
                                            FC_FILE, FC_INDEX, static_cast<char *>(nullptr)));
    FcFontSetPtr set(FcFontList(catalogueConfig(), pattern.get(), objects.get()));
    if (!set)
        return {};

    // Families that differ only in case are one family to fontconfig's
    // listing; an exact name wins, then the nearest style.
    const int fcWeight = FcWeightFromOpenType(weight);
    const FcPattern *chosen = nullptr;
    long long chosenDistance = std::numeric_limits<long long>::max();
    for (int k = 0; k < set->nfont; ++k) {
        const FcPattern *face = set->fonts[k];
        const int mismatch = familyMismatch(face, familyUtf8);
        if (mismatch > 1)
            continue;
        const int slant = patternInt(face, FC_SLANT, FC_SLANT_ROMAN);
        const bool faceItalic = slant != FC_SLANT_ROMAN;
        // Name outweighs slant, and slant outweighs weight. Asked for upright 700, which is 200 on
        // fontconfig's scale, an upright regular at 80 scores 120 * 100 = 12000 and a bold italic
        // 1000000, so the regular face wins.
        const long long distance = mismatch * 100000000LL + (faceItalic != italic ? 1000000 : 0)
            + std::abs(patternInt(face, FC_WEIGHT, FC_WEIGHT_REGULAR) - fcWeight) * 100
            + std::abs(patternInt(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
        // On a tie the face listed first stays.
        if (distance < chosenDistance) {
            chosen = face;
            chosenDistance = distance;
        }
    }

    // Still null when no face qualified, which Characters turns into an empty result.
    return Characters(chosen);
}

std::vector<char32_t> fileFaceCharacters(const QString &file, int index)
{
    if (file.isEmpty())
        return {};
    const QByteArray path = QFile::encodeName(file);
    FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8 *>(path.constData()));
    FcObjectSetPtr objects(FcObjectSetBuild(FC_CHARSET, FC_INDEX, static_cast<char *>(nullptr)));
    FcFontSetPtr set(FcFontList(catalogueConfig(), pattern.get(), objects.get()));
    if (!set)
        return {};
    // A variable font's named instances map what the face itself maps.
    for (int k = 0; k < set->nfont; ++k) {
        // The low 16 bits hold the face's place in the file and the high bits a named instance:
        // 0x20001 is face 1.
        if ((patternInt(set->fonts[k], FC_INDEX, 0) & 0xFFFF) == index)
            return Characters(set->fonts[k]);
    }
    return {};
}

} // namespace Tovi
