#include "Tovi.FontList.QtConfig.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QSet>

#include <future>
#include <optional>

namespace Tovi {

namespace {

FcConfig *gWhole = nullptr;

QString PatternFile(const FcPattern *pattern)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(file));
}

QString PatternFamily(const FcPattern *pattern)
{
    FcChar8 *family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(family));
}

FcPattern *FamilyPattern(FcConfig *config, const QString &family)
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
QString MatchedFamily(FcConfig *config, const QString &family, QString *file = nullptr)
{
    FcPattern *pattern = FamilyPattern(config, family);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return {};
    const QString matched = PatternFamily(match);
    if (file)
        *file = PatternFile(match);
    FcPatternDestroy(match);
    return matched;
}

// Every file holding a face of the family.
void AddFamilyFiles(FcConfig *config, const QString &family, QSet<QString> &files)
{
    if (family.isEmpty())
        return;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, static_cast<char *>(nullptr));
    FcFontSet *set = FcFontList(config, pattern, objects);
    for (int k = 0; set && k < set->nfont; ++k) {
        const QString file = PatternFile(set->fonts[k]);
        if (!file.isEmpty())
            files.insert(file);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

QByteArray Escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

// What the reduced configuration takes apart from the catalogue's names:
// the default families' files and every font in fontconfig's fallback
// order. Each match and the sort go through every installed font, so they
// are worked out while the catalogue is listed.
struct TPrepared
{
    QSet<QString> Files;
    FcFontSet *Sorted = nullptr;
};

TPrepared Prepare(FcConfig *whole)
{
    TPrepared prepared;
    // The default families, as the interface asks for them.
    QSet<QString> families;
    for (const char *generic : {"", "sans-serif", "serif", "monospace", "system-ui"}) {
        const QString family = MatchedFamily(whole, QString::fromLatin1(generic));
        if (!family.isEmpty() && !families.contains(family)) {
            families.insert(family);
            AddFamilyFiles(whole, family, prepared.Files);
        }
    }
    FcPattern *pattern = FamilyPattern(whole, QString());
    FcResult result = FcResultNoMatch;
    prepared.Sorted = FcFontSort(whole, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    return prepared;
}

std::optional<std::future<TPrepared>> &Preparing()
{
    static std::optional<std::future<TPrepared>> preparing;
    return preparing;
}

} // namespace

void PrepareInterfaceOnlyConfig()
{
    if (gWhole || Preparing())
        return;
    // Loaded here, on this thread, before the worker shares it.
    FcConfig *whole = FcConfigReference(nullptr);
    if (!whole)
        return;
    Preparing() = std::async(std::launch::async, [whole] {
        TPrepared prepared = Prepare(whole);
        FcConfigDestroy(whole);
        return prepared;
    });
}

bool UseInterfaceOnlyConfig(const QStringList &texts)
{
    if (gWhole)
        return true;
    FcConfig *whole = FcConfigReference(nullptr);
    if (!whole)
        return false;
    // A pure computation on fontconfig's data: it always ends, and nothing
    // it waits for runs on this thread.
    TPrepared prepared;
    if (Preparing()) {
        prepared = Preparing()->get();
        Preparing().reset();
    } else {
        prepared = Prepare(whole);
    }
    FcChar8 *configFile = FcConfigFilename(nullptr);
    if (!configFile) {
        if (prepared.Sorted)
            FcFontSetDestroy(prepared.Sorted);
        FcConfigDestroy(whole);
        return false;
    }
    const QString configPath = QString::fromUtf8(reinterpret_cast<const char *>(configFile));
    FcStrFree(configFile);

    QSet<QString> files = std::move(prepared.Files);

    // Fallbacks, in fontconfig's order for the default family, until every
    // character of the texts is covered.
    FcCharSet *needed = FcCharSetCreate();
    for (const QString &text : texts) {
        for (const char32_t code : text.toUcs4()) {
            if (code > 0x20)
                FcCharSetAddChar(needed, code);
        }
    }
    FcFontSet *sorted = prepared.Sorted;
    FcChar32 remaining = FcCharSetCount(needed);
    for (int k = 0; sorted && k < sorted->nfont && remaining > 0; ++k) {
        FcCharSet *charset = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[k], FC_CHARSET, 0, &charset) != FcResultMatch
            || !charset)
            continue;
        const FcChar32 covered = FcCharSetIntersectCount(needed, charset);
        if (covered == 0)
            continue;
        FcCharSet *rest = FcCharSetSubtract(needed, charset);
        FcCharSetDestroy(needed);
        needed = rest;
        remaining -= covered;
        const QString file = PatternFile(sorted->fonts[k]);
        if (!file.isEmpty())
            files.insert(file);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcCharSetDestroy(needed);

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

    FcConfig *reduced = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(reduced, reinterpret_cast<const FcChar8 *>(xml.constData()),
                                        FcFalse)
        || !FcConfigBuildFonts(reduced)) {
        FcConfigDestroy(reduced);
        FcConfigDestroy(whole);
        return false;
    }
    // Never rebuilt behind our back: once a font folder changes, fontconfig
    // would replace it by the whole configuration read from its files, and
    // drop the faces handed to the toolkit since.
    FcConfigSetRescanInterval(reduced, 0);
    FcFontSet *kept = FcConfigGetFonts(reduced, FcSetSystem);
    if (files.isEmpty() || !kept || kept->nfont == 0 || !FcConfigSetCurrent(reduced)) {
        FcConfigDestroy(reduced);
        FcConfigDestroy(whole);
        return false;
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(reduced);
    gWhole = whole;
    return true;
}

bool InterfaceOnlyConfigInForce() { return gWhole != nullptr; }

_FcConfig *CatalogueConfig() { return gWhole; }

QStringList InterfaceFamilyFiles(const QString &family)
{
    if (!gWhole)
        return {};
    const QString wanted = MatchedFamily(gWhole, family);
    if (wanted.isEmpty() || MatchedFamily(nullptr, family) == wanted)
        return {};
    QSet<QString> files;
    AddFamilyFiles(gWhole, wanted, files);
    return QStringList(files.begin(), files.end());
}

QList<TNamedFace> ToolkitFacesNamed(const QString &family)
{
    QList<TNamedFace> faces;
    if (family.isEmpty())
        return faces;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, static_cast<char *>(nullptr));
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    for (int k = 0; set && k < set->nfont; ++k) {
        TNamedFace face {PatternFile(set->fonts[k]), {}};
        FcChar8 *name = nullptr;
        for (int n = 0;
             FcPatternGetString(set->fonts[k], FC_FAMILY, n, &name) == FcResultMatch && name; ++n)
            face.Families << QString::fromUtf8(reinterpret_cast<const char *>(name));
        faces << face;
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

} // namespace Tovi
