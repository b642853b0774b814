#include "FitScreen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Tovi {

namespace {

// How long a newly shown window waits for the window manager's frame.
constexpr int kFrameWaitMs = 10000;

// One axis: a length and its start, fitted into [areaStart, areaStart + areaLength).
void fitAxis(int &start, int &length, int minimum, int areaStart, int areaLength)
{
    const int fitted = std::max(std::min(length, areaLength), minimum);
    start += (length - fitted) / 2;
    length = fitted;
    start = std::min(start, areaStart + areaLength - fitted);
    start = std::max(start, areaStart);
}

QMargins frameOf(const QWidget *window)
{
    // The platform window asks the window system again after each configure
    // event; the widget's copy can stay empty when the frame came last.
    if (const QWindow *handle = window->windowHandle(); handle && handle->isVisible())
        return handle->frameMargins();
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Until the window manager has framed a window its frame reads as none; the
// frame of another of the program's framed windows is the better guess.
QMargins expectedFrame(const QWidget *window)
{
    const QMargins own = frameOf(window);
    if (!own.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->isMinimized())
            continue;
        const QMargins frame = frameOf(other);
        if (!frame.isNull())
            return frame;
    }
    return own;
}

// Fits a window once more when its frame becomes known, then goes.
class FrameWatch : public QObject
{
public:
    explicit FrameWatch(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("ToviFrameWatch"));
        window->installEventFilter(this);
        QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && !m_done) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Expose:
            case QEvent::WindowStateChange:
                Check();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Check()
    {
        if (frameOf(m_window).isNull())
            return;
        m_done = true;
        // Later, out of the event that told of the frame.
        QTimer::singleShot(0, this, [this] {
            if (m_window->isVisible() && m_window->windowState() == Qt::WindowNoState)
                fitToScreen(m_window);
            deleteLater();
        });
    }

    QWidget *m_window;
    bool m_done = false;
};

} // namespace

QRect FitFrameToArea(const QRect &frame, const QSize &minimum, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    int x = frame.x(), width = frame.width();
    int y = frame.y(), height = frame.height();
    fitAxis(x, width, minimum.width(), area.x(), area.width());
    fitAxis(y, height, minimum.height(), area.y(), area.height());
    return {x, y, width, height};
}

void fitToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = expectedFrame(window);
    const QRect inner = window->geometry();
    const QRect outer = inner.marginsAdded(frame);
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

void fitToScreenWhenFramed(QWidget *window)
{
    fitToScreen(window);
    if (!window || !window->isWindow() || !frameOf(window).isNull()
        || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    if (!window->findChild<QObject *>(QStringLiteral("ToviFrameWatch"), Qt::FindDirectChildrenOnly))
        new FrameWatch(window);
}

void centerWindow(QWidget *window, const QPoint &centre, QScreen *screen)
{
    if (!window)
        return;
    // The frame it will have counts.
    const QMargins frame = expectedFrame(window);
    QRect area = QRect(QPoint(0, 0), window->size()).marginsAdded(frame);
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
    fitToScreenWhenFramed(window);
}

} // namespace Tovi
