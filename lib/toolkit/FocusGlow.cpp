#include "FocusGlow.h"

#include "PaintLayer.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QWidget>

namespace Tovi {

namespace {

constexpr auto kAttached = "TFocusGlowAttached";

// The inner outline: a line one pixel inside the edit's border, above
// whatever the edit shows there, never in the pointer's way.
class InnerOutline : public QWidget
{
public:
    explicit InnerOutline(QWidget *edit)
        : QWidget(edit)
    {
        setObjectName(QStringLiteral("innerOutline"));
        makePaintLayer(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor::fromRgba(FocusGlow::InnerOutlineColor));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

} // namespace

void FocusGlow::Attach(QWidget *edit)
{
    if (!edit || edit->property(kAttached).toBool())
        return;
    edit->setProperty(kAttached, true);
    new FocusGlow(edit);
}

FocusGlow::FocusGlow(QWidget *edit)
    : QObject(edit)
    , FEdit(edit)
    , m_innerOutline(new InnerOutline(edit))
{
    m_innerOutline->setGeometry(edit->rect());
    m_innerOutline->raise();
    m_innerOutline->show();
    edit->installEventFilter(this);
}

bool FocusGlow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FEdit)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        m_innerOutline->setGeometry(FEdit->rect());
        break;
    case QEvent::ChildAdded:
        // Parts the edit makes later (a viewport, buttons) stay below the line.
        m_innerOutline->raise();
        break;
    case QEvent::FocusIn:
        // One effect per widget: an edit that has its own keeps it.
        if (!FEdit->graphicsEffect()) {
            auto *glow = new QGraphicsDropShadowEffect;
            glow->setObjectName(QStringLiteral("focusGlow"));
            glow->setColor(QColor::fromRgba(glowColor));
            glow->setOffset(0, 0);
            glow->setBlurRadius(GlowRadius);
            FEdit->setGraphicsEffect(glow);
        }
        break;
    case QEvent::FocusOut:
        if (FEdit->graphicsEffect()
            && FEdit->graphicsEffect()->objectName() == QStringLiteral("focusGlow"))
            FEdit->setGraphicsEffect(nullptr);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Tovi
