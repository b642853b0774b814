// Any fontconfig patterns (family names with and without languages,
// styles, spacing, languages, files and indexes, values of unexpected
// types) through the catalogue's grouping into families: the same families,
// names, flags and faces as a plain reading of the patterns gives.

#include "FuzzSupport.h"

#include "Faces.h"
#include "FcOwned.h"
#include "Tovi.FontList.Default.h"
#include "Tovi.FontList.Fontconfig.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Bytes up to the next 0 byte (or the end), as a font's names come.
QByteArray Raw(Fuzz::Input &input)
{
    QByteArray bytes;
    while (!input.atEnd()) {
        const char c = char(input.byte());
        if (c == 0)
            break;
        bytes.append(c);
    }
    return bytes;
}

const FcChar8 *Fc(const QByteArray &bytes)
{
    return reinterpret_cast<const FcChar8 *>(bytes.constData());
}

// A number as fontconfig may hold it: an integer, a double, or a value of
// another type the reader must pass over.
void addNumber(FcPattern *pattern, const char *object, Fuzz::Input &input)
{
    const std::uint8_t kind = input.byte();
    const int value = int(std::int16_t(input.u16()));
    if (kind % 3 == 0)
        FcPatternAddInteger(pattern, object, value);
    else if (kind % 3 == 1)
        FcPatternAddDouble(pattern, object, value + (kind & 0x80 ? 0.75 : 0.0));
    else
        FcPatternAddString(pattern, object, Fc("bold"));
}

