/*
 * Paints SVG pictures with Qt's SVG renderer, either straight onto a caller's painter or, through
 * that same function, onto a fresh transparent image.
 */
#include "SvgPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace Tovi {

void renderSvg(QPainter *painter, const QString &resource, const QRectF &target,
               Qt::AspectRatioMode mode)
{
    // A missing file would cost a warning on stderr.
    if (!painter || resource.isEmpty() || !QFile::exists(resource))
        return;
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return;
    renderer.setAspectRatioMode(mode);
    renderer.render(painter, target);
}

QImage svgImage(const QString &resource, const QSize &pixels, qreal ratio, Qt::AspectRatioMode mode)
{
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The painter counts in device-independent units once the image has its ratio: 48 pixels at
    // ratio 2 make a target 24 wide, which fills the image.
    renderSvg(&painter, resource, QRectF(QPointF(0, 0), QSizeF(pixels) / ratio), mode);
    return image;
}

} // namespace Tovi
