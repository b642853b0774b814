/*
 * Turns a left-button drag into a new fixed width for the control: a press records the start, each
 * move recomputes the width from it, and the release ends the drag.
 */
#include "Tovi.Splitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace Tovi {

TSplitter::TSplitter(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF1C1C1C));
}

void TSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !FControl) {
        QWidget::mousePressEvent(event);
        return;
    }
    FDragging = true;
    // Screen coordinates, because the grip can shift as the control grows and local ones would
    // shift with it.
    FPressX = qRound(event->globalPosition().x());
    FPressWidth = FControl->width();
}

void TSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!FDragging || !FControl)
        return;
    int width = FPressWidth + qRound(event->globalPosition().x()) - FPressX;
    // Leave the other side at least as much room as this one gets at least.
    if (QWidget *parent = parentWidget())
        width = std::min(width, parent->width() - this->width() - std::max(FMinSize, 0));
    // Applied last, so the minimum wins when the parent is too narrow for both sides.
    width = std::max(width, FMinSize);
    FControl->setFixedWidth(width);
}

void TSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FDragging = false;
}

} // namespace Tovi
