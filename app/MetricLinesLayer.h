#pragma once

#include <QRgb>
#include <QWidget>

namespace Glyphmere {

// Thin lines at a sample's baseline, x-height, cap height, ascender and
// descender, painted over the text widget it lies on and as large as it.
class MetricLinesLayer : public QWidget
{
    Q_OBJECT

public:
    // The layer of text, made when it is first shown.
    static MetricLinesLayer *Of(QWidget *text);
    // Shows the lines of text's font over text, or hides them.
    static void Show(QWidget *text, bool shown, QRgb back, QRgb color);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MetricLinesLayer(QWidget *text);

    QRgb m_back = 0xFFFFFFFFu;
    QRgb m_color = 0xFF000000u;
};

} // namespace Glyphmere
