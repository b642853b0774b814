// Facts from fontconfig's cache: FcFontList answers from the cache files
// and opens no font file.
#include "Tovi.FontList.Facts.h"
#include "Tovi.FontList.Fontconfig.h"
#include "Tovi.FontList.QtConfig.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace Tovi {

namespace {

// The style as the English name table says it, else the first one given.
QString StyleName(const FcPattern *pattern)
{
    // Styles and their languages are parallel lists: "Fett" (de), "Bold" (en) yields "Bold". A tag
    // such as "en-US" also matches.
    for (int k = 0;; ++k) {
        const QString style = PatternString(pattern, FC_STYLE, k);
        if (style.isEmpty())
            break;
        if (PatternString(pattern, FC_STYLELANG, k)
                .startsWith(QLatin1String("en"), Qt::CaseInsensitive))
            return style;
    }
    return PatternString(pattern, FC_STYLE, 0);
}

// fontconfig compares family names ignoring case and blanks; the catalogue
// does not.
bool HasFamily(const FcPattern *pattern, const QString &family)
{
    for (int k = 0;; ++k) {
        FcChar8 *value = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, k, &value) != FcResultMatch || !value)
            return false;
        if (QString::fromUtf8(reinterpret_cast<const char *>(value)) == family)
            return true;
    }
}

// Takes over objects and destroys it, so a caller must build a new one for each call. The result
// owns its patterns and may be null.
TFcFontSetPtr List(const char *object, const QByteArray &value, FcObjectSet *objects)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8 *>(value.constData()));
    // The whole configuration, also while the toolkit has a reduced one.
    FcFontSet *set = FcFontList(CatalogueConfig(), pattern, objects);
    FcPatternDestroy(pattern);
    FcObjectSetDestroy(objects);
    return TFcFontSetPtr(set);
}

// Lightest upright first, as a family's styles are usually listed.
std::tuple<int, int, int> StyleOrder(const FcPattern *pattern)
{
    // Compared left to right, so slant outranks weight and weight outranks width: Regular (0, 80,
    // 100), Bold (0, 200, 100), Italic (1, 80, 100).
    return {PatternInt(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 1 : 0,
            PatternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR),
            PatternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL)};
}

int Distance(const FcPattern *pattern, bool bold, bool italic)
{
    const bool faceItalic = PatternInt(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    const int weight = PatternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int width = PatternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // The factors rank slant above weight, and weight mostly above width. Asked for upright bold,
    // a regular face scores 120 * 100 = 12000 and a bold italic one 100000, so the regular one
    // wins. Oblique counts as italic.
    return (faceItalic != italic ? 100000 : 0)
        + std::abs(weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) * 100
        + std::abs(width - FC_WIDTH_NORMAL);
}

QStringList Languages(const FcPattern *pattern)
{
    QStringList codes;
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return codes;
    // This set is a new one that must be destroyed here, while langs still belongs to the pattern.
    // The codes are copied into strings before that happens.
    FcStrSet *set = FcLangSetGetLangs(langs);
    if (!set)
        return codes;
    if (FcStrList *list = FcStrListCreate(set)) {
        while (FcChar8 *code = FcStrListNext(list))
            codes << QString::fromUtf8(reinterpret_cast<const char *>(code));
        FcStrListDone(list);
    }
    FcStrSetDestroy(set);
    codes.sort();
    return codes;
}

// Answers in two listings: the first finds the family's faces, from which the nearest to the
// requested style is picked, and the second counts the faces in that one's file. Nothing is kept
// between calls, so each call asks fontconfig again.
class TFontconfigFontFacts : public IFontFacts
{
public:
    std::optional<TFontFacts> GetFontFacts(const QString &family, bool bold, bool italic) override
    {
        if (family.isEmpty())
            return std::nullopt;
        const TFcFontSetPtr set = List(FC_FAMILY, family.toUtf8(),
                                       FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_STYLELANG, FC_FILE,
                                                        FC_INDEX, FC_FONTFORMAT, FC_WEIGHT,
                                                        FC_SLANT, FC_WIDTH, FC_CHARSET, FC_LANG,
                                                        static_cast<char *>(nullptr)));
        if (!set)
            return std::nullopt;
        // These pointers are borrowed from set, which must stay alive until the last fact has been
        // read.
        std::vector<const FcPattern *> faces;
        for (int k = 0; k < set->nfont; ++k) {
            if (HasFamily(set->fonts[k], family))
                faces.push_back(set->fonts[k]);
        }
        if (faces.empty())
            return std::nullopt;
        // A stable order, so that equal distances always pick the same face.
        std::stable_sort(faces.begin(), faces.end(), [](const FcPattern *a, const FcPattern *b) {
            return StyleOrder(a) < StyleOrder(b);
        });
        // The first of equals wins, so the sort above settles ties: asked for regular (80),
        // upright faces of weight 60 and 100 are both 2000 away, and the lighter one is taken.
        const FcPattern *face = *std::min_element(
            faces.begin(), faces.end(), [&](const FcPattern *a, const FcPattern *b) {
                return Distance(a, bold, italic) < Distance(b, bold, italic);
            });

        TFontFacts facts;
        facts.Family = family;
        facts.Style = StyleName(face);
        facts.FilePath = PatternString(face, FC_FILE, 0);
        // The high half numbers a variable font's named instance.
        facts.FaceIndex = PatternInt(face, FC_INDEX, 0) & 0xFFFF;
        facts.Format = PatternString(face, FC_FONTFORMAT, 0);
        // Walks the sorted faces, so a style takes the place of its first face, and later faces
        // with the same style name add nothing.
        for (const FcPattern *each : faces) {
            const QString style = StyleName(each);
            if (!style.isEmpty() && !facts.FamilyStyles.contains(style))
                facts.FamilyStyles << style;
        }
        FcCharSet *charset = nullptr;
        // Without a character set the count stays 0.
        if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
            facts.CharacterCount = int(FcCharSetCount(charset));
        facts.Languages = Languages(face);
        facts.FacesInFile = FacesInFile(facts.FilePath);
        return facts;
    }

private:
    // Counts distinct low halves of the index, masked as for FaceIndex, so named instances do not
    // count as faces: 0, 0x10000 and 0x20000 give 1, while a collection with 0, 1 and 2 gives 3.
    // An empty path or an empty listing still gives 1.
    static int FacesInFile(const QString &path)
    {
        if (path.isEmpty())
            return 1;
        const TFcFontSetPtr set = List(FC_FILE, QFile::encodeName(path),
                                       FcObjectSetBuild(FC_INDEX, static_cast<char *>(nullptr)));
        if (!set)
            return 1;
        QSet<int> indices;
        for (int k = 0; k < set->nfont; ++k)
            indices.insert(PatternInt(set->fonts[k], FC_INDEX, 0) & 0xFFFF);
        return std::max<int>(1, int(indices.size()));
    }
};

} // namespace

std::shared_ptr<IFontFacts> CreateFontFacts() { return std::make_shared<TFontconfigFontFacts>(); }

} // namespace Tovi
