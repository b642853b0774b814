/*
 * Shows an SVG resource as a widget and turns mouse and key input into a click signal. The picture
 * is rendered into FImage when a paint finds that its size or pixel ratio no longer fits, and
 * later paints reuse it. Setters change the state and ask for a repaint, so rendering happens in
 * paintEvent alone.
 */
#include "Tovi.Image.h"

#include "Tovi.SvgPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Tovi {

TImage::TImage(const QString &resource, QWidget *parent)
    : QWidget(parent)
    , FResource(resource)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TImage::SetResource(const QString &resource)
{
    if (resource == FResource)
        return;
    FResource = resource;
    // Dropped by hand, since paintEvent compares size and ratio but not the resource and would go
    // on showing the old picture.
    FImage = QImage();
    update();
}

void TImage::SetOpacity(qreal opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    // The comparison is relative and useless near 0, so both sides are moved up by 1.
    if (qFuzzyCompare(opacity + 1, FOpacity + 1))
        return;
    FOpacity = opacity;
    update();
}

void TImage::SetHitTest(bool hitTest)
{
    FHitTest = hitTest;
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (FOpacity <= 0 || FResource.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // A widget of 100 by 50 at ratio 1.5 needs 150 by 75 pixels.
    if (FImage.size() != pixels || !qFuzzyCompare(FImage.devicePixelRatio(), ratio)) {
        // One layer, so the opacity fades the picture rather than each shape.
        FImage = svgImage(FResource, pixels, ratio, Qt::KeepAspectRatio);
    }
    QPainter painter(this);
    painter.setOpacity(FOpacity);
    painter.drawImage(QPointF(0, 0), FImage);
    if (hasFocus()) {
        painter.setOpacity(1);
        painter.setPen(QColor(0xFF65C8E0u));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TImage::keyPressEvent(QKeyEvent *event)
{
    // A picture that takes the focus clicks by Space or Enter.
    const int key = event->key();
    if (FHitTest && !event->modifiers()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        Q_EMIT Clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = FPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    // Any release ends the press, so one that ends outside cannot count towards a later click.
    FPressed = false;
    event->accept();
    if (clicked)
        Q_EMIT Clicked();
}

} // namespace Tovi
