/*
 * Lets the base editor handle each event first, then signals Polish and StyleChange, so listeners
 * act last.
 */
#include "uDetailMemo.h"

#include <QEvent>

namespace Glyphmere {

bool TDetailMemo::event(QEvent *event)
{
    const bool result = QPlainTextEdit::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::StyleChange)
        Q_EMIT OnApplyStyleLookup();
    return result;
}

} // namespace Glyphmere
