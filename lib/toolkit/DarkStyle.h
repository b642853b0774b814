#pragma once

#include "FadeTracker.h"

#include <QProxyStyle>

class QStyleOptionComboBox;
class QStyleOptionSlider;
class QStyleOptionSpinBox;

namespace Tovi {

// The drawing style under the dark sheet: it paints what a sheet cannot
// express (button rings, check marks, spin signs, scroll bars, the size grip,
// hover fades) and leaves everything else to Fusion.
class DarkStyle : public QProxyStyle
{
    Q_OBJECT

public:
    DarkStyle();
    ~DarkStyle() override;

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

private:
    enum FadeKey { HoverFade, CheckFade, ThumbFade };

    qreal fadeLevel(const QWidget *widget, FadeKey key, bool on, int fullMs,
                    bool fadeOut = true) const;

    void drawFace(QPainter *painter, const QRect &rect, const QStyleOption *option,
                  const QWidget *widget) const;
    void drawCheck(QPainter *painter, const QStyleOption *option, const QWidget *widget,
                   bool fade) const;
    void drawScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                       const QWidget *widget) const;
    void drawComboBox(const QStyleOptionComboBox *option, QPainter *painter,
                      const QWidget *widget) const;
    void drawSpinBox(const QStyleOptionSpinBox *option, QPainter *painter,
                     const QWidget *widget) const;

    // Painting must not change what the style is, but fades are remembered
    // from one paint to the next.
    mutable FadeTracker m_fades;
};

} // namespace Tovi
