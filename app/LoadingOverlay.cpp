/*
 * Lays a translucent sheet with a moving indicator and a caption over its parent widget. An event
 * filter on the parent keeps the sheet at its size, while showLoading and hideLoading switch
 * visibility and animation together.
 */
#include "LoadingOverlay.h"

#include "Controls.h"

#include "AniIndicator.h"

#include <QBoxLayout>
#include <QEvent>
#include <QWheelEvent>

namespace Glyphmere {

LoadingOverlay::LoadingOverlay(QWidget *covered)
    : Tovi::TRectangle(covered)
{
    setObjectName(QStringLiteral("rectWaiter"));
    // Alpha comes first: 0xC0 is 192 of 255, about 75 percent black, so the covered widget still
    // shows through.
    setFillColor(0xC0000000);
    setStrokeColor(0x00000000);
    covered->installEventFilter(this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    rectWaiterCenter = Named(new Tovi::TRectangle(this), "rectWaiterCenter");
    rectWaiterCenter->setFixedSize(Scaled(QSize(135, 79)));
    rectWaiterCenter->setFillColor(0x01000000);
    rectWaiterCenter->setStrokeColor(0x00000000);
    box->addWidget(rectWaiterCenter, 0, Qt::AlignCenter);

    auto *center = new QVBoxLayout(rectWaiterCenter);
    center->setContentsMargins(0, 0, 0, 0);
    center->setSpacing(0);
    indWaiter = Named(new Tovi::AniIndicator(rectWaiterCenter), "indWaiter");
    indWaiter->setFixedHeight(Scaled(57));
    indWaiter->setAnimating(true);
    center->addWidget(indWaiter);
    textWaiter = Named(new Tovi::TText(rectWaiterCenter), "textWaiter");
    textWaiter->setFixedHeight(Scaled(24));
    textWaiter->SetText(QStringLiteral("Loading..."));
    textWaiter->SetColor(0xFFFFFFFF);
    textWaiter->SetAlignment(Qt::AlignCenter);
    center->addWidget(textWaiter);
    center->addStretch(1);
}

void LoadingOverlay::showLoading()
{
    indWaiter->setAnimating(true);
    setGeometry(parentWidget()->rect());
    show();
    // Children added to the parent later would otherwise lie above the sheet.
    raise();
}

void LoadingOverlay::hideLoading()
{
    indWaiter->setAnimating(false);
    hide();
}

bool LoadingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only watched; whether the event goes on is left to the base class.
    return Tovi::TRectangle::eventFilter(watched, event);
}

void LoadingOverlay::wheelEvent(QWheelEvent *event)
{
    // Taken here, so that it never scrolls the list beneath.
    event->accept();
}

} // namespace Glyphmere
