// Any bytes as a font file, through fontconfig's reading of it, the facts
// reader and the glyph count the facts panel asks for: each family found
// has facts that agree with the patterns fontconfig made, and the glyph
// count of every face agrees with a plain reading of the bytes.

#include "FuzzFontconfig.h"
#include "FuzzSupport.h"
#include "SfntReference.h"

#include "Tovi.FontList.Facts.h"
#include "Tovi.FontList.GlyphCount.h"

#include <QSet>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

QString String(const FcPattern *pattern, const char *object, int k)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, k, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

int Int(const FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// Whether the face carries family exactly among its names. A malformed
// name reads as family once converted but lists under other bytes, which
// fontconfig compares its own way: such a family is left unjudged.
enum class Carries { No, Yes, Unsure };
Carries CarriesFamily(const FcPattern *pattern, const QString &family)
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
        if (QString::fromUtf8(name) == family)
            carries = Carries::Unsure;
    }
    return carries;
}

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
    const bool faceItalic = Int(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    const int weight = Int(face, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int width = Int(face, FC_WIDTH, FC_WIDTH_NORMAL);
    const int distance = (faceItalic != italic ? 100000 : 0)
        + std::abs(weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) * 100
        + std::abs(width - FC_WIDTH_NORMAL);
    return {distance, faceItalic ? 1 : 0, weight, width};
}

int CharacterCount(const FcPattern *face)
{
    FcCharSet *charset = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return 0;
    return int(FcCharSetCount(charset));
}

bool Describes(const Tovi::TFontFacts &facts, const FcPattern *face)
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
        if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>(bytes.constData()))
            != FcLangEqual)
            return false;
    }
    return true;
}

void CheckFacts(const Fuzz::FontConfig &config, const QString &path, const QString &family,
                bool bold, bool italic)
{
    std::vector<const FcPattern *> faces;
    for (int k = 0; k < config.fonts().nfont; ++k) {
        switch (CarriesFamily(config.fonts().fonts[k], family)) {
        case Carries::Yes:
            faces.push_back(config.fonts().fonts[k]);
            break;
        case Carries::Unsure:
            return;
        case Carries::No:
            break;
        }
    }
    const std::optional<Tovi::TFontFacts> facts = Tovi::CreateFontFacts()->GetFontFacts(
        family, bold, italic);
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
    FUZZ_CHECK(facts->FamilyStyles.size() == styles.size());
    for (qsizetype k = 1; k < facts->Languages.size(); ++k)
        FUZZ_CHECK(facts->Languages.at(k - 1) < facts->Languages.at(k));

    QSet<int> indices;
    for (int k = 0; k < config.fonts().nfont; ++k)
        indices.insert(Int(config.fonts().fonts[k], FC_INDEX, 0) & 0xFFFF);
    FUZZ_CHECK(facts->FacesInFile == std::max<int>(1, int(indices.size())));
    FUZZ_CHECK(facts->FaceIndex >= 0 && facts->FaceIndex <= 0xFFFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fuzz::MemoryFile file;
    Fuzz::Input input(data, size);
    const std::uint8_t style = input.byte();
    const QByteArray bytes = input.rest();
    file.write(bytes);
    Fuzz::FontConfig config;
    config.addFile(file.path());

    const int faces = std::min(config.fonts().nfont, 16);
    for (int k = 0; k < faces; ++k) {
        const FcPattern *face = config.fonts().fonts[k];
        FUZZ_CHECK(String(face, FC_FILE, 0) == file.path());
        // What the facts panel counts, with the index as fontconfig gives it.
        const int index = Int(face, FC_INDEX, 0);
        FUZZ_CHECK(Tovi::ReadGlyphCount(file.path(), index) == Fuzz::sfntGlyphCount(bytes, index));
        for (int n = 0; n < 4; ++n) {
            const QString family = String(face, FC_FAMILY, n);
            if (family.isEmpty())
                break;
            CheckFacts(config, file.path(), family, style & 1, style & 2);
            // Another case is another family to the catalogue.
            CheckFacts(config, file.path(), family.toUpper(), style & 1, style & 2);
        }
    }
    CheckFacts(config, file.path(), QString(), false, false);
    return 0;
}
