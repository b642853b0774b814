#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace Tovi {

// Draws an SVG picture (a resource such as ":/glyphmere/icons/clear.svg")
// into target; nothing when it cannot be read.
void renderSvg(QPainter *painter, const QString &resource, const QRectF &target,
               Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);

// The picture on a transparent image of the given device pixels, at a device
// pixel ratio, ready to be drawn or cached; fully transparent when it cannot
// be read.
QImage svgImage(const QString &resource, const QSize &pixels, qreal ratio,
                Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);

} // namespace Tovi
