#include "Tovi.LimitSize.h"

#include <QWidget>

namespace Tovi {

TLimitSize::TLimitSize(QObject *owner)
    : QObject(owner)
{
    if (const auto factory = PlatformServices::Current().Get<ILimitSizeFactory>())
        FLimitSize = factory->CreateLimitSize();
}

TLimitSize::~TLimitSize() = default;

bool TLimitSize::SetLimit(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    FMinWidth = minWidth;
    FMinHeight = minHeight;
    FMaxWidth = maxWidth;
    FMaxHeight = maxHeight;

    auto *window = qobject_cast<QWidget *>(parent());
    // The limits are already stored here, so the getters report them even when this returns false.
    if (!FLimitSize || !window || !window->isWindow())
        return false;

    const bool attached = FLimitSize->SetLimit(window, FMinWidth, FMinHeight, FMaxWidth,
                                               FMaxHeight);

    // The minimum is applied first and the maximum last, so the maximum wins a conflict: width 300
    // with minimum 500 and maximum 400 becomes 500, then 400. A limit of 0 or less is skipped.
    int width = window->width();
    if (FMinWidth > 0 && width < FMinWidth)
        width = FMinWidth;
    if (FMaxWidth > 0 && width > FMaxWidth)
        width = FMaxWidth;
    int height = window->height();
    if (FMinHeight > 0 && height < FMinHeight)
        height = FMinHeight;
    if (FMaxHeight > 0 && height > FMaxHeight)
        height = FMaxHeight;

    const QRect current = window->geometry();
    SetBounds(window, current.x(), current.y(), width, height);
    return attached;
}

void TLimitSize::SetBounds(QWidget *window, int left, int top, int width, int height)
{
    // setGeometry would pin a window that was never placed to its current
    // position and take the placement away from the window manager.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        window->resize(width, height);
    else
        window->setGeometry(left, top, width, height);
}

void TLimitSize::setMinWidth(int value)
{
    if (value == FMinWidth)
        return;
    SetLimit(value, FMinHeight, FMaxWidth, FMaxHeight);
}

void TLimitSize::setMinHeight(int value)
{
    if (value == FMinHeight)
        return;
    SetLimit(FMinWidth, value, FMaxWidth, FMaxHeight);
}

void TLimitSize::SetMaxWidth(int value)
{
    if (value == FMaxWidth)
        return;
    SetLimit(FMinWidth, FMinHeight, value, FMaxHeight);
}

void TLimitSize::SetMaxHeight(int value)
{
    if (value == FMaxHeight)
        return;
    SetLimit(FMinWidth, FMinHeight, FMaxWidth, value);
}

} // namespace Tovi
