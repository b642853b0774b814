#include "Tovi.Utils.FitScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Tovi {

namespace {

// One axis: a length and its start, fitted into [iAreaStart, iAreaStart + iAreaLength).
void FitAxis(int &ioStart, int &ioLength, int iMinimum, int iAreaStart, int iAreaLength)
{
    const int length = std::max(std::min(ioLength, iAreaLength), iMinimum);
    ioStart += (ioLength - length) / 2;
    ioLength = length;
    ioStart = std::min(ioStart, iAreaStart + iAreaLength - length);
    ioStart = std::max(ioStart, iAreaStart);
}

} // namespace

QRect FitFrameToArea(const QRect &iFrame, const QSize &iMinimum, const QRect &iArea)
{
    if (iArea.isEmpty())
        return iFrame;
    int x = iFrame.x(), width = iFrame.width();
    int y = iFrame.y(), height = iFrame.height();
    FitAxis(x, width, iMinimum.width(), iArea.x(), iArea.width());
    FitAxis(y, height, iMinimum.height(), iArea.y(), iArea.height());
    return {x, y, width, height};
}

void FitToScreen(QWidget *iWindow)
{
    if (!iWindow || !iWindow->isWindow())
        return;
    QScreen *screen = iWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known only once the window manager has framed the window;
    // before that it counts as none.
    const QRect inner = iWindow->geometry();
    const QRect outer = iWindow->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize minimum = iWindow->minimumSize().grownBy(frame);
    const QRect fitted = FitFrameToArea(outer, minimum, screen->availableGeometry());
    if (fitted == outer)
        return;
    const QSize size = fitted.size().shrunkBy(frame);
    if (size != inner.size())
        iWindow->resize(size);
    // A window's position is that of its frame.
    iWindow->move(fitted.topLeft());
}

void centerWindow(QWidget *window, const QPoint &centre, QScreen *screen)
{
    if (!window)
        return;
    QRect area(QPoint(0, 0), window->size());
    area.moveCenter(centre);
    // Keep the title bar on the screen.
    if (screen) {
        const QRect available = screen->availableGeometry();
        if (area.right() > available.right())
            area.moveRight(available.right());
        if (area.bottom() > available.bottom())
            area.moveBottom(available.bottom());
        if (area.left() < available.left())
            area.moveLeft(available.left());
        if (area.top() < available.top())
            area.moveTop(available.top());
    }
    window->move(area.topLeft());
    FitToScreen(window);
}

} // namespace Tovi
