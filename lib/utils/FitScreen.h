#pragma once

#include <QRect>
#include <QSize>

class QPoint;
class QScreen;
class QWidget;

namespace Tovi {

// Where a window's outer rectangle frame goes on a screen's available area
// area: shrunk about its centre to fit, never below minimum (which then
// wins), and moved so that all of it is on the area; a window larger than
// the area keeps its top-left corner, and with it the title bar, on it.
QRect FitFrameToArea(const QRect &frame, const QSize &minimum, const QRect &area);

// Fits a top-level window to the available area of its screen, as above.
// Call before the window is first shown, or after it has moved screens.
void fitToScreen(QWidget *window);

// Fits as above now, and once more when the window manager has framed the
// window (its frame is known only then), within a few seconds of showing.
void fitToScreenWhenFramed(QWidget *window);

// Moves a top-level window so that its centre is at centre, kept on the
// available area of screen (when there is one), frame included, then fits
// it as above, once framed too.
void centerWindow(QWidget *window, const QPoint &centre, QScreen *screen);

} // namespace Tovi
