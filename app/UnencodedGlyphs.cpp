/*
 * Collects the glyph indexes the characters reach through the face and returns the rest with their
 * post names. An invalid face, or one without glyphs, gives an empty list.
 */
#include "UnencodedGlyphs.h"

#include "PostNames.h"

#include <QRawFont>

namespace Glyphmere {

std::vector<GlyphMapModel::Glyph> UnencodedGlyphs(const QRawFont &face,
                                                  const std::vector<char32_t> &characters)
{
    const int count = face.isValid() ? Tovi::maxpGlyphCount(face.fontTable("maxp")) : 0;
    if (count <= 0)
        return {};
    std::vector<bool> mapped(size_t(count), false);
    QString text;
    text.reserve(qsizetype(characters.size()) * 2);
    for (const char32_t code : characters)
        text.append(QString::fromUcs4(&code, 1));
    // Goes in as the room in indexes and comes back as the number written. A UTF-16 unit yields at
    // most one glyph, so text.size() entries suffice, surrogate pairs included.
    int glyphs = int(text.size());
    QList<quint32> indexes(text.size());
    if (face.glyphIndexesForChars(text.constData(), int(text.size()), indexes.data(), &glyphs)) {
        for (int k = 0; k < glyphs; ++k)
            if (indexes[k] < quint32(count))
                mapped[indexes[k]] = true;
    }
    const std::vector<QString> names = Tovi::postGlyphNames(face.fontTable("post"), count);
    std::vector<GlyphMapModel::Glyph> unencoded;
    // Glyph 0 is what every missing character shows; it is no find.
    for (int glyph = 1; glyph < count; ++glyph)
        if (!mapped[size_t(glyph)])
            unencoded.push_back({quint32(glyph), names[size_t(glyph)]});
    return unencoded;
}

} // namespace Glyphmere
