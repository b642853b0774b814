#include "QtConfig.h"

#include "FcOwned.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <future>
#include <optional>

namespace Tovi {

namespace {

FcConfig *gWhole = nullptr;

// The named instances added for each of Qt's application fonts.
QHash<int, QList<FcPattern *>> gInstances;

QString patternFile(const FcPattern *pattern)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(file));
}

QString patternFamily(const FcPattern *pattern)
{
    FcChar8 *family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(family));
}

FcPattern *familyPattern(FcConfig *config, const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    if (!family.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The best match for a family in a configuration.
QString matchedFamily(FcConfig *config, const QString &family, QString *file = nullptr)
{
    const FcPatternPtr pattern(familyPattern(config, family));
    FcResult result = FcResultNoMatch;
    const FcPatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match)
        return {};
    if (file)
        *file = patternFile(match.get());
    return patternFamily(match.get());
}

// Every file holding a face of the family.
void addFamilyFiles(FcConfig *config, const QString &family, QSet<QString> &files)
{
    if (family.isEmpty())
        return;
    const FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    const FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, static_cast<char *>(nullptr)));
    const FcFontSetPtr set(FcFontList(config, pattern.get(), objects.get()));
    for (int k = 0; set && k < set->nfont; ++k) {
        const QString file = patternFile(set->fonts[k]);
        if (!file.isEmpty())
            files.insert(file);
    }
}

QByteArray Escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

// What the reduced configuration takes apart from the catalogue's names:
// the default families' files and every font in fontconfig's fallback
// order. Each match and the sort go through every installed font, so they
// are worked out while the catalogue is listed.
struct Prepared
{
    QSet<QString> Files;
    FcFontSetPtr Sorted;
};

Prepared Prepare(FcConfig *whole)
{
    Prepared prepared;
    // The default families, as the interface asks for them.
    QSet<QString> families;
    for (const char *generic : {"", "sans-serif", "serif", "monospace", "system-ui"}) {
        const QString family = matchedFamily(whole, QString::fromLatin1(generic));
        if (!family.isEmpty() && !families.contains(family)) {
            families.insert(family);
            addFamilyFiles(whole, family, prepared.Files);
        }
    }
    const FcPatternPtr pattern(familyPattern(whole, QString()));
    FcResult result = FcResultNoMatch;
    prepared.Sorted.reset(FcFontSort(whole, pattern.get(), FcFalse, nullptr, &result));
    return prepared;
}

std::optional<std::future<Prepared>> &Preparing()
{
    static std::optional<std::future<Prepared>> preparing;
    return preparing;
}

} // namespace

void prepareInterfaceOnlyConfig()
{
    if (gWhole || Preparing())
        return;
    // Loaded here, on this thread, before the worker shares it.
    FcConfig *whole = FcConfigReference(nullptr);
    if (!whole)
        return;
    Preparing() = std::async(std::launch::async, [whole] {
        // The worker's reference, dropped as soon as it is done.
        const FcConfigPtr owned(whole);
        return Prepare(whole);
    });
}

bool useInterfaceOnlyConfig(const QStringList &texts)
{
    if (gWhole)
        return true;
    FcConfigPtr whole(FcConfigReference(nullptr));
    if (!whole)
        return false;
    // A pure computation on fontconfig's data: it always ends, and nothing
    // it waits for runs on this thread.
    Prepared prepared;
    if (Preparing()) {
        prepared = Preparing()->get();
        Preparing().reset();
    } else {
        prepared = Prepare(whole.get());
    }
    FcChar8 *configFile = FcConfigFilename(nullptr);
    if (!configFile)
        return false;
    const QString configPath = QString::fromUtf8(reinterpret_cast<const char *>(configFile));
    FcStrFree(configFile);

    QSet<QString> files = std::move(prepared.Files);

    // Fallbacks, in fontconfig's order for the default family, until every
    // character of the texts is covered.
    FcCharSetPtr needed(FcCharSetCreate());
    for (const QString &text : texts) {
        for (const char32_t code : text.toUcs4()) {
            if (code > 0x20)
                FcCharSetAddChar(needed.get(), code);
        }
    }
    const FcFontSet *sorted = prepared.Sorted.get();
    FcChar32 remaining = FcCharSetCount(needed.get());
    for (int k = 0; sorted && k < sorted->nfont && remaining > 0; ++k) {
        FcCharSet *charset = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[k], FC_CHARSET, 0, &charset) != FcResultMatch
            || !charset)
            continue;
        const FcChar32 covered = FcCharSetIntersectCount(needed.get(), charset);
        if (covered == 0)
            continue;
        needed.reset(FcCharSetSubtract(needed.get(), charset));
        remaining -= covered;
        const QString file = patternFile(sorted->fonts[k]);
        if (!file.isEmpty())
            files.insert(file);
    }
    prepared.Sorted.reset();
    needed.reset();

    // The same rules and directories, but only these files.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n  <include ignore_missing=\"no\">"
        + Escaped(configPath)
        + "</include>\n  <selectfont>\n"
          "    <rejectfont><glob>*</glob></rejectfont>\n    <acceptfont>\n";
    // Directories pass the same filter as files: the ones on the way to a
    // kept file must be let in too.
    QSet<QString> accepted = files;
    for (const QString &file : files) {
        for (qsizetype slash = file.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = file.lastIndexOf(QLatin1Char('/'), slash - 1))
            accepted.insert(file.left(slash));
    }
    for (const QString &file : accepted)
        xml += "      <glob>" + Escaped(file) + "</glob>\n";
    xml += "    </acceptfont>\n  </selectfont>\n</fontconfig>\n";

    // Once current, the configuration holds a reference of its own.
    const FcConfigPtr reduced(FcConfigCreate());
    if (!FcConfigParseAndLoadFromMemory(reduced.get(),
                                        reinterpret_cast<const FcChar8 *>(xml.constData()), FcFalse)
        || !FcConfigBuildFonts(reduced.get()))
        return false;
    // Never rebuilt behind our back: once a font folder changes, fontconfig
    // would replace it by the whole configuration read from its files, and
    // drop the faces handed to the toolkit since.
    FcConfigSetRescanInterval(reduced.get(), 0);
    FcFontSet *kept = FcConfigGetFonts(reduced.get(), FcSetSystem);
    if (files.isEmpty() || !kept || kept->nfont == 0 || !FcConfigSetCurrent(reduced.get()))
        return false;
    // Kept for the rest of the run: the catalogue is read from it.
    gWhole = whole.release();
    return true;
}

