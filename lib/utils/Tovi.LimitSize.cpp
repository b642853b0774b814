#include "Tovi.LimitSize.h"

#include <QWidget>

namespace Tovi {

TLimitSize::TLimitSize(QObject *AOwner)
    : QObject(AOwner)
{
    if (const auto factory = TPlatformServices::Current().Get<ILimitSizeFactory>())
        FLimitSize = factory->CreateLimitSize();
}

TLimitSize::~TLimitSize() = default;

bool TLimitSize::SetLimit(int AMinWidth, int AMinHeight, int AMaxWidth, int AMaxHeight)
{
    FMinWidth = AMinWidth;
    FMinHeight = AMinHeight;
    FMaxWidth = AMaxWidth;
    FMaxHeight = AMaxHeight;

    auto *window = qobject_cast<QWidget *>(parent());
    if (!FLimitSize || !window || !window->isWindow())
        return false;

    const bool attached =
        FLimitSize->SetLimit(window, FMinWidth, FMinHeight, FMaxWidth, FMaxHeight);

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

void TLimitSize::SetBounds(QWidget *AWindow, int ALeft, int ATop, int AWidth, int AHeight)
{
    // setGeometry would pin a window that was never placed to its current
    // position and take the placement away from the window manager.
    if (!AWindow->isVisible() && !AWindow->testAttribute(Qt::WA_Moved))
        AWindow->resize(AWidth, AHeight);
    else
        AWindow->setGeometry(ALeft, ATop, AWidth, AHeight);
}

void TLimitSize::SetMinWidth(int Value)
{
    if (Value == FMinWidth)
        return;
    SetLimit(Value, FMinHeight, FMaxWidth, FMaxHeight);
}

void TLimitSize::SetMinHeight(int Value)
{
    if (Value == FMinHeight)
        return;
    SetLimit(FMinWidth, Value, FMaxWidth, FMaxHeight);
}

void TLimitSize::SetMaxWidth(int Value)
{
    if (Value == FMaxWidth)
        return;
    SetLimit(FMinWidth, FMinHeight, Value, FMaxHeight);
}

void TLimitSize::SetMaxHeight(int Value)
{
    if (Value == FMaxHeight)
        return;
    SetLimit(FMinWidth, FMinHeight, FMaxWidth, Value);
}

} // namespace Tovi
