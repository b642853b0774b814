/*
 * A widget that shows an SVG resource and can act as a button. Painting renders the picture into a
 * cached image and reuses it until the resource, size or pixel ratio changes. Mouse and key
 * handlers both end in clicked(), but the mouse reaches them only after setHitTest(true).
 */
#include "Image.h"

#include "SvgPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Tovi {

Image::Image(const QString &resource, QWidget *parent)
    : QWidget(parent)
    , m_resource(resource)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Image::SetResource(const QString &resource)
{
    if (resource == m_resource)
        return;
    m_resource = resource;
    // Without this the next paint would find the size and ratio unchanged and keep drawing the old
    // picture.
    m_image = QImage();
    update();
}

void Image::SetOpacity(qreal opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    // qFuzzyCompare is relative and fails near 0, so both sides are shifted by 1.
    if (qFuzzyCompare(opacity + 1, m_opacity + 1))
        return;
    m_opacity = opacity;
    update();
}

void Image::setHitTest(bool hitTest)
{
    m_hitTest = hitTest;
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0 || m_resource.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // The cache is in device pixels: 20 by 10 at ratio 1.5 is rendered as 30 by 15.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_image.size() != pixels || !qFuzzyCompare(m_image.devicePixelRatio(), ratio)) {
        // One layer, so the opacity fades the picture rather than each shape.
        m_image = svgImage(m_resource, pixels, ratio, Qt::KeepAspectRatio);
    }
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawImage(QPointF(0, 0), m_image);
    if (hasFocus()) {
        painter.setOpacity(1);
        painter.setPen(QColor(0xFF65C8E0u));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Image::keyPressEvent(QKeyEvent *event)
{
    // A picture that takes the focus clicks by Space or Enter.
    const int key = event->key();
    if (m_hitTest && !event->modifiers()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Image::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs press and release of the left button, with the release still inside the
    // widget.
    const bool wasClicked = FPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    FPressed = false;
    event->accept();
    if (wasClicked)
        Q_EMIT clicked();
}

} // namespace Tovi
