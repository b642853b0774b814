#include "AccessibleWalk.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace AccessibleWalk {

namespace {

FocusWatch *gWatch = nullptr;

// The widget an interface stands in, itself or the nearest one above it.
QWidget *widgetOf(QAccessibleInterface *iface)
{
    for (int depth = 0; iface && depth < 64; ++depth, iface = iface->parent()) {
        if (QObject *object = iface->object(); object && object->isWidgetType())
            return static_cast<QWidget *>(object);
    }
    return nullptr;
}

} // namespace

FocusWatch::FocusWatch()
{
    m_previous = QAccessible::installUpdateHandler(&FocusWatch::Handle);
    gWatch = this;
}

FocusWatch::~FocusWatch()
{
    gWatch = nullptr;
    QAccessible::installUpdateHandler(m_previous);
}

void FocusWatch::Clear()
{
    m_faults.clear();
    m_heard.clear();
}

void FocusWatch::Handle(QAccessibleEvent *event)
{
    if (gWatch)
        gWatch->Hear(event);
    QAccessible::UpdateHandler previous = gWatch ? gWatch->m_previous : nullptr;
    if (previous) {
        previous(event);
        return;
    }
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility *accessibility = integration ? integration->accessibility()
                                                            : nullptr)
        accessibility->notifyAccessibilityUpdate(event);
}

void FocusWatch::Hear(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    const QString what = QStringLiteral("%1 '%2'").arg(
        Describe(iface), iface ? iface->text(QAccessible::Name).left(80) : QString());
    m_heard << what;
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = widgetOf(iface);
    if (!target || !focus || (target != focus && !focus->isAncestorOf(target)))
        m_faults << QStringLiteral("focus notice for %1 while the keyboard is in %2")
                        .arg(what,
                             focus ? QString::fromLatin1(focus->metaObject()->className())
                                     + QStringLiteral(" #") + focus->objectName()
                                   : QStringLiteral("nothing"));
}

bool switchAccessibilityOn()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = integration ? integration->accessibility() : nullptr;
    if (accessibility)
        accessibility->setActive(true);
    return QAccessible::isActive();
}

} // namespace AccessibleWalk
