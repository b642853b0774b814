#pragma once

#include "ColorMath.h"

#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace Tovi {

// Light and dark squares drawn under translucent colours.
QBrush chessboardBrush();

// A picker for one 32-bit ARGB colour: saturation/value area, hue strip at
// the right, alpha strip at the bottom.
class TColorPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QRgb color READ Color WRITE SetColor NOTIFY colorChanged)

public:
    explicit TColorPanel(QWidget *parent = nullptr);

    QRgb Color() const { return m_color; }
    // Keeps color exactly; emits ColorChanged only when it differs.
    void SetColor(QRgb color);

    // The hue the area shows; kept while the colour has none (greys).
    qreal Hue() const { return m_hue; }

    // The three areas in widget coordinates.
    QRect fieldRect() const;
    QRect hueRect() const;
    QRect alphaRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void colorChanged(QRgb color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Area { None, Field, Hue, Alpha };

    QRect previewRect() const;
    void renderField();
    void dragTo(Area area, const QPoint &pos);
    void applyHsv();
    void ChangeColor(QRgb color);

    QRgb m_color = 0xFFFFFFFFu;
    // What the markers show; greys and black leave hue and saturation as
    // they were, so dragging through them does not lose the hue.
    qreal m_hue = 0.0;
    qreal m_sat = 0.0;
    qreal m_val = 1.0;
    Area m_drag = Area::None;
    QPixmap m_field; // the area and the hue strip for the current size and hue
};

} // namespace Tovi
