#pragma once

#include "Shapes.h"

class QLabel;
class QPropertyAnimation;

namespace Glyphmere {

// The "Copied" notice: a rounded black panel with a white caption that
// fades out over a second once shown. Ignores the pointer.
class CopiedNotice : public Tovi::TRectangle
{
    Q_OBJECT

public:
    explicit CopiedNotice(QWidget *parent);

    // Starts the fade from full opacity, also while it still runs, and has
    // the notice read out.
    void restartFade();

Q_SIGNALS:
    // The fade has run out: the notice may be hidden.
    void faded();

private:
    QPropertyAnimation *animOpacity = nullptr;
    QLabel *lblCopied = nullptr;
};

} // namespace Glyphmere
