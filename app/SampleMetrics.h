#pragma once

#include "TextSettings.h"

#include <QFont>
#include <QRectF>
#include <QRgb>
#include <QString>

class QPainter;
class QWidget;

namespace Glyphmere {

// What the shared size sets in every row: the em (the size is the font's
// pixel size), or the x-height or the cap height (each row's font is
// scaled until its own x-height or cap height is that many pixels).
enum class SizeBasis { Em = 0, XHeight = 1, CapHeight = 2 };

// The rows' shared choices about sizing and the metric lines.
struct SampleMetrics
{
    SizeBasis Basis = SizeBasis::Em;
    bool Lines = false;
    // What the lines must stand out against.
    QRgb BackColor = 0xFFFFFFFFu;

    bool operator==(const SampleMetrics &) const = default;
};

// The pixel size the row draws at for the shared size, given the row's
// face (family and styles of settings; its Size is ignored). At the em
// basis that is size itself. A face that gives no usable x-height or cap
// height is drawn at size.
float effectiveSampleSize(const Tovi::TTextSettings &settings, float size, SizeBasis basis);

// The size the shared row height is reckoned from: at the x-height and cap
// height bases a typical face's em.
float rowHeightSize(float size, SizeBasis basis);

// What a row's sample says of its size when it is not the shared one, in
// the interface language of widget's window; empty at the em basis.
QString effectiveSizeToolTip(const QWidget *widget, float size, float drawnSize, SizeBasis basis);

// Where a line of text in font, drawn in area centred vertically as the
// rows draw it, has its metrics (logical y, downwards).
struct MetricLinePositions
{
    qreal Ascender = 0;
    qreal CapHeight = 0;
    qreal XHeight = 0;
    qreal Baseline = 0;
    qreal Descender = 0;
};
MetricLinePositions metricLinePositions(const QFont &font, const QRectF &area);

// A colour for the lines that stays visible on back and does not pass for
// the text's own colour.
QRgb metricLineColor(QRgb back, QRgb text);

// Draws the five lines across area, one pixel thick, each just outside the
// ink it bounds (above a top, below the baseline and the descender).
void paintMetricLines(QPainter &painter, const QFont &font, const QRectF &area, QRgb back,
                      QRgb text);

} // namespace Glyphmere
