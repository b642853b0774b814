#include "Tovi.FocusGlow.h"

#include "Tovi.PaintLayer.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QWidget>

namespace Tovi {

namespace {

constexpr auto kAttached = "TFocusGlowAttached";

// The inner outline: a line one pixel inside the edit's border, above
// whatever the edit shows there, never in the pointer's way.
class TInnerOutline : public QWidget
{
public:
    explicit TInnerOutline(QWidget *iEdit)
        : QWidget(iEdit)
    {
        setObjectName(QStringLiteral("innerOutline"));
        makePaintLayer(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor::fromRgba(TFocusGlow::InnerOutlineColor));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

} // namespace

void TFocusGlow::Attach(QWidget *iEdit)
{
    if (!iEdit || iEdit->property(kAttached).toBool())
        return;
    iEdit->setProperty(kAttached, true);
    new TFocusGlow(iEdit);
}

TFocusGlow::TFocusGlow(QWidget *iEdit)
    : QObject(iEdit)
    , FEdit(iEdit)
    , FInnerOutline(new TInnerOutline(iEdit))
{
    FInnerOutline->setGeometry(iEdit->rect());
    FInnerOutline->raise();
    FInnerOutline->show();
    iEdit->installEventFilter(this);
}

bool TFocusGlow::eventFilter(QObject *iWatched, QEvent *iEvent)
{
    if (iWatched != FEdit)
        return QObject::eventFilter(iWatched, iEvent);
    switch (iEvent->type()) {
    case QEvent::Resize:
        FInnerOutline->setGeometry(FEdit->rect());
        break;
    case QEvent::ChildAdded:
        // Parts the edit makes later (a viewport, buttons) stay below the line.
        FInnerOutline->raise();
        break;
    case QEvent::FocusIn:
        // One effect per widget: an edit that has its own keeps it.
        if (!FEdit->graphicsEffect()) {
            auto *glow = new QGraphicsDropShadowEffect;
            glow->setObjectName(QStringLiteral("focusGlow"));
            glow->setColor(QColor::fromRgba(GlowColor));
            glow->setOffset(0, 0);
            glow->setBlurRadius(GlowRadius);
            FEdit->setGraphicsEffect(glow);
        }
        break;
    case QEvent::FocusOut:
        if (FEdit->graphicsEffect() && FEdit->graphicsEffect()->objectName() == QStringLiteral("focusGlow"))
            FEdit->setGraphicsEffect(nullptr);
        break;
    default:
        break;
    }
    return QObject::eventFilter(iWatched, iEvent);
}

} // namespace Tovi
