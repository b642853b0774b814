#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QRgb>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace Tovi {

// A painted rectangle that can also hold other widgets: fill, outline,
// rounded corners, a soft outer glow, and an opacity that covers its
// children too.
class TRectangle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)

public:
    explicit TRectangle(QWidget *parent = nullptr);
    ~TRectangle() override;

    QRgb FillColor() const { return FFillColor; }
    void SetFillColor(QRgb color);

    // Alpha 0 draws no outline.
    QRgb StrokeColor() const { return FStrokeColor; }
    void SetStrokeColor(QRgb color);

    qreal StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(qreal thickness);

    // 0 draws square corners.
    qreal CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(qreal radius);

    // Applies to the rectangle and everything inside it.
    qreal Opacity() const { return FOpacity; }
    void SetOpacity(qreal opacity);

    // Off: the pointer goes through to whatever lies beneath.
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool hitTest);

    // The halo is drawn inside the widget's rect, so the shape shrinks by
    // GlowSize() on every side while the glow is on.
    void SetGlow(bool enabled, QRgb color, qreal softness, qreal opacity);
    bool GlowEnabled() const { return FGlowEnabled; }
    QRgb GlowColor() const { return FGlowColor; }
    qreal GlowSoftness() const { return FGlowSoftness; }
    qreal GlowOpacity() const { return FGlowOpacity; }
    int GlowSize() const;

    // Where the shape is drawn, in widget coordinates.
    QRectF ShapeRect() const;

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void PaintShape(QPainter &painter, const QRectF &rect) const;
    void RenderGlow();

    QRgb FFillColor = 0xFFFFFFFFu;
    QRgb FStrokeColor = 0xFF000000u;
    qreal FStrokeThickness = 1.0;
    qreal FCornerRadius = 0.0;
    qreal FOpacity = 1.0;
    bool FHitTest = true;
    bool FPressed = false;

    bool FGlowEnabled = false;
    QRgb FGlowColor = 0xFFFFD700u;
    qreal FGlowSoftness = 0.4;
    qreal FGlowOpacity = 0.9;
    QImage FGlowImage; // the halo for the current size, rebuilt on resize

    QGraphicsOpacityEffect *FOpacityEffect = nullptr; // owned by the widget once set
};

// A painted line of text: no accelerator handling, no eliding, clipped by
// the widget's bounds. The font is the widget's font.
class TText : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)

public:
    explicit TText(QWidget *parent = nullptr);
    explicit TText(const QString &text, QWidget *parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString &text);

    QRgb Color() const { return FColor; }
    void SetColor(QRgb color);

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wordWrap);

    // Off (Qt::ElideNone) by default. A text cut to fit on its one line
    // shows whole in its tooltip, where the pointer reaches it (HitTest).
    Qt::TextElideMode ElideMode() const { return FElideMode; }
    void SetElideMode(Qt::TextElideMode mode);
    // Whether the text is cut at the current width.
    bool IsElided() const;

    // Off by default: the text lets the pointer through.
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool hitTest);

    // Of the text alone; at 0 it keeps its place but is not seen.
    qreal Opacity() const { return FOpacity; }
    void SetOpacity(qreal opacity);

    // A box outline in this colour wherever the one line shows the font's
    // missing-glyph shape, for fonts whose own shape draws nothing; fully
    // transparent (the default) for none. The text is drawn as ever.
    QRgb MissingBoxColor() const { return FMissingBoxColor; }
    void SetMissingBoxColor(QRgb color);
    // The boxes as last drawn, in the text's coordinates.
    QList<QRectF> MissingBoxes() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString ShownText() const;

    QString FText;
    QRgb FMissingBoxColor = 0;
    // Laid out again only after a change of text, font, size or alignment.
    mutable QList<QRectF> FMissingBoxes;
    mutable bool FMissingBoxesValid = false;
    // Layouts ask for the size again and again; the text is measured
    // once per text and font.
    mutable QSize FHint;
    mutable bool FHintValid = false;
    QRgb FColor = 0xFF000000u;
    Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool FWordWrap = false;
    Qt::TextElideMode FElideMode = Qt::ElideNone;
    bool FHitTest = false;
    qreal FOpacity = 1.0;
};

} // namespace Tovi
