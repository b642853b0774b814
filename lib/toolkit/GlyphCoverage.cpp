/*
 * Finds which characters of a text a font's own face has no glyph for, and words the result for a
 * marker and its tool tip. Missing() reduces the text to distinct counted characters and answers
 * each from a table kept per face, asking the raw font only the first time. The sample functions
 * build the font with merging off, so another font's glyphs cannot hide a gap. The tables live in
 * one shared instance and stay until Forget() is called, which a change of the installed faces
 * therefore requires.
 */
#include "GlyphCoverage.h"

#include "DrawnFace.h"
#include "Lang.h"
#include "TextSettings.h"

#include <QImage>
#include <QPainterPath>
#include <QSet>
#include <QWidget>

namespace Tovi {

QString sampleFamily(const QString &family, FamilyResolver *resolver)
{
    return resolver && !family.isEmpty() ? resolver->qtFamily(family) : family;
}

DrawnFace sampleFace(const TTextSettings &settings, FamilyResolver *resolver)
{
    QFont font = settings.Font();
    if (!settings.Family.isEmpty())
        font.setFamilies({sampleFamily(settings.Family, resolver)});
    font.setStyleStrategy(QFont::NoFontMerging);
    // Without a family Qt's default face is drawn and nothing is told.
    if (settings.Family.isEmpty() || (settings.Weight <= 0 && settings.Stretch <= 0)) {
        // The defaults stand here: no style name, nothing synthetic and the width counted as
        // asked, with no font engine consulted.
        DrawnFace asked;
        asked.Font = font;
        return asked;
    }
    return drawnFace(font);
}

QFont SampleFont(const TTextSettings &settings, FamilyResolver *resolver)
{
    return sampleFace(settings, resolver).Font;
}

GlyphCoverage &GlyphCoverage::Instance()
{
    static GlyphCoverage coverage;
    return coverage;
}

bool GlyphCoverage::isCounted(char32_t code)
{
    if (QChar::isSpace(code))
        return false;
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
        return false;
    default:
        break;
    }
    // Variation selectors pick a form of the character before them; they
    // are never drawn on their own.
    if ((code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF))
        return false;
    return true;
}

bool GlyphCoverage::isInkless(const QRawFont &raw)
{
    // An invalid font is not reported as inkless, although Missing() counts every character as
    // lacking in it.
    if (!raw.isValid())
        return false;
    if (!raw.pathForGlyph(0).isEmpty())
        return false;
    // A bitmap face has no outlines but may still draw its box.
    const QImage bitmap = raw.alphaMapForGlyph(0, QRawFont::PixelAntialiasing);
    // An 8-bit map holds one coverage byte per pixel and is read directly; other depths go through
    // pixel(), where alpha is masked off because only the colour channels count as ink. A null
    // image has no rows and so no ink.
    const bool bytes = bitmap.depth() == 8;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar *line = bitmap.constScanLine(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bytes ? line[x] != 0 : (bitmap.pixel(x, y) & 0x00FFFFFFu) != 0)
                return false;
        }
    }
    return true;
}

const QList<char32_t> &GlyphCoverage::distinctOf(const QString &text)
{
    if (m_hasLast && text == m_lastText)
        return m_lastDistinct;
    m_lastText = text;
    m_hasLast = true;
    m_lastDistinct.clear();
    // The set answers whether a character was met before; the list keeps the order of first
    // appearance.
    QSet<char32_t> seen;
    const qsizetype n = text.size();
    const QChar *units = text.constData();
    for (qsizetype k = 0; k < n; ++k) {
        char32_t code = units[k].unicode();
        // A pair is one character; a lone half is counted as itself.
        if (QChar::isHighSurrogate(code) && k + 1 < n && units[k + 1].isLowSurrogate()) {
            // The units D83D DE00 become the single code U+1F600, and the extra step of k keeps
            // the low half from being counted again.
            code = QChar::surrogateToUcs4(units[k], units[k + 1]);
            ++k;
        }
        if (!isCounted(code))
            continue;
        if (!seen.contains(code)) {
            seen.insert(code);
            m_lastDistinct.append(code);
        }
    }
    return m_lastDistinct;
}

GlyphCoverage::Face &GlyphCoverage::faceOf(const QFont &font)
{
    // The face drawn depends on family and style, not on the size.
    const QString key = font.families().join(QLatin1Char(',')) + QLatin1Char('|')
        + QString::number(font.weight()) + QLatin1Char('|') + QString::number(int(font.style()))
        + QLatin1Char('|') + QString::number(font.stretch()) + QLatin1Char('|') + font.styleName();
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        QFont alone = font;
        alone.setStyleStrategy(QFont::NoFontMerging);
        found = m_faces.insert(key, Face {QRawFont::fromFont(alone), {}});
    }
    return *found;
}

// The last text and its distinct characters may stay, as they depend on the text alone and not on
// a face.
void GlyphCoverage::Forget() { m_faces.clear(); }

MissingGlyphs GlyphCoverage::Missing(const QFont &font, const QString &text)
{
    MissingGlyphs result;
    if (text.isEmpty())
        return result;
    // Copied: looking up the face may not disturb the list, but keep the
    // two lookups independent.
    const QList<char32_t> distinct = distinctOf(text);
    // The reference holds through the loop because nothing is added to m_faces there; only the
    // face's own table grows.
    Face &face = faceOf(font);
    for (const char32_t code : distinct) {
        auto known = face.Known.constFind(code);
        bool has;
        if (known != face.Known.constEnd()) {
            has = *known;
        } else {
            has = face.Raw.isValid() && face.Raw.supportsCharacter(uint(code));
            face.Known.insert(code, has);
        }
        if (has)
            continue;
        // Count goes on after the list is full: 12 missing characters give Count 12 and 10 entries
        // in First.
        ++result.Count;
        if (result.First.size() < MissingGlyphs::kShown)
            result.First.append(code);
    }
    if (result.Count > 0) {
        // Asked once per face and then remembered, since it may mean rendering the glyph and
        // scanning its pixels.
        if (face.Inkless < 0)
            face.Inkless = isInkless(face.Raw) ? 1 : 0;
        result.Inkless = face.Inkless == 1;
    }
    return result;
}

namespace {

const Lang *langOf(const QWidget *context)
{
    // The table lives in the main window; other windows are its children.
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *lang = w->findChild<Lang *>(QString(), Qt::FindDirectChildrenOnly))
            return lang;
    }
    return nullptr;
}

} // namespace

QString GlyphCoverage::markerText(int count, const QWidget *context)
{
    if (count <= 0)
        return {};
    return markerFormat(context).arg(count);
}

QString GlyphCoverage::markerFormat(const QWidget *context)
{
    // The English text is both the key for the translation and the fallback when no table is
    // found.
    QString pattern = QStringLiteral("%1 missing");
    if (const Lang *lang = langOf(context))
        pattern = lang->Translate(pattern);
    return pattern;
}

QString GlyphCoverage::ToolTip(const MissingGlyphs &missing)
{
    QStringList lines;
    for (const char32_t code : missing.First) {
        // Half of a surrogate pair is no character on its own, so its line shows the code alone.
        const QString shown = (code >= 0xD800 && code <= 0xDFFF)
            ? QString()
            : QString::fromUcs4(&code, 1) + QLatin1Char(' ');
        // Four digits are the minimum, not a limit: 0xE9 gives U+00E9 and 0x1F600 gives U+1F600.
        lines << shown + QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (missing.Count > missing.First.size())
        lines << QStringLiteral(u"…");
    return lines.join(QLatin1Char('\n'));
}

} // namespace Tovi
