/*
 * Finds the characters of a text that a font's own face cannot draw, and words the result for a
 * marker and a tooltip. Missing takes the distinct characters from DistinctOf, asks the face from
 * FaceOf about each and remembers the answers per face, so repeated checks of the same text and
 * font are mostly lookups. SampleFont builds the matching font for drawing, with the family passed
 * through the resolver. The resolver, the last text and the face table are shared without locks,
 * so calls must stay on one thread.
 */
#include "Tovi.GlyphCoverage.h"

#include "Tovi.Lang.h"
#include "Tovi.TextSettings.h"

#include <QSet>
#include <QWidget>

namespace Tovi {

namespace {

// A static inside the function is built on first use, so a resolver can be set at any point of
// start-up.
std::function<QString(const QString &)> &Resolver()
{
    static std::function<QString(const QString &)> resolver;
    return resolver;
}

} // namespace

QString SampleFamily(const QString &iFamily)
{
    const auto &resolver = Resolver();
    return resolver && !iFamily.isEmpty() ? resolver(iFamily) : iFamily;
}

void SetSampleFamilyResolver(std::function<QString(const QString &)> iResolver)
{
    Resolver() = std::move(iResolver);
}

QFont SampleFont(const TTextSettings &iSettings)
{
    QFont font = iSettings.Font();
    if (!iSettings.Family.isEmpty())
        font.setFamilies({SampleFamily(iSettings.Family)});
    // Without merging Qt borrows no glyphs from other fonts, so a character the family lacks stays
    // visibly missing.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

TGlyphCoverage &TGlyphCoverage::Instance()
{
    static TGlyphCoverage coverage;
    return coverage;
}

bool TGlyphCoverage::IsCounted(char32_t iCode)
{
    // Spaces, controls and format characters draw nothing visible, so a font without them is not
    // reported.
    if (QChar::isSpace(iCode))
        return false;
    switch (QChar::category(iCode)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
        return false;
    default:
        break;
    }
    // Variation selectors pick a form of the character before them; they
    // are never drawn on their own.
    if ((iCode >= 0xFE00 && iCode <= 0xFE0F) || (iCode >= 0xE0100 && iCode <= 0xE01EF))
        return false;
    return true;
}

// Keeps the order of first appearance. The list returned is the cached one and changes with the
// next different text.
const QList<char32_t> &TGlyphCoverage::DistinctOf(const QString &iText)
{
    // FHasLast tells a remembered empty text from no text at all.
    if (FHasLast && iText == FLastText)
        return FLastDistinct;
    FLastText = iText;
    FHasLast = true;
    FLastDistinct.clear();
    QSet<char32_t> seen;
    const qsizetype n = iText.size();
    const QChar *units = iText.constData();
    for (qsizetype k = 0; k < n; ++k) {
        char32_t code = units[k].unicode();
        // A pair is one character; a lone half is counted as itself.
        if (QChar::isHighSurrogate(code) && k + 1 < n && units[k + 1].isLowSurrogate()) {
            // D83D followed by DE00 becomes the single code 1F600, and the extra step keeps the
            // low half from being counted again.
            code = QChar::surrogateToUcs4(units[k], units[k + 1]);
            ++k;
        }
        if (!IsCounted(code))
            continue;
        if (!seen.contains(code)) {
            seen.insert(code);
            FLastDistinct.append(code);
        }
    }
    return FLastDistinct;
}

TGlyphCoverage::TFace &TGlyphCoverage::FaceOf(const QFont &iFont)
{
    // The face drawn depends on family and style, not on the size.
    const QString key = iFont.families().join(QLatin1Char(',')) + QLatin1Char('|')
                        + QString::number(iFont.weight()) + QLatin1Char('|')
                        + QString::number(int(iFont.style())) + QLatin1Char('|')
                        + QString::number(iFont.stretch());
    auto found = FFaces.find(key);
    if (found == FFaces.end()) {
        QFont font = iFont;
        font.setStyleStrategy(QFont::NoFontMerging);
        found = FFaces.insert(key, TFace{QRawFont::fromFont(font), {}});
    }
    return *found;
}

TMissingGlyphs TGlyphCoverage::Missing(const QFont &iFont, const QString &iText)
{
    TMissingGlyphs result;
    if (iText.isEmpty())
        return result;
    // Copied: looking up the face may not disturb the list, but keep the
    // two lookups independent.
    const QList<char32_t> distinct = DistinctOf(iText);
    TFace &face = FaceOf(iFont);
    for (const char32_t code : distinct) {
        auto known = face.Known.constFind(code);
        bool has;
        if (known != face.Known.constEnd()) {
            has = *known;
        } else {
            // A face that could not be loaded supports nothing, so every counted character is then
            // missing.
            has = face.Raw.isValid() && face.Raw.supportsCharacter(uint(code));
            face.Known.insert(code, has);
        }
        if (has)
            continue;
        // Count goes on past kShown while First stops there; ToolTip reads the difference as "more
        // follow".
        ++result.Count;
        if (result.First.size() < TMissingGlyphs::kShown)
            result.First.append(code);
    }
    return result;
}

namespace {

const TLang *LangOf(const QWidget *iContext)
{
    // The table lives in the main window; other windows are its children.
    for (const QWidget *w = iContext; w; w = w->parentWidget()) {
        if (auto *lang = w->findChild<TLang *>(QString(), Qt::FindDirectChildrenOnly))
            return lang;
    }
    return nullptr;
}

} // namespace

QString TGlyphCoverage::MarkerText(int iCount, const QWidget *iContext)
{
    if (iCount <= 0)
        return {};
    QString pattern = QStringLiteral("%1 missing");
    // Translated before the number goes in, so one table key serves every count.
    if (const TLang *lang = LangOf(iContext))
        pattern = lang->Translate(pattern);
    return pattern.arg(iCount);
}

QString TGlyphCoverage::ToolTip(const TMissingGlyphs &iMissing)
{
    QStringList lines;
    for (const char32_t code : iMissing.First) {
        // A lone surrogate is no character to show, so its line has the code alone.
        const QString shown = (code >= 0xD800 && code <= 0xDFFF)
                                  ? QString()
                                  : QString::fromUcs4(&code, 1) + QLatin1Char(' ');
        // "é" gives "é U+00E9": toUpper applies to the code part only, not to the character.
        lines << shown + QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (iMissing.Count > iMissing.First.size())
        lines << QStringLiteral(u"…");
    return lines.join(QLatin1Char('\n'));
}

} // namespace Tovi
