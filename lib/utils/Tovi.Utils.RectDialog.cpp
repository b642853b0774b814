/*
 * Runs an in-window panel with a cover beneath it. Show stacks the two and, on first use, starts
 * filtering the events of the cover and its parent; from then on eventFilter turns a click on the
 * cover into Hide and a resize of the parent into a new fit. The widgets are held by QPointer, so
 * one destroyed elsewhere reads as null and is skipped.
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

    // Filters are installed once, on the first Show that has a cover; m_covered keeps the parent
    // the cover had then.
    if (!m_disablerBound) {
        m_disablerBound = true;
        FDisabler->installEventFilter(this);
        // The cover follows its parent's size while shown.
        m_covered = FDisabler->parentWidget();
        if (m_covered)
            m_covered->installEventFilter(this);
    }
    fitDisabler();

    // Disabler just below the panel, both above everything else: the panel
    // (or the container holding it) is raised among the disabler's siblings.
    QWidget *above = FBase;
    // Stacking works among siblings only, so this climbs to the panel's ancestor that shares the
    // cover's parent. It ends null if there is none.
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
    // Drops a press still held, so a release after the next Show is no click.
    m_disablerPressed = false;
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
            m_disablerPressed = true;
            return true;
        case QEvent::MouseButtonRelease: {
            // A click: released over the cover it was pressed on.
            const bool click = m_disablerPressed
                && FDisabler->rect().contains(
                    static_cast<QMouseEvent *>(event)->position().toPoint());
            m_disablerPressed = false;
            if (click)
                Hide();
            return true;
        }
        default:
            break;
        }
    } else if (m_covered && watched == m_covered && event->type() == QEvent::Resize) {
        // isHidden, not isVisible: a shown cover in a hidden window is still refitted.
        if (FDisabler && !FDisabler->isHidden())
            fitDisabler();
    }
    return false;
}

void TRectDialog::fitDisabler()
{
    if (FDisabler && FDisabler->parentWidget())
        FDisabler->setGeometry(FDisabler->parentWidget()->rect());
}

} // namespace Tovi
