#pragma once

#include "DrawnFace.h"
#include "FamilyResolver.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRgb>
#include <QString>

class QWidget;

namespace Tovi {

struct TTextSettings;

// The font a sample is drawn in: the family and style alone, so a
// character the font lacks shows as its own missing-glyph shape instead
// of another font's glyph. The family is resolved by resolver, or taken
// as it is without one.
QFont SampleFont(const TTextSettings &settings, FamilyResolver *resolver);
// The same font with the face it draws: when the settings choose a weight
// or width, the family's nearest face at its own width, and what Qt makes
// up on top of it.
DrawnFace sampleFace(const TTextSettings &settings, FamilyResolver *resolver);
// The family as resolver names it; the family itself without one.
QString sampleFamily(const QString &family, FamilyResolver *resolver);

// What a face lacks of a text: distinct code points, in order of first
// appearance, white space and invisible characters left out.
struct MissingGlyphs
{
    int Count = 0;
    QList<char32_t> First; // at most kShown of them
    // The face's own missing-glyph shape has no ink (the URW fonts' empty
    // .notdef), so what it lacks is not seen at all; asked only when
    // something is missing.
    bool Inkless = false;

    static constexpr int kShown = 10;

    bool operator==(const MissingGlyphs &) const = default;
};

// Counts what a font's own face lacks of a text. Faces and their answers
// are kept per family and style, so the same question costs a hash lookup
// per distinct character.
class GlyphCoverage
{
public:
    static GlyphCoverage &Instance();

    MissingGlyphs Missing(const QFont &font, const QString &text);
    // Drops every face and answer kept: the faces changed under them.
    void Forget();

    // The marker's text for a count, in the language of context's window
    // ("3 missing"); empty for 0.
    static QString markerText(int count, const QWidget *context);
    // The marker's text in that language with "%1" for the count.
    static QString markerFormat(const QWidget *context);
    // One line per missing character, "あ U+3042", then "…" when more.
    static QString ToolTip(const MissingGlyphs &missing);

    // Characters counted at all: not white space, not control or format
    // characters, not variation selectors.
    static bool isCounted(char32_t code);

    // The colour of the missing-glyph marks: the count and the boxes drawn
    // where a face's missing glyph has no ink.
    static constexpr QRgb MarkerColor = 0xFFFFB347u;
    // Whether a face's glyph 0 draws nothing: no outline and no bitmap.
    static bool isInkless(const QRawFont &raw);

private:
    struct Face
    {
        QRawFont Raw;
        QHash<char32_t, bool> Known;
        // -1 until asked.
        int Inkless = -1;
    };

    Face &faceOf(const QFont &font);
    const QList<char32_t> &distinctOf(const QString &text);

    QHash<QString, Face> m_faces;
    // The last text asked about and its distinct counted characters: all
    // rows ask about the same sample in a row.
    QString m_lastText;
    QList<char32_t> m_lastDistinct;
    bool m_hasLast = false;
};

} // namespace Tovi
