#pragma once

#include "Tovi.ColorMath.h"

#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace Tovi {

// Light and dark squares drawn under translucent colours.
QBrush ChessboardBrush();

// A picker for one 32-bit ARGB colour: saturation/value area, hue strip at
// the right, alpha strip at the bottom.
class TColorPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QRgb color READ Color WRITE SetColor NOTIFY ColorChanged)

public:
    explicit TColorPanel(QWidget *parent = nullptr);

    QRgb Color() const { return FColor; }
    // Keeps color exactly; emits ColorChanged only when it differs.
    void SetColor(QRgb color);

    // The hue the area shows; kept while the colour has none (greys).
    qreal Hue() const { return FHue; }

    // The three areas in widget coordinates.
    QRect FieldRect() const;
    QRect HueRect() const;
    QRect AlphaRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ColorChanged(QRgb color);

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
    enum class TArea { None, Field, Hue, Alpha };

    QRect PreviewRect() const;
    void RenderField();
    void DragTo(TArea area, const QPoint &pos);
    void ApplyHsv();
    void ChangeColor(QRgb color);

    QRgb FColor = 0xFFFFFFFFu;
    // What the markers show; greys and black leave hue and saturation as
    // they were, so dragging through them does not lose the hue.
    qreal FHue = 0.0;
    qreal FSat = 0.0;
    qreal FVal = 1.0;
    TArea FDrag = TArea::None;
    QPixmap FField; // the area and the hue strip for the current size and hue
};

} // namespace Tovi
