// Facts from fontconfig's cache: FcFontList answers from the cache files
// and opens no font file.
#include "Facts.h"
#include "FcOwned.h"
#include "FileFonts.h"
#include "QtConfig.h"
#include "Tovi.FontList.Fontconfig.h"

#include <QFile>
#include <QFileInfo>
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
    for (int k = 0;; ++k) {
        QString style = patternString(pattern, FC_STYLE, k);
        if (style.isEmpty())
            break;
        if (patternString(pattern, FC_STYLELANG, k)
                .startsWith(QLatin1String("en"), Qt::CaseInsensitive))
            return style;
    }
    return patternString(pattern, FC_STYLE, 0);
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

FcFontSetPtr List(const char *object, const QByteArray &value, const FcObjectSetPtr &objects)
{
    const FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), object, reinterpret_cast<const FcChar8 *>(value.constData()));
    // The whole configuration, also while the toolkit has a reduced one.
    return FcFontSetPtr(FcFontList(catalogueConfig(), pattern.get(), objects.get()));
}

// Lightest upright first, as a family's styles are usually listed.
std::tuple<int, int, int> styleOrder(const FcPattern *pattern)
{
    return {patternInt(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 1 : 0,
            patternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR),
            patternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL)};
}

int Distance(const FcPattern *pattern, bool bold, bool italic)
{
    const bool faceItalic = patternInt(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    const int weight = patternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int width = patternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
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
    const FcStrSetPtr set(FcLangSetGetLangs(langs));
    if (!set)
        return codes;
    if (const FcStrListPtr list {FcStrListCreate(set.get())}) {
        while (FcChar8 *code = FcStrListNext(list.get()))
            codes << QString::fromUtf8(reinterpret_cast<const char *>(code));
    }
    codes.sort();
    return codes;
}

// The file a path names, links followed.
QString realPath(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

constexpr const char *kFactObjects[] = {FC_FAMILY, FC_STYLE,      FC_STYLELANG, FC_FILE,
                                        FC_INDEX,  FC_FONTFORMAT, FC_WEIGHT,    FC_SLANT,
                                        FC_WIDTH,  FC_CHARSET,    FC_LANG};

FcObjectSetPtr factObjects()
{
    FcObjectSetPtr objects(FcObjectSetCreate());
    for (const char *object : kFactObjects)
        FcObjectSetAdd(objects.get(), object);
    return objects;
}

class FontconfigFontFacts : public IFontFacts
{
public:
    std::optional<FontFacts> getFontFacts(const QString &family, bool bold, bool italic) override
    {
        // A family opened from a file is in no cache: its facts were read with it.
        if (const auto file = family.isEmpty() ? nullptr : FileFonts::Instance().Find(family))
            return file->Facts(bold, italic);
        const FcFontSetPtr set = familySet(family);
        const std::vector<const FcPattern *> faces = familyFaces(set.get(), family);
        if (faces.empty())
            return std::nullopt;
        const FcPattern *face = *std::min_element(
            faces.begin(), faces.end(), [&](const FcPattern *a, const FcPattern *b) {
                return Distance(a, bold, italic) < Distance(b, bold, italic);
            });
        return Facts(family, face, faces);
    }

    std::optional<FontFacts> getFaceFacts(const QString &family, const FaceFile &drawn) override
    {
        if (drawn.File.isEmpty())
            return std::nullopt;
        const FcFontSetPtr set = familySet(family);
        const std::vector<const FcPattern *> faces = familyFaces(set.get(), family);
        const QString real = realPath(drawn.File);
        // The face itself before a variable font's named instances: Qt draws
        // the default one.
        const auto pick = [&](const std::vector<const FcPattern *> &from) -> const FcPattern * {
            const FcPattern *instance = nullptr;
            for (const FcPattern *each : from) {
                const int index = patternInt(each, FC_INDEX, 0);
                if ((index & 0xFFFF) != drawn.Index
                    || realPath(patternString(each, FC_FILE, 0)) != real)
                    continue;
                if ((index >> 16) == 0)
                    return each;
                if (!instance)
                    instance = each;
            }
            return instance;
        };
        if (const FcPattern *face = pick(faces))
            return Facts(family, face, faces);
        // Listed under another name (the cache folds case, the toolkit may
        // not): the file's own face.
        const FcFontSetPtr fileSet = List(FC_FILE, QFile::encodeName(drawn.File), factObjects());
        std::vector<const FcPattern *> inFile;
        for (int k = 0; fileSet && k < fileSet->nfont; ++k)
            inFile.push_back(fileSet->fonts[k]);
        if (const FcPattern *face = pick(inFile))
            return Facts(family, face, faces.empty() ? inFile : faces);
        return std::nullopt;
    }

private:
    static FcFontSetPtr familySet(const QString &family)
    {
        if (family.isEmpty())
            return FcFontSetPtr();
        return List(FC_FAMILY, family.toUtf8(), factObjects());
    }

    // The family's faces, matched exactly, in a stable order, so that
    // equal distances always pick the same face.
    static std::vector<const FcPattern *> familyFaces(const FcFontSet *set, const QString &family)
    {
        std::vector<const FcPattern *> faces;
        for (int k = 0; set && k < set->nfont; ++k) {
            if (HasFamily(set->fonts[k], family))
                faces.push_back(set->fonts[k]);
        }
        std::stable_sort(faces.begin(), faces.end(), [](const FcPattern *a, const FcPattern *b) {
            return styleOrder(a) < styleOrder(b);
        });
        return faces;
    }

    static FontFacts Facts(const QString &family, const FcPattern *face,
                           const std::vector<const FcPattern *> &faces)
    {
        FontFacts facts;
        facts.Family = family;
        facts.Style = StyleName(face);
        const QString listed = patternString(face, FC_FILE, 0);
        facts.FilePath = realPath(listed);
        // The high half numbers a variable font's named instance.
        facts.FaceIndex = patternInt(face, FC_INDEX, 0) & 0xFFFF;
        facts.Format = patternString(face, FC_FONTFORMAT, 0);
        for (const FcPattern *each : faces) {
            const QString style = StyleName(each);
            if (!style.isEmpty() && !facts.FamilyStyles.contains(style))
                facts.FamilyStyles << style;
        }
        FcCharSet *charset = nullptr;
        if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
            facts.CharacterCount = int(FcCharSetCount(charset));
        facts.Languages = Languages(face);
        // The cache knows the file by the path it was found under.
        facts.FacesInFile = FacesInFile(listed);
        return facts;
    }

    static int FacesInFile(const QString &path)
    {
        if (path.isEmpty())
            return 1;
        const FcFontSetPtr set = List(
            FC_FILE, QFile::encodeName(path),
            FcObjectSetPtr(FcObjectSetBuild(FC_INDEX, static_cast<char *>(nullptr))));
        if (!set)
            return 1;
        QSet<int> indices;
        for (int k = 0; k < set->nfont; ++k)
            indices.insert(patternInt(set->fonts[k], FC_INDEX, 0) & 0xFFFF);
        return std::max<int>(1, int(indices.size()));
    }
};

} // namespace

std::shared_ptr<IFontFacts> createFontFacts() { return std::make_shared<FontconfigFontFacts>(); }

} // namespace Tovi
