/*
 * Turns a left-button drag into a fixed width for the control, worked out on each move from the
 * global x and the width stored at the press, so the grip's own shifting doesn't disturb the
 * result.
 */
#include "Splitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace Tovi {

Splitter::Splitter(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Splitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF1C1C1C));
}

void Splitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_control) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_pressX = qRound(event->globalPosition().x());
    m_pressWidth = m_control->width();
}

void Splitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !m_control)
        return;
    int width = m_pressWidth + qRound(event->globalPosition().x()) - m_pressX;
    // Leave the other side at least as much room as this one gets at least.
    if (QWidget *parent = parentWidget())
        width = std::min(width, parent->width() - this->width() - std::max(m_minSize, 0));
    // The minimum is applied last, so it wins in a parent too narrow for both sides: at 150 wide
    // with a 6-wide grip and a minimum of 100, the cap of 44 gives way to 100.
    width = std::max(width, m_minSize);
    m_control->setFixedWidth(width);
}

void Splitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

} // namespace Tovi
