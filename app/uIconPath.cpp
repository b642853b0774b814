/*
 * Paints an SVG resource across a child widget of a circle button, reading the button's state at
 * each paint.
 */
#include "uIconPath.h"

#include "Tovi.CircleButton.h"
#include "Tovi.PaintLayer.h"
#include "Tovi.SvgPicture.h"

#include <QPainter>

namespace Glyphmere {

TIconPath::TIconPath(const QString &resource, Tovi::TCircleButton *button)
    : QWidget(button)
    , m_resource(resource)
    , m_button(button)
{
    Tovi::makePaintLayer(this);
}

void TIconPath::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The factors multiply: a disabled button at opacity 0.5 gives 0.2.
    painter.setOpacity(m_button->Opacity() * (m_button->isEnabled() ? 1.0 : 0.4));
    Tovi::renderSvg(&painter, m_resource, QRectF(rect()));
}

} // namespace Glyphmere
