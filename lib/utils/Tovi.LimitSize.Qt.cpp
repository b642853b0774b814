#include "Tovi.LimitSize.Qt.h"

#include "Tovi.LimitSize.Platform.h"

#include <QHash>
#include <QWidget>

#include <algorithm>

namespace Tovi {

namespace {

// Window → the limiter attached to it. An entry leaves the map when its
// limiter is destroyed or its window goes, so a reused address is free.
QHash<const QWidget *, LimitSizeQt *> &windowMap()
{
    static QHash<const QWidget *, LimitSizeQt *> map;
    return map;
}

// A limit of 0 or less imposes nothing; Qt's own bounds cap the rest.
int minimumOf(int limit) { return std::clamp(limit, 0, QWIDGETSIZE_MAX); }

int maximumOf(int limit) { return limit > 0 ? std::min(limit, QWIDGETSIZE_MAX) : QWIDGETSIZE_MAX; }

} // namespace

LimitSizeQt::~LimitSizeQt()
{
    if (!m_attached)
        return;
    if (FWnd) {
        FWnd->setMinimumSize(m_prevMin);
        FWnd->setMaximumSize(m_prevMax);
    }
    Detach();
}

bool LimitSizeQt::SetLimit(QWidget *handle, int minWidth, int minHeight, int maxWidth,
                           int maxHeight)
{
    FMinW = minWidth;
    FMinH = minHeight;
    FMaxW = maxWidth;
    FMaxH = maxHeight;

    if (!handle || !handle->isWindow())
        return false;

    auto &map = windowMap();
    if (const auto found = map.constFind(handle); found != map.constEnd()) {
        if (found.value() == this)
            applyLimits();
        return false;
    }
    // Attached elsewhere already: one limiter serves one window.
    if (m_attached)
        return false;

    FWnd = handle;
    m_prevMin = handle->minimumSize();
    m_prevMax = handle->maximumSize();
    map.insert(handle, this);
    m_attached = true;
    // When the window goes first there is nothing to restore; only the entry
    // is dropped, before a new window can take the same address.
    m_destroyed = QObject::connect(handle, &QObject::destroyed, handle, [this] { Detach(); });
    applyLimits();
    return true;
}

void LimitSizeQt::applyLimits()
{
    if (!FWnd)
        return;
    const int maxW = maximumOf(FMaxW);
    const int maxH = maximumOf(FMaxH);
    // The maximum wins over a larger minimum, as when the window is resized.
    FWnd->setMinimumSize(std::min(minimumOf(FMinW), maxW), std::min(minimumOf(FMinH), maxH));
    FWnd->setMaximumSize(maxW, maxH);
}

void LimitSizeQt::Detach()
{
    QObject::disconnect(m_destroyed);
    auto &map = windowMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value() == this) {
            map.erase(it);
            break;
        }
    }
    FWnd = nullptr;
    m_attached = false;
}

std::shared_ptr<ILimitSize> LimitSizeFactoryQt::CreateLimitSize()
{
    return std::make_shared<LimitSizeQt>();
}

void registerLimitSizeFactory()
{
    PlatformServices::Current().addPlatformService(QString::fromLatin1(ILimitSizeFactory::IID),
                                                   std::make_shared<LimitSizeFactoryQt>());
}

} // namespace Tovi
