/*
 * Finds where a laid-out line fell back to glyph 0 and outlines those places. Finding yields plain
 * rectangles and paints nothing, so a caller can keep them from one paint to the next.
 */
#include "MissingBoxes.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLine>

#include <algorithm>

namespace Tovi {

QList<QRectF> missingGlyphBoxes(const QTextLine &line, const QPointF &origin)
{
    QList<QRectF> boxes;
    if (!line.isValid())
        return boxes;
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        // Most runs end here, before any font metrics are fetched.
        if (!glyphs.contains(0u))
            continue;
        const QRawFont raw = run.rawFont();
        const qreal advance = raw.advancesForGlyphIndexes(QList<quint32> {0}).value(0).x();
        const qreal height = raw.capHeight() > 0 ? raw.capHeight() : raw.ascent() * 0.7;
        // An empty glyph with no advance still gets a narrow box.
        const qreal width = std::max(advance * 0.7, height * 0.3);
        // Centres the box in the advance: an advance of 10 and a height of 8 give a width of
        // max(7, 2.4) = 7 and an inset of 1.5.
        const qreal inset = std::max<qreal>(0, (advance - width) / 2);
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k) {
            if (glyphs.at(k) != 0)
                continue;
            const QPointF at = origin + positions.at(k);
            // Glyph positions lie on the baseline, so the box starts its own height above it.
            boxes.append(QRectF(at.x() + inset, at.y() - height, width, height));
        }
    }
    return boxes;
}

void drawMissingGlyphBoxes(QPainter *painter, const QList<QRectF> &boxes, QRgb color)
{
    if (!painter || boxes.isEmpty())
        return;
    painter->save();
    // One device pixel whatever the scale: a mark, not a glyph.
    QPen pen(QColor::fromRgba(color), 0);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF &box : boxes)
        painter->drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

} // namespace Tovi