bool interfaceOnlyConfigInForce() { return gWhole != nullptr; }

_FcConfig *catalogueConfig() { return gWhole; }

QStringList interfaceFamilyFiles(const QString &family)
{
    if (!gWhole)
        return {};
    const QString wanted = matchedFamily(gWhole, family);
    if (wanted.isEmpty() || matchedFamily(nullptr, family) == wanted)
        return {};
    QSet<QString> files;
    addFamilyFiles(gWhole, wanted, files);
    return QStringList(files.begin(), files.end());
}

QList<NamedFace> toolkitFacesNamed(const QString &family)
{
    QList<NamedFace> faces;
    if (family.isEmpty())
        return faces;
    const FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    const FcObjectSetPtr objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, static_cast<char *>(nullptr)));
    const FcFontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int k = 0; set && k < set->nfont; ++k) {
        NamedFace face {patternFile(set->fonts[k]), {}};
        FcChar8 *name = nullptr;
        for (int n = 0;
             FcPatternGetString(set->fonts[k], FC_FAMILY, n, &name) == FcResultMatch && name; ++n)
            face.Families << QString::fromUtf8(reinterpret_cast<const char *>(name));
        faces << face;
    }
    return faces;
}

} // namespace Tovi

namespace Tovi {

QList<NamedInstance> addNamedInstances(const QByteArray &data, int applicationFontId)
{
    QList<NamedInstance> found;
    FcFontSet *system = gWhole ? FcConfigGetFonts(nullptr, FcSetSystem) : nullptr;
    if (!system || applicationFontId < 0 || data.isEmpty())
        return found;
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0)
        return found;
    removeNamedInstances(applicationFontId);
    // The name Qt gives bytes it holds: its engine reads the instance from
    // them, never from a file.
    const QByteArray file = ":qmemoryfonts/" + QByteArray::number(applicationFontId);
    const auto *bytes = reinterpret_cast<const FT_Byte *>(data.constData());
    QList<FcPattern *> &added = gInstances[applicationFontId];
    for (FT_Long index = 0, count = 1; index < count && index < 0x10000; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes, FT_Long(data.size()), index, &face) != 0)
            break;
        count = face->num_faces;
        const FT_Long instances = std::min<FT_Long>(face->style_flags >> 16, 0x7FFF);
        for (FT_Long instance = 1; instance <= instances; ++instance) {
            const unsigned id = unsigned(instance << 16) | unsigned(index);
            // Ours until the system set takes it.
            FcPatternPtr owned(FcFreeTypeQueryFace(
                face, reinterpret_cast<const FcChar8 *>(file.constData()), id, nullptr));
            FcPattern *pattern = owned.get();
            if (!pattern)
                continue;
            NamedInstance named;
            named.Family = patternFamily(pattern);
            FcChar8 *text = nullptr;
            if (FcPatternGetString(pattern, FC_STYLE, 0, &text) == FcResultMatch && text)
                named.Style = QString::fromUtf8(reinterpret_cast<const char *>(text));
            if (FcPatternGetString(pattern, FC_FOUNDRY, 0, &text) == FcResultMatch && text)
                named.Foundry = QString::fromUtf8(reinterpret_cast<const char *>(text));
            int value = 0;
            if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &value) == FcResultMatch)
                named.Weight = FcWeightToOpenType(value);
            if (FcPatternGetInteger(pattern, FC_WIDTH, 0, &value) == FcResultMatch)
                named.Stretch = std::clamp(value, 1, 4000);
            if (FcPatternGetInteger(pattern, FC_SLANT, 0, &value) == FcResultMatch) {
                named.Italic = value == FC_SLANT_ITALIC;
                named.Oblique = value == FC_SLANT_OBLIQUE;
            }
            if (FcPatternGetInteger(pattern, FC_SPACING, 0, &value) == FcResultMatch)
                named.FixedPitch = value >= FC_MONO;
            named.Index = int(id);
            if (named.Family.isEmpty() || !FcFontSetAdd(system, pattern))
                continue;
            added.append(owned.release());
            found.append(named);
        }
        FT_Done_Face(face);
    }
    if (added.isEmpty())
        gInstances.remove(applicationFontId);
    return found;
}

void removeNamedInstances(int applicationFontId)
{
    const QList<FcPattern *> added = gInstances.take(applicationFontId);
    FcFontSet *system = gWhole ? FcConfigGetFonts(nullptr, FcSetSystem) : nullptr;
    if (added.isEmpty() || !system)
        return;
    const QSet<FcPattern *> gone(added.begin(), added.end());
    int kept = 0;
    for (int k = 0; k < system->nfont; ++k) {
        if (gone.contains(system->fonts[k]))
            FcPatternDestroy(system->fonts[k]);
        else
            system->fonts[kept++] = system->fonts[k];
    }
    system->nfont = kept;
}

} // namespace Tovi
