#include "Announcer.h"

#include "Accessible.h"

namespace Tovi {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    // Before anything tells a screen reader of it, which fixes how it reads.
    setAccessibleRole(this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void Announcer::Say(const QString &text)
{
    setAccessibleName(text);
    if (isHidden()) {
        show();
        announceAccessible(this);
    } else {
        announceAccessible(this, true);
    }
}

} // namespace Tovi
