/*
 * Reaches the platform's accessibility through Qt's private headers, switches it on if there is
 * one, and returns QAccessible's own answer, not the request.
 */
#include "AccessibleWalk.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace AccessibleWalk {

bool SwitchAccessibilityOn()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = integration ? integration->accessibility() : nullptr;
    if (accessibility)
        accessibility->setActive(true);
    return QAccessible::isActive();
}

} // namespace AccessibleWalk
