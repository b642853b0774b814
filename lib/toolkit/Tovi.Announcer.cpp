#include "Tovi.Announcer.h"

#include "Tovi.Accessible.h"

namespace Tovi {

TAnnouncer::TAnnouncer(QWidget *parent)
    : QWidget(parent)
{
    // Before anything tells a screen reader of it, which fixes how it reads.
    SetAccessibleRole(this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void TAnnouncer::Say(const QString &text)
{
    setAccessibleName(text);
    if (isHidden()) {
        show();
        AnnounceAccessible(this);
    } else {
        AnnounceAccessible(this, true);
    }
}

} // namespace Tovi
