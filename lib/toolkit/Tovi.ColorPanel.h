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
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor NOTIFY ColorChanged)

public:
    explicit TColorPanel(QWidget *iParent = nullptr);

    quint32 Color() const { return FColor; }
    // Keeps iColor exactly; emits ColorChanged only when it differs.
    void SetColor(quint32 iColor);

    // The hue the area shows; kept while the colour has none (greys).
    qreal Hue() const { return FHue; }

    // The three areas in widget coordinates.
    QRect FieldRect() const;
    QRect HueRect() const;
    QRect AlphaRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ColorChanged(quint32 iColor);

protected:
    void paintEvent(QPaintEvent *iEvent) override;
    void resizeEvent(QResizeEvent *iEvent) override;
    void mousePressEvent(QMouseEvent *iEvent) override;
    void mouseMoveEvent(QMouseEvent *iEvent) override;
    void mouseReleaseEvent(QMouseEvent *iEvent) override;
    void keyPressEvent(QKeyEvent *iEvent) override;
    void focusInEvent(QFocusEvent *iEvent) override;
    void focusOutEvent(QFocusEvent *iEvent) override;

private:
    enum class TArea { None, Field, Hue, Alpha };

    QRect PreviewRect() const;
    void RenderField();
    void DragTo(TArea iArea, const QPoint &iPos);
    void ApplyHsv();
    void ChangeColor(quint32 iColor);

    quint32 FColor = 0xFFFFFFFFu;
    // What the markers show; greys and black leave hue and saturation as
    // they were, so dragging through them does not lose the hue.
    qreal FHue = 0.0;
    qreal FSat = 0.0;
    qreal FVal = 1.0;
    TArea FDrag = TArea::None;
    QPixmap FField; // the area and the hue strip for the current size and hue
};

} // namespace Tovi
