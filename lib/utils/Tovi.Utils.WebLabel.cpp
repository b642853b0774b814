#include "Tovi.Utils.WebLabel.h"

#include "Tovi.Utils.Browser.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace Tovi {

TWebLabel::TWebLabel(QLabel *text, QRgb normal, QRgb over, QRgb pressed, const QString &url)
    : FURL(url)
    , FText(text)
    , FNormal(normal)
    , FOver(over)
    , FPressed(pressed)
{
    if (!FText)
        return;
    FText->setCursor(Qt::PointingHandCursor);
    FText->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Hover moves must arrive without a button held.
    FText->setMouseTracking(true);
    // A link is reached by Tab too; it opens by Enter or Space.
    FText->setFocusPolicy(Qt::StrongFocus);
    FText->installEventFilter(this);
}

TWebLabel::~TWebLabel()
{
    if (!FText)
        return;
    FText->removeEventFilter(this);
    CapturePointer(false);
}

bool TWebLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FText)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a double click comes as its own event type.
    case QEvent::MouseButtonDblClick:
        TextMouseDown();
        return true;
    case QEvent::MouseMove:
        TextMouseMove(static_cast<QMouseEvent *>(event)->position());
        return true;
    case QEvent::MouseButtonRelease:
        // May open the browser: nothing of this object is touched afterwards.
        TextMouseUp(static_cast<QMouseEvent *>(event)->position());
        return true;
    case QEvent::Leave:
        textLeave();
        return false;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                || key->key() == Qt::Key_Space)) {
            Open();
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The frame says where the keyboard is; the colours stay the
        // pointer's, so focus and hover never look alike.
        FText->update();
        return false;
    case QEvent::Paint:
        if (!FText->hasFocus())
            return false;
        // The label paints itself first; the frame goes on top.
        static_cast<QObject *>(FText.data())->event(event);
        paintFocusFrame();
        return true;
    default:
        return false;
    }
}

void TWebLabel::TextMouseDown()
{
    FDowned = true;
    CapturePointer(true);
    ApplyStateColor(FPressed);
}

void TWebLabel::TextMouseMove(const QPointF &pos)
{
    QRgb color;
    if (ContainsPointer(pos)) {
        if (FDowned) {
            color = FPressed;
        } else {
            color = FOver;
            CapturePointer(true);
        }
    } else {
        color = FNormal;
        if (!FDowned)
            CapturePointer(false);
    }
    ApplyStateColor(color);
}

void TWebLabel::TextMouseUp(const QPointF &pos)
{
    FDowned = false;
    CapturePointer(false);
    ApplyStateColor(FNormal);
    if (ContainsPointer(pos))
        Open();
}

void TWebLabel::Open()
{
    // Whoever hears of a missing browser may close the window and this.
    const QPointer<TWebLabel> self(this);
    const QString url = FURL;
    if (!OpenBrowser(url) && self)
        Q_EMIT noBrowser(url);
}

void TWebLabel::paintFocusFrame()
{
    // Round the text itself, not the whole width the label is given.
    const QFontMetrics metrics(FText->font());
    const QSize textSize(metrics.horizontalAdvance(FText->text()), metrics.height());
    const Qt::LayoutDirection direction = FText->layoutDirection();
    QRect frame = QStyle::alignedRect(direction,
                                      QStyle::visualAlignment(direction, FText->alignment()),
                                      textSize, FText->contentsRect());
    frame = frame.adjusted(-4, -1, 4, 1) & FText->rect().adjusted(0, 0, -1, -1);
    QPainter painter(FText);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(FOver), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(frame).translated(0.5, 0.5), 3, 3);
}

void TWebLabel::textLeave()
{
    // The pointer left the window without a move off the text reaching it:
    // a hovering label must not keep the capture.
    if (!FDowned)
        TextMouseMove(QPointF(-1, -1));
}

namespace {

bool canGrabPointer()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void TWebLabel::CapturePointer(bool on)
{
    if (!FText)
        return;
    if (on) {
        // Only a visible widget may hold the capture. Wayland grants it to
        // pop-ups alone; there the leave event ends the hover instead.
        if (FText->isVisible() && QWidget::mouseGrabber() != FText && canGrabPointer())
            FText->grabMouse();
    } else if (QWidget::mouseGrabber() == FText) {
        FText->releaseMouse();
    }
}

void TWebLabel::ApplyStateColor(QRgb color)
{
    if (!FText)
        return;
    const QColor textColor = QColor::fromRgba(color);
    QPalette palette = FText->palette();
    palette.setColor(QPalette::WindowText, textColor);
    palette.setColor(QPalette::Text, textColor);
    FText->setPalette(palette);

    // The whole style set is replaced, bold and italic included.
    QFont font = FText->font();
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(color != FNormal);
    FText->setFont(font);
}

bool TWebLabel::ContainsPointer(const QPointF &pos) const
{
    return FText && pos.x() >= 0 && pos.x() < FText->width() && pos.y() >= 0
        && pos.y() < FText->height();
}

} // namespace Tovi
