#include "Tovi.Utils.FitScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Tovi {

namespace {

// One axis: a length and its start, fitted into [areaStart, areaStart + areaLength).
void FitAxis(int &start, int &length, int minimum, int areaStart, int areaLength)
{
    const int fitted = std::max(std::min(length, areaLength), minimum);
    start += (length - fitted) / 2;
    length = fitted;
    start = std::min(start, areaStart + areaLength - fitted);
    start = std::max(start, areaStart);
}

} // namespace

QRect FitFrameToArea(const QRect &frame, const QSize &minimum, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    int x = frame.x(), width = frame.width();
    int y = frame.y(), height = frame.height();
    FitAxis(x, width, minimum.width(), area.x(), area.width());
    FitAxis(y, height, minimum.height(), area.y(), area.height());
    return {x, y, width, height};
}

void FitToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known only once the window manager has framed the window;
    // before that it counts as none.
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize minimum = window->minimumSize().grownBy(frame);
    const QRect fitted = FitFrameToArea(outer, minimum, screen->availableGeometry());
    if (fitted == outer)
        return;
    const QSize size = fitted.size().shrunkBy(frame);
    if (size != inner.size())
        window->resize(size);
    // A window's position is that of its frame.
    window->move(fitted.topLeft());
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
