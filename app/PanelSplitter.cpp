/*
 * Lets the keyboard move a splitter's bar and paints the bar while it has the focus. PanelSplitter
 * builds its handles through createHandle, and each handle turns a key into a position that it
 * passes to moveSplitter. Other keys go on to the base class.
 */
#include "PanelSplitter.h"

#include <QKeyEvent>
#include <QPainter>

namespace Glyphmere {

namespace {

// The dark look's focus hue.
constexpr QRgb kFocus = 0xFF65C8E0;

} // namespace

PanelSplitterHandle::PanelSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void PanelSplitterHandle::keyPressEvent(QKeyEvent *event)
{
    QSplitter *owner = splitter();
    // Index 0 is the hidden handle before the first widget. Keypad arrows carry KeypadModifier, so
    // it alone is let through.
    if (owner->indexOf(this) <= 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QSplitterHandle::keyPressEvent(event);
        return;
    }
    // moveSplitter keeps each side within its least and greatest size.
    const int now = orientation() == Qt::Horizontal ? x() : y();
    int to = now;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        to = now - kStep;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        to = now + kStep;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        // Past any place the bar can take in a horizontal splitter; moveSplitter stops it at the
        // furthest one allowed.
        to = owner->width();
        break;
    default:
        QSplitterHandle::keyPressEvent(event);
        return;
    }
    moveSplitter(std::max(0, to));
    event->accept();
}

void PanelSplitterHandle::paintEvent(QPaintEvent *event)
{
    QSplitterHandle::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kFocus));
}

void PanelSplitterHandle::focusInEvent(QFocusEvent *event)
{
    QSplitterHandle::focusInEvent(event);
    // The fill depends on the focus, so the bar is repainted on each change.
    update();
}

void PanelSplitterHandle::focusOutEvent(QFocusEvent *event)
{
    QSplitterHandle::focusOutEvent(event);
    update();
}

PanelSplitter::PanelSplitter(QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
}

PanelSplitterHandle *PanelSplitter::panelHandle() const
{
    // The cast holds because createHandle makes every handle; with fewer than two widgets there is
    // no bar to move.
    return count() > 1 ? static_cast<PanelSplitterHandle *>(handle(1)) : nullptr;
}

QSplitterHandle *PanelSplitter::createHandle()
{
    return new PanelSplitterHandle(orientation(), this);
}

} // namespace Glyphmere
