/*
 * Shows a panel above an optional cover and hides both when the cover or the close button is
 * clicked. Show hooks the event filter up, sizes the cover and stacks it; the filter then turns a
 * press and release on the cover into Hide, and a resize of the cover's parent into a refit. The
 * widgets are held by QPointer, since they may be destroyed first.
 */
#include "Tovi.Utils.RectDialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Tovi {

TRectDialog::TRectDialog(QWidget *base, QWidget *disabler, QAbstractButton *closeButton)
    : FBase(base)
    , FDisabler(disabler)
    , FCloseButton(closeButton)
{
    if (FCloseButton)
        connect(FCloseButton, &QAbstractButton::clicked, this, [this] { Hide(); });
}

TRectDialog::~TRectDialog() = default;

void TRectDialog::Show()
{
    if (FBase) {
        FBase->show();
        FBase->raise();
    }
    if (!FDisabler)
        return;

    if (!FDisablerBound) {
        FDisablerBound = true;
        FDisabler->installEventFilter(this);
        // The cover follows its parent's size while shown.
        FCovered = FDisabler->parentWidget();
        if (FCovered)
            FCovered->installEventFilter(this);
    }
    FitDisabler();

    // Disabler just below the panel, both above everything else: the panel
    // (or the container holding it) is raised among the disabler's siblings.
    QWidget *above = FBase;
    // Stacking works only among siblings, so this climbs from the panel to the ancestor that
    // shares the cover's parent. It ends null when there is none, and the cover alone is raised.
    while (above && above->parentWidget() != FDisabler->parentWidget())
        above = above->parentWidget();
    if (above && above != FDisabler) {
        above->raise();
        FDisabler->stackUnder(above);
    } else {
        FDisabler->raise();
    }
    FDisabler->show();
}

void TRectDialog::Hide()
{
    // Forgets a press in progress, so that a later release cannot count as a click.
    FDisablerPressed = false;
    if (FBase)
        FBase->hide();
    if (FDisabler)
        FDisabler->hide();
}

bool TRectDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (FDisabler && watched == FDisabler) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            FDisablerPressed = true;
            return true;
        case QEvent::MouseButtonRelease: {
            // A click: released over the cover it was pressed on.
            const bool click = FDisablerPressed
                && FDisabler->rect().contains(
                    static_cast<QMouseEvent *>(event)->position().toPoint());
            FDisablerPressed = false;
            if (click)
                Hide();
            // Mouse events on the cover are consumed, click or not, so they do not pass on to its
            // parent.
            return true;
        }
        default:
            break;
        }
    } else if (FCovered && watched == FCovered && event->type() == QEvent::Resize) {
        // A hidden cover can wait, because Show fits it again.
        if (FDisabler && !FDisabler->isHidden())
            FitDisabler();
    }
    return false;
}

void TRectDialog::FitDisabler()
{
    if (FDisabler && FDisabler->parentWidget())
        FDisabler->setGeometry(FDisabler->parentWidget()->rect());
}

} // namespace Tovi
