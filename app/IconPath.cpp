/*
 * Paints an SVG picture over the whole area of this child of a circle button, at the button's
 * opacity; disabled, 0.5 becomes 0.5 * 0.4 = 0.2.
 */
#include "IconPath.h"

#include "CircleButton.h"
#include "PaintLayer.h"
#include "SvgPicture.h"

#include <QPainter>

namespace Glyphmere {

IconPath::IconPath(const QString &resource, Tovi::CircleButton *button)
    : QWidget(button)
    , m_resource(resource)
    , m_button(button)
{
    Tovi::makePaintLayer(this);
}

void IconPath::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_button->Opacity() * (m_button->isEnabled() ? 1.0 : 0.4));
    Tovi::renderSvg(&painter, m_resource, QRectF(rect()));
}

} // namespace Glyphmere
