#pragma once

#include <QBrush>
#include <QColor>
#include <QRect>

class QPainter;
class QStyleOption;
class QWidget;

namespace Tovi {

// The drawing pieces of the dark style: each paints one kind of element from
// its option and the fade levels the style tracks, and keeps no state.
namespace StylePaint {

// The colour a level 0..1 of the way from one colour to another.
QColor mix(QRgb from, QRgb to, qreal level);

// A 1-wide outline inset pixels inside a rectangle, square or rounded.
void outline(QPainter *painter, const QRect &rect, qreal inset, const QColor &color,
             qreal radius = 0);

// Panel with the dark outline and the light one just inside it.
void drawPanel(QPainter *painter, const QRect &rect, const QBrush &fill);

void drawArrow(QPainter *painter, const QRectF &rect, Qt::ArrowType type, const QColor &color);

// A button face with its three rings; hoverLevel is the hover fade.
void drawFace(QPainter *painter, const QRect &rect, const QStyleOption *option,
              const QWidget *widget, qreal hoverLevel);

// A check box's box and mark, the mark at checkLevel opacity.
void drawCheck(QPainter *painter, const QStyleOption *option, qreal hoverLevel, qreal checkLevel);

// The minus or plus of a spin box button.
void drawSpinSign(QPainter *painter, const QStyleOption *option, bool plus);

// Three rows of dots in the corner the grip resizes from.
void drawSizeGrip(QPainter *painter, const QStyleOption *option);

} // namespace StylePaint

} // namespace Tovi
