#pragma once

#include <QObject>
#include <QRgb>

class QWidget;

namespace Tovi {

// The look of an edit that the style sheet cannot give: the inner outline
// one pixel inside the border, and a soft glow around the edit while it has
// the focus. The glow is a drop shadow without offset, drawn by Qt itself,
// so it needs no compositor.
class FocusGlow : public QObject
{
    Q_OBJECT

public:
    // Once per edit; later calls do nothing.
    static void Attach(QWidget *edit);

    static constexpr QRgb glowColor = 0xFF65C8E0u;
    static constexpr QRgb InnerOutlineColor = 0xFF181818u;
    // Softness 0.3 of the design, as a blur radius in pixels.
    static constexpr qreal GlowRadius = 9.0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusGlow(QWidget *edit);

    QWidget *FEdit;
    QWidget *m_innerOutline;
};

} // namespace Tovi
