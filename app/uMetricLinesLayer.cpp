/*
 * Draws metric lines over a text widget, on a child layer made the first time they are shown. Show
 * finds that layer again through Of, hands it the colours, and hides it rather than deleting it;
 * an event filter on the text keeps the layer in step.
 */
#include "uMetricLinesLayer.h"

#include "uSampleMetrics.h"

#include "Tovi.PaintLayer.h"

#include <QEvent>
#include <QPainter>

namespace Glyphmere {

TMetricLinesLayer::TMetricLinesLayer(QWidget *text)
    : QWidget(text)
{
    setObjectName(QStringLiteral("layerMetricLines"));
    Tovi::makePaintLayer(this);
    setGeometry(text->rect());
    text->installEventFilter(this);
}

TMetricLinesLayer *TMetricLinesLayer::Of(QWidget *text)
{
    // Direct children only, so a nested widget's layer is not taken for this one's.
    return text ? text->findChild<TMetricLinesLayer *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void TMetricLinesLayer::Show(QWidget *text, bool shown, QRgb back, QRgb color)
{
    if (!text)
        return;
    TMetricLinesLayer *layer = Of(text);
    // Hiding never creates a layer.
    if (!shown) {
        if (layer)
            layer->hide();
        return;
    }
    if (!layer)
        layer = new TMetricLinesLayer(text);
    if (layer->m_back != back || layer->m_color != color) {
        layer->m_back = back;
        layer->m_color = color;
        layer->update();
    }
    layer->setGeometry(text->rect());
    // Children added to the text since the last call would otherwise cover the lines.
    layer->raise();
    layer->show();
}

bool TMetricLinesLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        // The font is read while painting, so a repaint is enough.
        case QEvent::FontChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMetricLinesLayer::paintEvent(QPaintEvent *)
{
    // The text below draws in its own font over its whole area.
    QPainter painter(this);
    PaintMetricLines(painter, parentWidget()->font(), QRectF(rect()), m_back, m_color);
}

} // namespace Glyphmere
