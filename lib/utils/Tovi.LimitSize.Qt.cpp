#include "Tovi.LimitSize.Qt.h"

#include "Tovi.LimitSize.Platform.h"

#include <QHash>
#include <QWidget>

#include <algorithm>

namespace Tovi {

namespace {

// Window → the limiter attached to it. An entry leaves the map when its
// limiter is destroyed or its window goes, so a reused address is free.
QHash<const QWidget *, TLimitSizeQt *> &WindowMap()
{
    static QHash<const QWidget *, TLimitSizeQt *> map;
    return map;
}

// A limit of 0 or less imposes nothing; Qt's own bounds cap the rest.
int MinimumOf(int limit) { return std::clamp(limit, 0, QWIDGETSIZE_MAX); }

int MaximumOf(int limit) { return limit > 0 ? std::min(limit, QWIDGETSIZE_MAX) : QWIDGETSIZE_MAX; }

} // namespace

TLimitSizeQt::~TLimitSizeQt()
{
    if (!FAttached)
        return;
    if (FWnd) {
        FWnd->setMinimumSize(FPrevMin);
        FWnd->setMaximumSize(FPrevMax);
    }
    Detach();
}

bool TLimitSizeQt::SetLimit(QWidget *handle, int minWidth, int minHeight, int maxWidth,
                            int maxHeight)
{
    FMinW = minWidth;
    FMinH = minHeight;
    FMaxW = maxWidth;
    FMaxH = maxHeight;

    if (!handle || !handle->isWindow())
        return false;

    auto &map = WindowMap();
    if (const auto found = map.constFind(handle); found != map.constEnd()) {
        if (found.value() == this)
            ApplyLimits();
        return false;
    }
    // Attached elsewhere already: one limiter serves one window.
    if (FAttached)
        return false;

    FWnd = handle;
    FPrevMin = handle->minimumSize();
    FPrevMax = handle->maximumSize();
    map.insert(handle, this);
    FAttached = true;
    // When the window goes first there is nothing to restore; only the entry
    // is dropped, before a new window can take the same address.
    FDestroyed = QObject::connect(handle, &QObject::destroyed, handle, [this] { Detach(); });
    ApplyLimits();
    return true;
}

void TLimitSizeQt::ApplyLimits()
{
    if (!FWnd)
        return;
    const int maxW = MaximumOf(FMaxW);
    const int maxH = MaximumOf(FMaxH);
    // The maximum wins over a larger minimum, as when the window is resized.
    FWnd->setMinimumSize(std::min(MinimumOf(FMinW), maxW), std::min(MinimumOf(FMinH), maxH));
    FWnd->setMaximumSize(maxW, maxH);
}

void TLimitSizeQt::Detach()
{
    QObject::disconnect(FDestroyed);
    auto &map = WindowMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value() == this) {
            map.erase(it);
            break;
        }
    }
    FWnd = nullptr;
    FAttached = false;
}

std::shared_ptr<ILimitSize> TLimitSizeFactoryQt::CreateLimitSize()
{
    return std::make_shared<TLimitSizeQt>();
}

void RegisterLimitSizeFactory()
{
    TPlatformServices::Current().AddPlatformService(QString::fromLatin1(ILimitSizeFactory::IID),
                                                    std::make_shared<TLimitSizeFactoryQt>());
}

} // namespace Tovi
