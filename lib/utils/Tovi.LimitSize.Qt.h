#pragma once

#include "Tovi.LimitSize.h"

#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace Tovi {

// Limits a Qt window through its minimum and maximum sizes, which the
// window system honours while the frame is dragged. One limiter serves one
// window; a window is never taken over twice.
class TLimitSizeQt : public ILimitSize
{
public:
    TLimitSizeQt() = default;
    ~TLimitSizeQt() override;

    TLimitSizeQt(const TLimitSizeQt &) = delete;
    TLimitSizeQt &operator=(const TLimitSizeQt &) = delete;

    bool SetLimit(QWidget *handle, int minWidth, int minHeight, int maxWidth,
                  int maxHeight) override;

    // The window this limiter is attached to; null while detached.
    QWidget *Window() const { return FWnd; }

private:
    void ApplyLimits();
    void Detach();

    QPointer<QWidget> FWnd;
    bool FAttached = false;
    QMetaObject::Connection FDestroyed;
    QSize FPrevMin;
    QSize FPrevMax;
    int FMinW = 0;
    int FMinH = 0;
    int FMaxW = 0;
    int FMaxH = 0;
};

class TLimitSizeFactoryQt : public TLimitSizeFactory
{
public:
    std::shared_ptr<ILimitSize> CreateLimitSize() override;
};

} // namespace Tovi
