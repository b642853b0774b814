#pragma once

#include "Shapes.h"

namespace Tovi {
class AniIndicator;
} // namespace Tovi

namespace Glyphmere {

// The "Loading..." cover over the name list while a load runs: it follows
// the list's size and keeps the pointer off the list beneath.
class LoadingOverlay : public Tovi::TRectangle
{
    Q_OBJECT

public:
    // Covers the list it is given as its parent.
    explicit LoadingOverlay(QWidget *covered);

    void showLoading();
    void hideLoading();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Controls, named as in the layout (each is also its objectName).
    Tovi::TRectangle *rectWaiterCenter = nullptr;
    Tovi::AniIndicator *indWaiter = nullptr;
    Tovi::TText *textWaiter = nullptr;
};

} // namespace Glyphmere
