// Any bytes as a font file, through fontconfig's reading of it, the facts
// reader and the glyph count and tables the facts panel asks for: each
// family found has facts that agree with the patterns fontconfig made, the
// glyph count of every face agrees with a plain reading of the bytes, and
// the tables' facts are there exactly when the face has a directory, agree
// with a plain reading of head and OS/2, and hold only what can be shown.

#include "FuzzFontconfig.h"
#include "FuzzSupport.h"
#include "SfntReference.h"

#include "FaceTables.h"
#include "Facts.h"
#include "GlyphCount.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

// An empty result means no k-th value, a value of another type or a string that is itself empty;
// the loops that walk k upwards take it as the end of the list. The text is copied out of the
// pattern.
QString String(const FcPattern *pattern, const char *object, int k)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, k, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// Reads the first value only. A value that is not a number, such as the weight range a variable
// font may carry, also gives fallback.
int Int(const FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// Whether the face carries family exactly among its names. A malformed
// name reads as family once converted but lists under other bytes, which
// fontconfig compares its own way: such a family is left unjudged.
enum class Carries { No, Yes, Unsure };
// Compares bytes first and converted text second, over each name of the pattern. An exact match
// returns at once, so it overrides an Unsure from an earlier name.
Carries carriesFamily(const FcPattern *pattern, const QString &family)
{
    const QByteArray wanted = family.toUtf8();
    Carries carries = Carries::No;
    FcChar8 *value = nullptr;
    for (int k = 0; FcPatternGetString(pattern, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
        const char *name = reinterpret_cast<const char *>(value);
        if (!name)
            continue;
        if (wanted == name)
            return Carries::Yes;
        // Conversion turns malformed bytes into replacement characters, so two different byte
        // strings can read as the same family. Only the bytes tell them apart.
        if (QString::fromUtf8(name) == family)
            carries = Carries::Unsure;
    }
    return carries;
}

// The first style whose language starts with "en" wins, "en-US" included; otherwise the first
// style does. FC_STYLE and FC_STYLELANG run in parallel, so one k serves both. The scan ends at
// the first empty style.
QString StyleName(const FcPattern *pattern)
{
    for (int k = 0;; ++k) {
        const QString style = String(pattern, FC_STYLE, k);
        if (style.isEmpty())
            break;
        if (String(pattern, FC_STYLELANG, k).startsWith(QLatin1String("en"), Qt::CaseInsensitive))
            return style;
    }
    return String(pattern, FC_STYLE, 0);
}

// The reader picks the nearest face, lightest upright first among equals.
std::tuple<int, int, int, int> Rank(const FcPattern *face, bool bold, bool italic)
{
    // Any slant but roman counts as italic, oblique included.
    const bool faceItalic = Int(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    const int weight = Int(face, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int width = Int(face, FC_WIDTH, FC_WIDTH_NORMAL);
    // Slant outweighs weight, and weight outweighs width. With bold upright asked for, a regular
    // upright face (80 against 200) of width 75 scores 120 * 100 + 25 = 12025, while a bold italic
    // of normal width scores 100000 and loses.
    const int distance = (faceItalic != italic ? 100000 : 0)
        + std::abs(weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) * 100
        + std::abs(width - FC_WIDTH_NORMAL);
    // Tuples compare from left to right, so the later members matter only between faces at the
    // same distance.
    return {distance, faceItalic ? 1 : 0, weight, width};
}

int CharacterCount(const FcPattern *face)
{
    FcCharSet *charset = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return 0;
    return int(FcCharSetCount(charset));
}

// Style, face index, format and character count must match exactly. Languages are checked one way:
// each one listed must be in the face's set, but one left out of the list is not noticed here.
bool Describes(const Tovi::FontFacts &facts, const FcPattern *face)
{
    if (facts.Style != StyleName(face) || facts.FaceIndex != (Int(face, FC_INDEX, 0) & 0xFFFF)
        || facts.Format != String(face, FC_FONTFORMAT, 0)
        || facts.CharacterCount != CharacterCount(face))
        return false;
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(face, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return facts.Languages.isEmpty();
    for (const QString &code : facts.Languages) {
        const QByteArray bytes = code.toUtf8();
        // Only FcLangEqual passes; a code that matches the set in language but not in territory is
        // refused.
        if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>(bytes.constData()))
            != FcLangEqual)
            return false;
    }
    return true;
}

// Works out the expected facts from the patterns alone, then compares them with the reader's. It
// relies on config holding no file but the one at path, since FilePath and FacesInFile are judged
// against the whole font set.
void checkFacts(const Fuzz::FontConfig &config, const QString &path, const QString &family,
                bool bold, bool italic)
{
    std::vector<const FcPattern *> faces;
    for (int k = 0; k < config.fonts().nfont; ++k) {
        switch (carriesFamily(config.fonts().fonts[k], family)) {
        case Carries::Yes:
            faces.push_back(config.fonts().fonts[k]);
            break;
        // One unsure face drops the whole check, because it may or may not belong among the
        // candidates and could change the nearest face or the style list.
        case Carries::Unsure:
            return;
        case Carries::No:
            break;
        }
    }
    const std::optional<Tovi::FontFacts> facts = Tovi::createFontFacts()->getFontFacts(family, bold,
                                                                                       italic);
    if (faces.empty() || family.isEmpty()) {
        FUZZ_CHECK(!facts);
        return;
    }
    FUZZ_CHECK(facts);
    FUZZ_CHECK(facts->Family == family);
    FUZZ_CHECK(facts->FilePath == path);

    // One of the nearest faces (equals may come in any order).
    auto best = Rank(faces.front(), bold, italic);
    for (const FcPattern *face : faces)
        best = std::min(best, Rank(face, bold, italic));
    // Faces can tie on the full rank and still differ in other facts, so it is enough that one of
    // the tied faces fits.
    bool described = false;
    for (const FcPattern *face : faces)
        described = described || (Rank(face, bold, italic) == best && Describes(*facts, face));
    FUZZ_CHECK(described);

    QSet<QString> styles;
    for (const FcPattern *face : faces) {
        if (const QString style = StyleName(face); !style.isEmpty())
            styles.insert(style);
    }
    FUZZ_CHECK(QSet<QString>(facts->FamilyStyles.begin(), facts->FamilyStyles.end()) == styles);
    // The set comparison above hides repeats; equal sizes rule them out. A list of "Bold" twice
    // would pass as a set of one but fail here with 2 against 1.
    FUZZ_CHECK(facts->FamilyStyles.size() == styles.size());
    for (qsizetype k = 1; k < facts->Languages.size(); ++k)
        FUZZ_CHECK(facts->Languages.at(k - 1) < facts->Languages.at(k));

    // The low 16 bits number the face and the high bits a named instance, so indices 0, 0x10000
    // and 0x20000 count as one face.
    QSet<int> indices;
    for (int k = 0; k < config.fonts().nfont; ++k)
        indices.insert(Int(config.fonts().fonts[k], FC_INDEX, 0) & 0xFFFF);
    FUZZ_CHECK(facts->FacesInFile == std::max<int>(1, int(indices.size())));
    FUZZ_CHECK(facts->FaceIndex >= 0 && facts->FaceIndex <= 0xFFFF);
}

bool IsTag(const QString &tag)
{
    if (tag.size() != 4)
        return false;
    return std::all_of(tag.begin(), tag.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

// Empty text passes, so a field the font leaves out needs no special case.
bool showable(const QString &text)
{
    if (text.size() > 4096 || text != text.trimmed())
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Strict order between neighbours proves both sorting and the absence of repeats. Lists of none or
// one pass.
bool sortedOnce(const QStringList &list)
{
    for (qsizetype k = 1; k < list.size(); ++k) {
        if (!(list.at(k - 1) < list.at(k)))
            return false;
    }
    return true;
}

// bytes must be what the file at path holds, since the reader opens the path while the reference
// reads the memory.
void checkTables(const QByteArray &bytes, const QString &path, int index)
{
    const Fuzz::SfntBytes file(bytes);
    const std::optional<Tovi::FaceTables> tables = Tovi::readFaceTables(path, index);
    FUZZ_CHECK(tables.has_value() == Fuzz::faceDirectory(file, index).has_value());
    if (!tables)
        return;
    for (const QString *text :
         {&tables->Copyright, &tables->Version, &tables->Trademark, &tables->Manufacturer,
          &tables->Designer, &tables->VendorUrl, &tables->DesignerUrl, &tables->Licence,
          &tables->LicenceUrl, &tables->VendorId})
        FUZZ_CHECK(showable(*text));

    const auto head = Fuzz::faceTable(file, index, 0x68656164);
    // The length is tested before the magic number at offset 12 is read, so the order of these
    // conditions matters.
    const bool headRead = head && head->second >= 54 && head->second <= 32 * 1024 * 1024
        && file.u32(head->first + 12) == 0x5F0F3CF5;
    const int upem = headRead ? int(file.u16(head->first + 18)) : 0;
    // An unread head leaves upem at 0, which fails the lower bound like any value outside 16 to
    // 16384: 1000 is expected back as 1000, 8 as nothing.
    FUZZ_CHECK(tables->UnitsPerEm
               == (upem >= 16 && upem <= 16384 ? std::optional<int>(upem) : std::nullopt));
    const auto os2 = Fuzz::faceTable(file, index, 0x4F532F32);
    const bool os2Read = os2 && os2->second >= 78 && os2->second <= 32 * 1024 * 1024;
    // The flags are compared raw. Zero is a real value here, distinct from no value when OS/2 is
    // missing, too short or too long.
    FUZZ_CHECK(tables->EmbeddingFlags
               == (os2Read ? std::optional<int>(int(file.u16(os2->first + 8))) : std::nullopt));

    FUZZ_CHECK(tables->Variable == !tables->Axes.isEmpty());
    FUZZ_CHECK(tables->Variable || tables->namedInstances.isEmpty());
    FUZZ_CHECK(tables->namedInstances.size() <= 1000);
    for (const Tovi::FaceAxis &axis : tables->Axes) {
        FUZZ_CHECK(IsTag(axis.Tag));
        FUZZ_CHECK(showable(axis.Name));
        FUZZ_CHECK(axis.Minimum <= axis.Default && axis.Default <= axis.Maximum);
    }
    for (const QString &name : tables->namedInstances)
        FUZZ_CHECK(!name.isEmpty() && showable(name));
    FUZZ_CHECK(QSet<QString>(tables->namedInstances.begin(), tables->namedInstances.end()).size()
               == tables->namedInstances.size());

    QStringList tags;
    for (const Tovi::FaceScript &script : tables->Scripts) {
        FUZZ_CHECK(IsTag(script.Tag));
        tags << script.Tag;
        FUZZ_CHECK(sortedOnce(script.Languages) && sortedOnce(script.Features));
        // Language tags may be shorter than four characters because their padding is gone, unlike
        // script and feature tags, which keep all four.
        for (const QString &language : script.Languages)
            FUZZ_CHECK(!language.isEmpty() && language.size() <= 4
                       && language == language.trimmed());
        for (const QString &feature : script.Features)
            FUZZ_CHECK(IsTag(feature));
    }
    // DFLT must come first whatever the order of the others, so it is taken out before the sort
    // check. A successful removal also means Scripts is not empty, which front() needs.
    if (tags.removeAll(QStringLiteral("DFLT")))
        FUZZ_CHECK(tables->Scripts.front().Tag == QLatin1String("DFLT"));
    FUZZ_CHECK(sortedOnce(tags));
    const QStringList known {QStringLiteral("COLRv0"), QStringLiteral("COLRv1"),
                             QStringLiteral("CPAL"),   QStringLiteral("CBDT"),
                             QStringLiteral("sbix"),   QStringLiteral("SVG")};
    for (const QString &format : tables->colorFormats)
        FUZZ_CHECK(known.contains(format));
}

} // namespace

// The first byte gives the style asked for, bit 0 for bold and bit 1 for italic; the remaining
// bytes are the font file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fuzz::MemoryFile file;
    Fuzz::Input input(data, size);
    const std::uint8_t style = input.byte();
    const QByteArray bytes = input.rest();
    // The file must be written before addFile, which has fontconfig scan what is there; the static
    // file still holds the previous run's bytes until then.
    file.write(bytes);
    Fuzz::FontConfig config;
    config.addFile(file.path());

    // Whatever fontconfig makes of the file, the tables reader reads it.
    for (int index : {0, 1, 2, 0x10000})
        checkTables(bytes, file.path(), index);

    // Sixteen faces and four family names each bound the work of a run, as every checkFacts call
    // walks the whole font set again.
    const int faces = std::min(config.fonts().nfont, 16);
    for (int k = 0; k < faces; ++k) {
        const FcPattern *face = config.fonts().fonts[k];
        FUZZ_CHECK(String(face, FC_FILE, 0) == file.path());
        // What the facts panel counts, with the index as fontconfig gives it.
        const int index = Int(face, FC_INDEX, 0);
        FUZZ_CHECK(Tovi::readGlyphCount(file.path(), index) == Fuzz::sfntGlyphCount(bytes, index));
        for (int n = 0; n < 4; ++n) {
            const QString family = String(face, FC_FAMILY, n);
            if (family.isEmpty())
                break;
            checkFacts(config, file.path(), family, style & 1, style & 2);
            // Another case is another family to the catalogue.
            checkFacts(config, file.path(), family.toUpper(), style & 1, style & 2);
        }
    }
    // The empty family must give no facts. This also runs when fontconfig found no face and the
    // loop above did nothing.
    checkFacts(config, file.path(), QString(), false, false);
    return 0;
}