// What the grouping reads of a number: integers as they are, doubles cut
// towards zero, anything else the default.
int Number(const FcPattern *pattern, const char *object, int fallback)
{
    FcValue value;
    if (FcPatternGet(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    if (value.type == FcTypeInteger)
        return value.u.i;
    if (value.type == FcTypeDouble)
        return int(value.u.d);
    return fallback;
}

const char *Text(const FcPattern *pattern, const char *object, int k)
{
    FcValue value;
    if (FcPatternGet(pattern, object, k, &value) != FcResultMatch || value.type != FcTypeString)
        return nullptr;
    return reinterpret_cast<const char *>(value.u.s);
}

FcPattern *makePattern(Fuzz::Input &input)
{
    FcPattern *pattern = FcPatternCreate();
    const std::uint8_t flags = input.byte();
    const int families = (flags & 3) + ((flags >> 7) & 1);
    for (int k = 0; k < families; ++k)
        FcPatternAddString(pattern, FC_FAMILY, Fc(Raw(input)));
    // Languages for all names, or for fewer than there are.
    if (flags & 4) {
        const int langs = families - (input.byte() & 1);
        for (int k = 0; k < langs; ++k)
            FcPatternAddString(pattern, FC_FAMILYLANG, Fc(Raw(input)));
    }
    if (flags & 8) {
        // The pattern keeps a copy.
        const Tovi::FcLangSetPtr langs(FcLangSetCreate());
        for (const QByteArray &code : Raw(input).split('|'))
            FcLangSetAdd(langs.get(), Fc(code));
        FcPatternAddLangSet(pattern, FC_LANG, langs.get());
    }
    if (flags & 0x10) {
        FcPatternAddString(pattern, FC_STYLE, Fc(Raw(input)));
        addNumber(pattern, FC_SLANT, input);
        addNumber(pattern, FC_WEIGHT, input);
        addNumber(pattern, FC_WIDTH, input);
    }
    if (flags & 0x20) {
        // Mostly the spacings fontconfig knows.
        const std::uint8_t spacing = input.byte();
        const int known[] = {FC_PROPORTIONAL, FC_DUAL, FC_MONO, FC_CHARCELL};
        if (spacing < 0xF0)
            FcPatternAddInteger(pattern, FC_SPACING, known[spacing % 4]);
        else
            addNumber(pattern, FC_SPACING, input);
    }
    if (flags & 0x40) {
        FcPatternAddString(pattern, FC_FILE, Fc(Raw(input)));
        const std::uint8_t index = input.byte();
        FcPatternAddInteger(pattern, FC_INDEX, (index & 0x7F) | ((index & 0x80) << 9));
    }
    return pattern;
}

// The reference: the catalogue's rules read plainly, one face at a time.
bool languageMatches(const char *familyLang, const QString &language)
{
    if (!familyLang)
        return language.isEmpty();
    const QString lang = QString::fromUtf8(familyLang);
    return lang.compare(language, Qt::CaseInsensitive) == 0
        || lang.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive);
}

struct Family
{
    QString realName;
    int nearest;
    int distance;
    std::vector<int> faces;
};

std::vector<Family> Reference(const FcFontSet &set)
{
    std::vector<Family> families;
    QHash<QString, size_t> byName;
    for (int k = 0; k < set.nfont; ++k) {
        const FcPattern *face = set.fonts[k];
        const char *name = Text(face, FC_FAMILY, 0);
        for (int n = 0; const char *family = Text(face, FC_FAMILY, n); ++n) {
            const char *lang = Text(face, FC_FAMILYLANG, n);
            if (*family && lang && qstricmp(lang, "en") == 0) {
                name = family;
                break;
            }
        }
        if (!name || !*name || *name == '@' || *name == '$')
            continue;
        const int distance = (Number(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 100000 : 0)
            + std::abs(Number(face, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) * 100
            + std::abs(Number(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
        const QString realName = QString::fromUtf8(name);
        const auto found = byName.constFind(realName);
        if (found == byName.constEnd()) {
            byName.insert(realName, families.size());
            families.push_back({realName, k, distance, {k}});
            continue;
        }
        Family &family = families[*found];
        family.faces.push_back(k);
        if (distance < family.distance) {
            family.nearest = k;
            family.distance = distance;
        }
    }
    return families;
}

QString Shown(const FcPattern *face, const QString &language)
{
    for (int n = 0;; ++n) {
        const char *family = Text(face, FC_FAMILY, n);
        if (!family || !*family)
            break;
        if (languageMatches(Text(face, FC_FAMILYLANG, n), language))
            return QString::fromUtf8(family);
    }
    const char *first = Text(face, FC_FAMILY, 0);
    return QString::fromUtf8(first ? first : "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    // The user's language as the program finds it: two or three letters,
    // now and then none.
    QString language;
    const std::uint8_t choice = input.byte();
    for (int k = 0; k < choice % 4; ++k)
        language += QChar(u'a' + input.byte() % 26);

    const Tovi::FcFontSetPtr set(FcFontSetCreate());
    while (!input.atEnd() && set->nfont < 64)
        FcFontSetAdd(set.get(), makePattern(input));

    Tovi::FontFaces &faces = Tovi::FontFaces::Instance();
    faces.Clear();
    Tovi::TFontPropertyList list;
    Tovi::addFontconfigFamilies(set.get(), language, list);

    const std::vector<Family> families = Reference(*set);
    FUZZ_CHECK(list.Count() == int(families.size()));
    qsizetype withFiles = 0;
    for (size_t f = 0; f < families.size(); ++f) {
        const Family &family = families[f];
        const Tovi::TFontProperty *property = list.GetItem(int(f));
        const FcPattern *nearest = set->fonts[family.nearest];
        FUZZ_CHECK(property->RealName() == family.realName);
        FUZZ_CHECK(property->DisplayName() == Shown(nearest, language));
        const int spacing = Number(nearest, FC_SPACING, FC_PROPORTIONAL);
        FUZZ_CHECK(property->IsMonoSpace()
                   == (spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL));
        FcLangSet *langs = nullptr;
        const bool japanese = FcPatternGetLangSet(nearest, FC_LANG, 0, &langs) == FcResultMatch
            && langs && FcLangSetHasLang(langs, Fc("ja")) == FcLangEqual;
        FUZZ_CHECK(property->IsJapanese() == japanese);
        FUZZ_CHECK(property->MonospaceStr() == Tovi::defaultMonospaceStr());

        // Every face with a file, once, in listing order.
        QList<Tovi::FaceFile> wanted;
        std::vector<std::pair<QByteArray, int>> seen;
        for (const int k : family.faces) {
            const char *file = Text(set->fonts[k], FC_FILE, 0);
            if (!file || !*file)
                continue;
            const std::pair<QByteArray, int> face {QByteArray(file),
                                                   Number(set->fonts[k], FC_INDEX, 0)};
            if (std::find(seen.begin(), seen.end(), face) != seen.end())
                continue;
            seen.push_back(face);
            wanted.push_back({QString::fromUtf8(face.first), face.second});
        }
        FUZZ_CHECK(faces.Faces(family.realName) == wanted);
        withFiles += wanted.isEmpty() ? 0 : 1;
    }
    // Families without a file keep no entry.
    FUZZ_CHECK(faces.Count() == withFiles);
    return 0;
}
