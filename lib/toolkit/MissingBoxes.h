#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRgb>

class QPainter;
class QTextLine;

namespace Tovi {

// Where a laid-out line shows glyph 0, the face's missing-glyph shape: one
// box per such glyph, across its advance and as high as the face's capitals,
// with the line drawn at origin. For faces whose glyph 0 has no ink, so a
// missing character is seen where it stands; the text itself is untouched.
QList<QRectF> missingGlyphBoxes(const QTextLine &line, const QPointF &origin);

// Thin outlines of the boxes, in color.
void drawMissingGlyphBoxes(QPainter *painter, const QList<QRectF> &boxes, QRgb color);

} // namespace Tovi
