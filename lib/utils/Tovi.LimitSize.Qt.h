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
class LimitSizeQt : public ILimitSize
{
public:
    LimitSizeQt() = default;
    ~LimitSizeQt() override;

    LimitSizeQt(const LimitSizeQt &) = delete;
    LimitSizeQt &operator=(const LimitSizeQt &) = delete;

    bool SetLimit(QWidget *handle, int minWidth, int minHeight, int maxWidth,
                  int maxHeight) override;

    // The window this limiter is attached to; null while detached.
    QWidget *Window() const { return FWnd; }

private:
    void applyLimits();
    void Detach();

    QPointer<QWidget> FWnd;
    bool m_attached = false;
    QMetaObject::Connection m_destroyed;
    QSize m_prevMin;
    QSize m_prevMax;
    int FMinW = 0;
    int FMinH = 0;
    int FMaxW = 0;
    int FMaxH = 0;
};

class LimitSizeFactoryQt : public TLimitSizeFactory
{
public:
    std::shared_ptr<ILimitSize> CreateLimitSize() override;
};

} // namespace Tovi
