/*
 * Draws the pieces of the dark style: outlines, panels, arrows, button faces, check boxes, spin
 * signs and size grips. Enabled, pressed, checked and focus states come from the style option,
 * while hover and check progress arrive as levels from the caller, so nothing is remembered
 * between calls. The larger pieces are built from outline(), which leaves its pen and brush set on
 * the painter; the functions that call it wrap their work in save() and restore().
 */
#include "StylePaint.h"

#include "DarkPalette.h"
#include "StyleGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace Tovi::StylePaint {

namespace {

// Half-pixel inset so 1-wide lines fall on whole pixels.
QRectF lineRect(const QRect &rect, qreal inset)
{
    return QRectF(rect).adjusted(inset + 0.5, inset + 0.5, -inset - 0.5, -inset - 0.5);
}

} // namespace

// Blends channel by channel, alpha included: level 0 gives from, 1 gives to, and a channel going
// from 32 to 64 at 0.25 gives 40. The level isn't clamped, so callers must keep it within 0 to 1
// or a channel may leave the range QColor accepts.
QColor mix(QRgb from, QRgb to, qreal level)
{
    const QColor a = QColor::fromRgba(from);
    const QColor b = QColor::fromRgba(to);
    const auto lerp = [level](int x, int y) { return int(std::lround(x + (y - x) * level)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

void outline(QPainter *painter, const QRect &rect, qreal inset, const QColor &color, qreal radius)
{
    const QRectF r = lineRect(rect, inset);
    // The line rect is 2 * inset + 1 narrower than the given one, so a 2-wide rect at inset 1
    // comes out at -1 and is skipped.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    if (radius > 0)
        painter->drawRoundedRect(r, radius, radius);
    else
        painter->drawRect(r);
}

void drawPanel(QPainter *painter, const QRect &rect, const QBrush &fill)
{
    painter->save();
    // The fill goes down before the two rings, which would otherwise be covered. With no brush,
    // whatever is already painted stays visible inside them.
    if (fill.style() != Qt::NoBrush)
        painter->fillRect(rect, fill);
    outline(painter, rect, 0, QColor::fromRgba(DarkColor::darkOutline));
    outline(painter, rect, 1, QColor::fromRgba(DarkColor::lightOutline));
    painter->restore();
}

void drawArrow(QPainter *painter, const QRectF &rect, Qt::ArrowType type, const QColor &color)
{
    // A flat triangle, 8 across and 4.5 deep at most.
    const qreal across = std::min<qreal>(8, std::min(rect.width(), rect.height()) - 2);
    // The 2 taken off the shorter side keeps a margin around the triangle; a rect 3 or less on
    // that side gets no arrow.
    if (across <= 1)
        return;
    // Half the depth lies on either side of the centre, so the arrow's bounds, not its centroid,
    // are centred: at 8 across the depth is 4.48, with the base 2.24 to one side and the tip 2.24
    // to the other.
    const qreal depth = across * 0.56;
    const QPointF c = rect.center();
    QPolygonF tri;
    switch (type) {
    case Qt::UpArrow:
        tri << QPointF(c.x() - across / 2, c.y() + depth / 2)
            << QPointF(c.x() + across / 2, c.y() + depth / 2) << QPointF(c.x(), c.y() - depth / 2);
        break;
    case Qt::DownArrow:
        tri << QPointF(c.x() - across / 2, c.y() - depth / 2)
            << QPointF(c.x() + across / 2, c.y() - depth / 2) << QPointF(c.x(), c.y() + depth / 2);
        break;
    case Qt::LeftArrow:
        tri << QPointF(c.x() + depth / 2, c.y() - across / 2)
            << QPointF(c.x() + depth / 2, c.y() + across / 2) << QPointF(c.x() - depth / 2, c.y());
        break;
    // Anything other than up, down or left points right, Qt::NoArrow included, so callers must
    // filter that out themselves.
    default:
        tri << QPointF(c.x() - depth / 2, c.y() - across / 2)
            << QPointF(c.x() - depth / 2, c.y() + across / 2) << QPointF(c.x() + depth / 2, c.y());
        break;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPolygon(tri);
    painter->restore();
}

void drawFace(QPainter *painter, const QRect &rect, const QStyleOption *option,
              const QWidget *widget, qreal hoverLevel)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    // A checked button counts as sunken and keeps the pressed look after the mouse is released.
    const bool sunken = option->state & (QStyle::State_Sunken | QStyle::State_On);
    // The option's focus flag alone isn't enough: it also takes the keyboard-focus flag, a missing
    // widget, or a widget that really holds the focus.
    const bool focus = (option->state & QStyle::State_HasFocus)
        && (option->state & QStyle::State_KeyboardFocusChange || !widget || widget->hasFocus());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect).adjusted(2, 2, -2, -2);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    // Hover shifts just the top stop of the gradient, and a sunken face ignores the hover level
    // altogether.
    gradient.setColorAt(0,
                        sunken ? QColor::fromRgba(DarkColor::facePressedTop)
                               : mix(DarkColor::faceTop, DarkColor::faceHoverTop, hoverLevel));
    gradient.setColorAt(0.475, QColor::fromRgba(DarkColor::faceMiddle));
    gradient.setColorAt(1, QColor::fromRgba(DarkColor::faceBottom));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRoundedRect(face, 1.5, 1.5);

    // The rings step inwards one pixel at a time with shrinking radii. The first two use the
    // 2-pixel margin left around the face, and the third lies on the face's own edge, so it must
    // be drawn after the fill.
    outline(painter, rect, 0, QColor::fromRgba(focus ? DarkColor::focus : DarkColor::faceRingOuter),
            3);
    outline(painter, rect, 1, QColor::fromRgba(DarkColor::faceOutline), 2.5);
    outline(painter, rect, 2, QColor::fromRgba(DarkColor::faceRingInner), 1.5);
    // The veil comes last so that it dims the inner ring together with the face.
    if (!enabled)
        painter->fillRect(face, QColor::fromRgba(DarkColor::faceDisabledVeil));
    painter->restore();
}

void drawCheck(QPainter *painter, const QStyleOption *option, qreal hoverLevel, qreal checkLevel)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool on = option->state & QStyle::State_On;
    const bool partial = option->state & QStyle::State_NoChange;
    const int side = StyleMetric::indicator;

    const QRect &area = option->rect;
    // The box keeps its fixed side and is centred in the option's rect, so a 20 x 20 area puts it
    // 3 pixels in from the left and top.
    const QRect box(area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2,
                    side, side);
    painter->save();
    drawPanel(painter, box, mix(DarkColor::checkFill, DarkColor::checkHover, hoverLevel));
    if (checkLevel > 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        QColor mark(enabled ? DarkColor::checkMark : DarkColor::disabledText);
        // Scaling the alpha lets the mark fade with checkLevel while the box beneath stays at full
        // strength.
        mark.setAlphaF(mark.alphaF() * checkLevel);
        const QPointF o = box.topLeft();
        // An option that is neither on nor partial still gets the tick while checkLevel is above
        // 0, which lets a cleared box fade its mark out. The partial bar, 6 x 2 from (3.5, 5.5),
        // is centred on the 13-wide box at (6.5, 6.5).
        if (partial && !on) {
            painter->fillRect(QRectF(o + QPointF(3.5, 5.5), QSizeF(6, 2)), mark);
        } else {
            // A 9 x 9 tick in the box's inner square.
            QPainterPath tick;
            tick.moveTo(o + QPointF(3.0, 6.6));
            tick.lineTo(o + QPointF(5.4, 9.2));
            tick.lineTo(o + QPointF(10.2, 3.4));
            painter->setPen(QPen(mark, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
    }
    painter->restore();
}

void drawSpinSign(QPainter *painter, const QStyleOption *option, bool plus)
{
    const QRectF r = option->rect;
    // The arm is the whole-pixel reach from the centre: a 20 x 20 button gives floor(9 / 2) = 4
    // and strokes 2 * 4 + 1 = 9 long. Under 6 on the shorter side the arm falls to 0 and no sign
    // is drawn.
    const qreal arm = std::floor(std::min<qreal>(9, std::min(r.width(), r.height()) - 4) / 2);
    if (arm < 1)
        return;
    QColor color(option->state & QStyle::State_Enabled ? DarkColor::spinSign
                                                       : DarkColor::disabledText);
    // Snap to the pixel grid so the 2-wide strokes stay crisp.
    const QPointF c(std::floor(r.center().x()) + 0.5, std::floor(r.center().y()) + 0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRectF(c.x() - arm - 0.5, c.y() - 1, 2 * arm + 1, 2), color);
    if (plus)
        painter->fillRect(QRectF(c.x() - 1, c.y() - arm - 0.5, 2, 2 * arm + 1), color);
    painter->restore();
}

void drawSizeGrip(QPainter *painter, const QStyleOption *option)
{
    // A plain option without corner information is drawn as for the bottom right.
    Qt::Corner corner = Qt::BottomRightCorner;
    if (const auto *grip = qstyleoption_cast<const QStyleOptionSizeGrip *>(option))
        corner = grip->corner;
    const QRect r = option->rect;
    painter->save();
    const int step = 4;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3 - a; ++b) {
            // Dot a rows up and b columns in from the corner, filling its triangle.
            int px = r.right() - 4 - step * (a + b);
            int py = r.bottom() - 4 - step * a;
            if (corner == Qt::BottomLeftCorner || corner == Qt::TopLeftCorner)
                px = r.left() + (r.right() - px) - 1;
            if (corner == Qt::TopRightCorner || corner == Qt::TopLeftCorner)
                py = r.top() + (r.bottom() - py) - 1;
            // The - 1 in the mirroring allows for the dot's 2-pixel size: in a 20-wide rect at 0,
            // columns 15 and 16 become 3 and 4, with three columns free at the edge either way.
            painter->fillRect(QRect(px, py, 2, 2), QColor::fromRgba(DarkColor::grip));
        }
    }
    painter->restore();
}

} // namespace Tovi::StylePaint
