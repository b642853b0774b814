/*
 * Keeps one layer per text widget, as its direct child, and paints the metric lines on it. Show
 * finds or makes the layer and places it; after that the layer follows the widget's size and font
 * by filtering its events.
 */
#include "MetricLinesLayer.h"

#include "SampleMetrics.h"

#include "PaintLayer.h"

#include <QEvent>
#include <QPainter>

namespace Glyphmere {

MetricLinesLayer::MetricLinesLayer(QWidget *text)
    : QWidget(text)
{
    setObjectName(QStringLiteral("layerMetricLines"));
    Tovi::makePaintLayer(this);
    setGeometry(text->rect());
    text->installEventFilter(this);
}

MetricLinesLayer *MetricLinesLayer::Of(QWidget *text)
{
    return text ? text->findChild<MetricLinesLayer *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void MetricLinesLayer::Show(QWidget *text, bool shown, QRgb back, QRgb color)
{
    if (!text)
        return;
    MetricLinesLayer *layer = Of(text);
    // A hidden layer is kept for the next showing, and none is made just to be hidden.
    if (!shown) {
        if (layer)
            layer->hide();
        return;
    }
    if (!layer)
        layer = new MetricLinesLayer(text);
    if (layer->m_back != back || layer->m_color != color) {
        layer->m_back = back;
        layer->m_color = color;
        layer->update();
    }
    layer->setGeometry(text->rect());
    // Children added to the text widget since the last showing would otherwise cover the lines.
    layer->raise();
    layer->show();
}

bool MetricLinesLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        // paintEvent reads the font afresh, so a repaint is enough.
        case QEvent::FontChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MetricLinesLayer::paintEvent(QPaintEvent *)
{
    // The text below draws in its own font over its whole area.
    QPainter painter(this);
    paintMetricLines(painter, parentWidget()->font(), QRectF(rect()), m_back, m_color);
}

} // namespace Glyphmere
