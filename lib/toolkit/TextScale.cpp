/*
 * Finds how much larger the application font is than the design's 12 pixels and multiplies design
 * lengths by that ratio. The ratio is worked out afresh on each call, so sizes already handed out
 * do not follow a later font change.
 */
#include "TextScale.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace Tovi {

namespace {

constexpr qreal kDesignPixels = 12.0;
// Past this a window could not hold its parts on any screen.
constexpr qreal kMaxScale = 4.0;

} // namespace

qreal TextScale()
{
    const QFont font = QGuiApplication::font();
    qreal pixels = font.pixelSize();
    // A font set in points has pixel size -1; 9 pt at 96 dpi then gives 12 pixels.
    if (pixels <= 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        pixels = font.pointSizeF() * dpi / 72.0;
    }
    if (!(pixels > 0))
        return 1.0;
    return std::clamp(pixels / kDesignPixels, 1.0, kMaxScale);
}

int Scaled(int designPixels)
{
    const qreal scale = TextScale();
    return scale == 1.0 ? designPixels : int(std::lround(designPixels * scale));
}

QSize Scaled(const QSize &design) { return {Scaled(design.width()), Scaled(design.height())}; }

QRect Scaled(const QRect &design)
{
    // Edges scale, so parts that touch in the design still touch.
    const int left = Scaled(design.left());
    const int top = Scaled(design.top());
    // QRect's right edge is inclusive, hence the -1. At ratio 1.5, left 3 and width 5 become 5 to
    // 11, and a neighbour starting at 8 starts at 12.
    return QRect(QPoint(left, top),
                 QPoint(Scaled(design.left() + design.width()) - 1,
                        Scaled(design.top() + design.height()) - 1));
}

QMargins Scaled(const QMargins &design)
{
    return {Scaled(design.left()), Scaled(design.top()), Scaled(design.right()),
            Scaled(design.bottom())};
}

} // namespace Tovi
