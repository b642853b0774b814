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

    QRgb FillColor() const { return m_fillColor; }
    void setFillColor(QRgb color);

    // Alpha 0 draws no outline.
    QRgb strokeColor() const { return m_strokeColor; }
    void setStrokeColor(QRgb color);

    qreal StrokeThickness() const { return m_strokeThickness; }
    void SetStrokeThickness(qreal thickness);

    // 0 draws square corners.
    qreal CornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    // Applies to the rectangle and everything inside it.
    qreal Opacity() const { return m_opacity; }
    void SetOpacity(qreal opacity);

    // Off: the pointer goes through to whatever lies beneath.
    bool HitTest() const { return m_hitTest; }
    void setHitTest(bool hitTest);

    // The halo is drawn inside the widget's rect, so the shape shrinks by
    // GlowSize() on every side while the glow is on.
    void setGlow(bool enabled, QRgb color, qreal softness, qreal opacity);
    bool glowEnabled() const { return m_glowEnabled; }
    QRgb glowColor() const { return m_glowColor; }
    qreal glowSoftness() const { return m_glowSoftness; }
    qreal glowOpacity() const { return m_glowOpacity; }
    int GlowSize() const;

    // Where the shape is drawn, in widget coordinates.
    QRectF shapeRect() const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintShape(QPainter &painter, const QRectF &rect) const;
    void renderGlow();

    QRgb m_fillColor = 0xFFFFFFFFu;
    QRgb m_strokeColor = 0xFF000000u;
    qreal m_strokeThickness = 1.0;
    qreal m_cornerRadius = 0.0;
    qreal m_opacity = 1.0;
    bool m_hitTest = true;
    bool FPressed = false;

    bool m_glowEnabled = false;
    QRgb m_glowColor = 0xFFFFD700u;
    qreal m_glowSoftness = 0.4;
    qreal m_glowOpacity = 0.9;
    QImage m_glowImage; // the halo for the current size, rebuilt on resize

    QGraphicsOpacityEffect *m_opacityEffect = nullptr; // owned by the widget once set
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

    QRgb Color() const { return m_color; }
    void SetColor(QRgb color);

    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);

    // Off (Qt::ElideNone) by default. A text cut to fit on its one line
    // shows whole in its tooltip, where the pointer reaches it (HitTest).
    Qt::TextElideMode ElideMode() const { return m_elideMode; }
    void SetElideMode(Qt::TextElideMode mode);
    // Whether the text is cut at the current width.
    bool isElided() const;

    // Off by default: the text lets the pointer through.
    bool HitTest() const { return m_hitTest; }
    void setHitTest(bool hitTest);

    // Of the text alone; at 0 it keeps its place but is not seen.
    qreal Opacity() const { return m_opacity; }
    void SetOpacity(qreal opacity);

    // A box outline in this colour wherever the one line shows the font's
    // missing-glyph shape, for fonts whose own shape draws nothing; fully
    // transparent (the default) for none. The text is drawn as ever.
    QRgb missingBoxColor() const { return m_missingBoxColor; }
    void setMissingBoxColor(QRgb color);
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
    QString shownText() const;

    QString FText;
    QRgb m_missingBoxColor = 0;
    // Laid out again only after a change of text, font, size or alignment.
    mutable QList<QRectF> m_missingBoxes;
    mutable bool m_missingBoxesValid = false;
    // Layouts ask for the size again and again; the text is measured
    // once per text and font.
    mutable QSize m_hint;
    mutable bool m_hintValid = false;
    QRgb m_color = 0xFF000000u;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    bool m_hitTest = false;
    qreal m_opacity = 1.0;
};

} // namespace Tovi
