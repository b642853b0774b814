#include "Tovi.StyleBook.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace Tovi {

namespace {

// The book's palette (ARGB).
constexpr QRgb cWindow = 0xFF343434;
constexpr QRgb cPanel = 0xFF484848;
constexpr QRgb cAlternate = 0xFF4E4E4E;
constexpr QRgb cDarkOutline = 0xFF1C1C1C;
constexpr QRgb cLightOutline = 0xFF595959;
constexpr QRgb cEdit = 0xFF191919;
constexpr QRgb cEditOutline = 0xFF393939;
constexpr QRgb cFaceTop = 0xFF585858;
constexpr QRgb cFaceMiddle = 0xFF515151;
constexpr QRgb cFaceBottom = 0xFF494949;
constexpr QRgb cFaceHoverTop = 0xFF484848;
constexpr QRgb cFacePressedTop = 0xFF424242;
constexpr QRgb cFaceOutline = 0xFF6A6A6A;
constexpr QRgb cFaceRingOuter = 0xFF515151;
constexpr QRgb cFaceRingInner = 0xFF1C1C1C;
constexpr QRgb cSelection = 0x802B6E7F;
constexpr QRgb cFocus = 0xFF65C8E0;
constexpr QRgb cLabelText = 0xFFFDFDFD;
constexpr QRgb cItemText = 0xFFE8E8E8;
constexpr QRgb cButtonText = 0xFFFFFFFF;
constexpr QRgb cDisabledText = 0xFF7E7E7E;
constexpr QRgb cCheckFill = 0xFF585858;
constexpr QRgb cCheckHover = 0xFF686868;
constexpr QRgb cThumb = 0xFF888888;
constexpr QRgb cThumbHover = 0xFFAAAAAA;
constexpr QRgb cArrow = 0xFFCACACA;
constexpr QRgb cGrip = 0xFF8A8A8A;

constexpr int cScrollExtent = 15;
constexpr int cScrollButton = 18;
constexpr int cScrollSliderMin = 20;
constexpr int cComboArrowWidth = 18;
constexpr int cSpinButtonWidth = 20;
constexpr int cEditInset = 3;
constexpr int cIndicator = 13;
constexpr int cIndicatorSpacing = 7; // 13 + 7: the 20-wide check column
constexpr int cSizeGrip = 20;

constexpr int cFaceFadeMs = 200;
constexpr int cFadeMs = 100;

QColor Mix(QRgb iFrom, QRgb iTo, qreal iLevel)
{
    const QColor a = QColor::fromRgba(iFrom);
    const QColor b = QColor::fromRgba(iTo);
    const auto lerp = [iLevel](int x, int y) { return int(std::lround(x + (y - x) * iLevel)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

// Half-pixel inset so 1-wide lines fall on whole pixels.
QRectF LineRect(const QRect &iRect, qreal iInset)
{
    return QRectF(iRect).adjusted(iInset + 0.5, iInset + 0.5, -iInset - 0.5, -iInset - 0.5);
}

void Outline(QPainter *iPainter, const QRect &iRect, qreal iInset, const QColor &iColor,
             qreal iRadius = 0)
{
    const QRectF r = LineRect(iRect, iInset);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    iPainter->setPen(QPen(iColor, 1));
    iPainter->setBrush(Qt::NoBrush);
    if (iRadius > 0)
        iPainter->drawRoundedRect(r, iRadius, iRadius);
    else
        iPainter->drawRect(r);
}

// Panel with the dark outline and the light one just inside it.
void DrawPanel(QPainter *iPainter, const QRect &iRect, const QBrush &iFill)
{
    iPainter->save();
    if (iFill.style() != Qt::NoBrush)
        iPainter->fillRect(iRect, iFill);
    Outline(iPainter, iRect, 0, QColor::fromRgba(cDarkOutline));
    Outline(iPainter, iRect, 1, QColor::fromRgba(cLightOutline));
    iPainter->restore();
}

void DrawArrow(QPainter *iPainter, const QRectF &iRect, Qt::ArrowType iType, const QColor &iColor)
{
    // A flat triangle, 8 across and 4.5 deep at most.
    const qreal across = std::min<qreal>(8, std::min(iRect.width(), iRect.height()) - 2);
    if (across <= 1)
        return;
    const qreal depth = across * 0.56;
    const QPointF c = iRect.center();
    QPolygonF tri;
    switch (iType) {
    case Qt::UpArrow:
        tri << QPointF(c.x() - across / 2, c.y() + depth / 2) << QPointF(c.x() + across / 2, c.y() + depth / 2)
            << QPointF(c.x(), c.y() - depth / 2);
        break;
    case Qt::DownArrow:
        tri << QPointF(c.x() - across / 2, c.y() - depth / 2) << QPointF(c.x() + across / 2, c.y() - depth / 2)
            << QPointF(c.x(), c.y() + depth / 2);
        break;
    case Qt::LeftArrow:
        tri << QPointF(c.x() + depth / 2, c.y() - across / 2) << QPointF(c.x() + depth / 2, c.y() + across / 2)
            << QPointF(c.x() - depth / 2, c.y());
        break;
    default:
        tri << QPointF(c.x() - depth / 2, c.y() - across / 2) << QPointF(c.x() - depth / 2, c.y() + across / 2)
            << QPointF(c.x() + depth / 2, c.y());
        break;
    }
    iPainter->save();
    iPainter->setRenderHint(QPainter::Antialiasing);
    iPainter->setPen(Qt::NoPen);
    iPainter->setBrush(iColor);
    iPainter->drawPolygon(tri);
    iPainter->restore();
}

// The drawing style under the sheet: it paints what a sheet cannot express
// and leaves everything else to Fusion.
class TDarkStyle : public QProxyStyle
{
public:
    TDarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void polish(QWidget *iWidget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement iElement, const QStyleOption *iOption, QPainter *iPainter,
                       const QWidget *iWidget) const override;
    void drawControl(ControlElement iElement, const QStyleOption *iOption, QPainter *iPainter,
                     const QWidget *iWidget) const override;
    void drawComplexControl(ComplexControl iControl, const QStyleOptionComplex *iOption,
                            QPainter *iPainter, const QWidget *iWidget) const override;
    QRect subControlRect(ComplexControl iControl, const QStyleOptionComplex *iOption,
                         SubControl iSub, const QWidget *iWidget) const override;
    SubControl hitTestComplexControl(ComplexControl iControl, const QStyleOptionComplex *iOption,
                                     const QPoint &iPos, const QWidget *iWidget) const override;
    QSize sizeFromContents(ContentsType iType, const QStyleOption *iOption, const QSize &iSize,
                           const QWidget *iWidget) const override;
    int pixelMetric(PixelMetric iMetric, const QStyleOption *iOption,
                    const QWidget *iWidget) const override;
    int styleHint(StyleHint iHint, const QStyleOption *iOption, const QWidget *iWidget,
                  QStyleHintReturn *iReturn) const override;

private:
    enum TFadeKey { fkHover, fkCheck, fkThumb };

    struct TFade
    {
        qreal Value = 0;
        qreal Target = 0;
        QVariantAnimation *Anim = nullptr;
    };

    // Level 0..1 of a fading state of a widget; starts a fade when the state
    // changed since the last paint. Without a widget there is nothing to fade.
    qreal FadeLevel(const QWidget *iWidget, TFadeKey iKey, bool iOn, int iMs, bool iFadeOut = true) const;

    void DrawFace(QPainter *iPainter, const QRect &iRect, const QStyleOption *iOption,
                  const QWidget *iWidget) const;
    void DrawCheck(QPainter *iPainter, const QStyleOption *iOption, const QWidget *iWidget,
                   bool iFade) const;
    void DrawSpinSign(QPainter *iPainter, const QStyleOption *iOption, bool iPlus) const;
    void DrawScrollBar(const QStyleOptionSlider *iOption, QPainter *iPainter, const QWidget *iWidget) const;
    void DrawComboBox(const QStyleOptionComboBox *iOption, QPainter *iPainter, const QWidget *iWidget) const;
    void DrawSpinBox(const QStyleOptionSpinBox *iOption, QPainter *iPainter, const QWidget *iWidget) const;
    void DrawSizeGrip(const QStyleOption *iOption, QPainter *iPainter) const;

    mutable QHash<const QWidget *, QHash<int, TFade>> FFades;
};

qreal TDarkStyle::FadeLevel(const QWidget *iWidget, TFadeKey iKey, bool iOn, int iMs, bool iFadeOut) const
{
    const qreal target = iOn ? 1 : 0;
    if (!iWidget)
        return target;
    auto widgetIt = FFades.find(iWidget);
    if (widgetIt == FFades.end()) {
        widgetIt = FFades.insert(iWidget, {});
        QObject::connect(iWidget, &QObject::destroyed, const_cast<TDarkStyle *>(this),
                         [this, iWidget] { FFades.remove(iWidget); });
    }
    auto it = widgetIt->find(iKey);
    if (it == widgetIt->end()) {
        // First sight: no fade into the state a widget is shown in.
        widgetIt->insert(iKey, TFade{target, target, nullptr});
        return target;
    }
    TFade &fade = *it;
    if (fade.Target != target) {
        fade.Target = target;
        if (!fade.Anim) {
            auto *widget = const_cast<QWidget *>(iWidget);
            fade.Anim = new QVariantAnimation(widget);
            QObject::connect(fade.Anim, &QVariantAnimation::valueChanged, widget,
                             [this, widget, iKey](const QVariant &iValue) {
                                 auto w = FFades.find(widget);
                                 if (w == FFades.end())
                                     return;
                                 auto f = w->find(iKey);
                                 if (f != w->end())
                                     f->Value = iValue.toReal();
                                 widget->update();
                             });
        }
        fade.Anim->stop();
        if (!iFadeOut && target == 0) {
            fade.Value = 0;
        } else {
            fade.Anim->setStartValue(fade.Value);
            fade.Anim->setEndValue(target);
            fade.Anim->setDuration(std::max(1, int(std::lround(iMs * std::abs(target - fade.Value)))));
            fade.Anim->start();
        }
    }
    return fade.Value;
}

void TDarkStyle::polish(QWidget *iWidget)
{
    QProxyStyle::polish(iWidget);
    // The drop-down's open list is slightly translucent.
    if (iWidget->inherits("QComboBoxPrivateContainer"))
        iWidget->setWindowOpacity(0.95);
}

void TDarkStyle::DrawFace(QPainter *iPainter, const QRect &iRect, const QStyleOption *iOption,
                          const QWidget *iWidget) const
{
    const bool enabled = iOption->state & State_Enabled;
    const bool sunken = iOption->state & (State_Sunken | State_On);
    const bool hover = enabled && (iOption->state & State_MouseOver);
    const bool focus = (iOption->state & State_HasFocus) && (iOption->state & State_KeyboardFocusChange
                                                            || !iWidget || iWidget->hasFocus());
    const qreal level = FadeLevel(iWidget, fkHover, hover, cFaceFadeMs);

    iPainter->save();
    iPainter->setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(iRect).adjusted(2, 2, -2, -2);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, sunken ? QColor::fromRgba(cFacePressedTop) : Mix(cFaceTop, cFaceHoverTop, level));
    gradient.setColorAt(0.475, QColor::fromRgba(cFaceMiddle));
    gradient.setColorAt(1, QColor::fromRgba(cFaceBottom));
    iPainter->setPen(Qt::NoPen);
    iPainter->setBrush(gradient);
    iPainter->drawRoundedRect(face, 1.5, 1.5);

    Outline(iPainter, iRect, 0, focus ? QColor::fromRgba(cFocus) : QColor::fromRgba(cFaceRingOuter), 3);
    Outline(iPainter, iRect, 1, QColor::fromRgba(cFaceOutline), 2.5);
    Outline(iPainter, iRect, 2, QColor::fromRgba(cFaceRingInner), 1.5);
    if (!enabled)
        iPainter->fillRect(face, QColor(0x34, 0x34, 0x34, 0x60));
    iPainter->restore();
}

void TDarkStyle::DrawCheck(QPainter *iPainter, const QStyleOption *iOption, const QWidget *iWidget,
                           bool iFade) const
{
    const bool enabled = iOption->state & State_Enabled;
    const bool hover = enabled && (iOption->state & State_MouseOver);
    const bool on = iOption->state & State_On;
    const bool partial = iOption->state & State_NoChange;
    const QWidget *fadeWidget = iFade ? iWidget : nullptr;
    const qreal hoverLevel = FadeLevel(fadeWidget, fkHover, hover, cFadeMs);
    // The mark fades in and vanishes at once.
    const qreal checkLevel = FadeLevel(fadeWidget, fkCheck, on || partial, cFadeMs, false);

    const QRect &area = iOption->rect;
    const QRect box(area.x() + (area.width() - cIndicator) / 2, area.y() + (area.height() - cIndicator) / 2,
                    cIndicator, cIndicator);
    iPainter->save();
    DrawPanel(iPainter, box, Mix(cCheckFill, cCheckHover, hoverLevel));
    if (checkLevel > 0) {
        iPainter->setRenderHint(QPainter::Antialiasing);
        QColor mark(enabled ? 0xFFFFFFFF : cDisabledText);
        mark.setAlphaF(mark.alphaF() * checkLevel);
        const QPointF o = box.topLeft();
        if (partial && !on) {
            iPainter->fillRect(QRectF(o + QPointF(3.5, 5.5), QSizeF(6, 2)), mark);
        } else {
            // A 9 x 9 tick in the box's inner square.
            QPainterPath tick;
            tick.moveTo(o + QPointF(3.0, 6.6));
            tick.lineTo(o + QPointF(5.4, 9.2));
            tick.lineTo(o + QPointF(10.2, 3.4));
            iPainter->setPen(QPen(mark, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            iPainter->setBrush(Qt::NoBrush);
            iPainter->drawPath(tick);
        }
    }
    iPainter->restore();
}

void TDarkStyle::DrawSpinSign(QPainter *iPainter, const QStyleOption *iOption, bool iPlus) const
{
    const QRectF r = iOption->rect;
    const qreal arm = std::floor(std::min<qreal>(9, std::min(r.width(), r.height()) - 4) / 2);
    if (arm < 1)
        return;
    QColor color(iOption->state & State_Enabled ? 0xFFFFFFFF : cDisabledText);
    // Snap to the pixel grid so the 2-wide strokes stay crisp.
    const QPointF c(std::floor(r.center().x()) + 0.5, std::floor(r.center().y()) + 0.5);
    iPainter->save();
    iPainter->setRenderHint(QPainter::Antialiasing, false);
    iPainter->fillRect(QRectF(c.x() - arm - 0.5, c.y() - 1, 2 * arm + 1, 2), color);
    if (iPlus)
        iPainter->fillRect(QRectF(c.x() - 1, c.y() - arm - 0.5, 2, 2 * arm + 1), color);
    iPainter->restore();
}

void TDarkStyle::DrawSizeGrip(const QStyleOption *iOption, QPainter *iPainter) const
{
    // Three rows of dots in the corner the grip resizes from.
    Qt::Corner corner = Qt::BottomRightCorner;
    if (const auto *grip = qstyleoption_cast<const QStyleOptionSizeGrip *>(iOption))
        corner = grip->corner;
    const QRect r = iOption->rect;
    iPainter->save();
    const int step = 4;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3 - a; ++b) {
            // Dot a rows up and b columns in from the corner, filling its triangle.
            int px = r.right() - 4 - step * (a + b);
            int py = r.bottom() - 4 - step * a;
            if (corner == Qt::BottomLeftCorner || corner == Qt::TopLeftCorner)
                px = r.left() + (r.right() - px) - 1;
            if (corner == Qt::TopRightCorner || corner == Qt::TopLeftCorner)
                py = r.top() + (r.bottom() - py) - 1;
            iPainter->fillRect(QRect(px, py, 2, 2), QColor::fromRgba(cGrip));
        }
    }
    iPainter->restore();
}

void TDarkStyle::DrawScrollBar(const QStyleOptionSlider *iOption, QPainter *iPainter,
                               const QWidget *iWidget) const
{
    const bool enabled = iOption->state & State_Enabled;
    const bool horizontal = iOption->orientation == Qt::Horizontal;
    iPainter->save();

    // The track with the dark outline.
    iPainter->fillRect(iOption->rect, QColor::fromRgba(cPanel));
    Outline(iPainter, iOption->rect, 0, QColor::fromRgba(cDarkOutline));

    const auto drawButton = [&](SubControl iSub, Qt::ArrowType iArrow) {
        const QRect r = subControlRect(CC_ScrollBar, iOption, iSub, iWidget);
        if (r.isEmpty())
            return;
        if (iOption->activeSubControls & iSub) {
            if (iOption->state & State_Sunken)
                iPainter->fillRect(r.adjusted(1, 1, -1, -1), QColor(0x3C, 0x3C, 0x3C));
            else if (iOption->state & State_MouseOver)
                iPainter->fillRect(r.adjusted(1, 1, -1, -1), QColor(0x55, 0x55, 0x55));
        }
        const bool can = iSub == SC_ScrollBarSubLine ? iOption->sliderValue > iOption->minimum
                                                     : iOption->sliderValue < iOption->maximum;
        DrawArrow(iPainter, r, iArrow,
                  QColor::fromRgba(enabled && can ? cArrow : 0xFF6E6E6E));
    };
    drawButton(SC_ScrollBarSubLine, horizontal ? Qt::LeftArrow : Qt::UpArrow);
    drawButton(SC_ScrollBarAddLine, horizontal ? Qt::RightArrow : Qt::DownArrow);

    if (enabled && iOption->maximum > iOption->minimum) {
        const QRect slider = subControlRect(CC_ScrollBar, iOption, SC_ScrollBarSlider, iWidget);
        const bool over = (iOption->activeSubControls & SC_ScrollBarSlider)
                          && (iOption->state & (State_MouseOver | State_Sunken));
        const qreal level = FadeLevel(iWidget, fkThumb, over, cFadeMs);
        // Keep the track's outline visible around the thumb.
        const QRect thumb = horizontal ? slider.adjusted(0, 1, 0, -1) : slider.adjusted(1, 0, -1, 0);
        DrawPanel(iPainter, thumb, Mix(cThumb, cThumbHover, level));
    }
    iPainter->restore();
}

void TDarkStyle::DrawComboBox(const QStyleOptionComboBox *iOption, QPainter *iPainter,
                              const QWidget *iWidget) const
{
    QStyleOptionComboBox face(*iOption);
    if (iOption->state & State_On)
        face.state |= State_Sunken;
    DrawFace(iPainter, iOption->rect, &face, iWidget);
    if (iOption->subControls & SC_ComboBoxArrow) {
        const QRect arrow = subControlRect(CC_ComboBox, iOption, SC_ComboBoxArrow, iWidget);
        DrawArrow(iPainter, arrow, Qt::DownArrow,
                  QColor::fromRgba(iOption->state & State_Enabled ? cArrow : 0xFF6E6E6E));
    }
}

void TDarkStyle::DrawSpinBox(const QStyleOptionSpinBox *iOption, QPainter *iPainter,
                             const QWidget *iWidget) const
{
    const bool enabled = iOption->state & State_Enabled;
    iPainter->save();
    if (iOption->frame) {
        iPainter->fillRect(iOption->rect, QColor::fromRgba(cEdit));
        const bool focus = iOption->state & State_HasFocus;
        Outline(iPainter, iOption->rect, 0, QColor::fromRgba(focus ? cFocus : cEditOutline));
    }
    if (iOption->buttonSymbols != QAbstractSpinBox::NoButtons) {
        const auto button = [&](SubControl iSub, bool iPlus, QAbstractSpinBox::StepEnabledFlag iStep) {
            const QRect r = subControlRect(CC_SpinBox, iOption, iSub, iWidget);
            const bool can = enabled && (iOption->stepEnabled & iStep);
            if (can && (iOption->activeSubControls & iSub)) {
                if (iOption->state & State_Sunken)
                    iPainter->fillRect(r, QColor(0x10, 0x10, 0x10));
                else if (iOption->state & State_MouseOver)
                    iPainter->fillRect(r, QColor(0x2A, 0x2A, 0x2A));
            }
            QStyleOption sign(*iOption);
            sign.rect = r;
            if (!can)
                sign.state &= ~State_Enabled;
            DrawSpinSign(iPainter, &sign, iPlus);
        };
        button(SC_SpinBoxDown, false, QAbstractSpinBox::StepDownEnabled);
        button(SC_SpinBoxUp, true, QAbstractSpinBox::StepUpEnabled);
    }
    iPainter->restore();
}

void TDarkStyle::drawPrimitive(PrimitiveElement iElement, const QStyleOption *iOption, QPainter *iPainter,
                               const QWidget *iWidget) const
{
    switch (iElement) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_PanelButtonTool:
        if (iElement == PE_PanelButtonTool && !(iOption->state & (State_Raised | State_Sunken | State_On)))
            return; // an auto-raise tool button at rest is flat
        DrawFace(iPainter, iOption->rect, iOption, iWidget);
        return;
    case PE_FrameFocusRect:
        // Focus shows as a ring or a border colour instead.
        return;
    case PE_FrameDefaultButton:
        return;
    case PE_IndicatorCheckBox:
        DrawCheck(iPainter, iOption, iWidget, true);
        return;
    case PE_IndicatorItemViewItemCheck:
        DrawCheck(iPainter, iOption, iWidget, false);
        return;
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinPlus:
        DrawSpinSign(iPainter, iOption, true);
        return;
    case PE_IndicatorSpinDown:
    case PE_IndicatorSpinMinus:
        DrawSpinSign(iPainter, iOption, false);
        return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: {
        const Qt::ArrowType type = iElement == PE_IndicatorArrowUp     ? Qt::UpArrow
                                   : iElement == PE_IndicatorArrowDown ? Qt::DownArrow
                                   : iElement == PE_IndicatorArrowLeft ? Qt::LeftArrow
                                                                       : Qt::RightArrow;
        DrawArrow(iPainter, iOption->rect, type,
                  QColor::fromRgba(iOption->state & State_Enabled ? cArrow : 0xFF6E6E6E));
        return;
    }
    case PE_Frame:
        DrawPanel(iPainter, iOption->rect, Qt::NoBrush);
        return;
    case PE_PanelStatusBar:
        DrawPanel(iPainter, iOption->rect, QColor::fromRgba(cPanel));
        return;
    case PE_FrameStatusBarItem:
        return;
    case PE_PanelScrollAreaCorner:
        iPainter->fillRect(iOption->rect, QColor::fromRgba(cPanel));
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(iElement, iOption, iPainter, iWidget);
}

void TDarkStyle::drawControl(ControlElement iElement, const QStyleOption *iOption, QPainter *iPainter,
                             const QWidget *iWidget) const
{
    switch (iElement) {
    case CE_Splitter:
        iPainter->fillRect(iOption->rect, QColor::fromRgba(cDarkOutline));
        return;
    case CE_SizeGrip:
        DrawSizeGrip(iOption, iPainter);
        return;
    case CE_ShapedFrame:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(iOption)) {
            if (frame->frameShape == QFrame::StyledPanel || frame->frameShape == QFrame::Panel
                || frame->frameShape == QFrame::Box || frame->frameShape == QFrame::WinPanel) {
                DrawPanel(iPainter, iOption->rect, Qt::NoBrush);
                return;
            }
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(iElement, iOption, iPainter, iWidget);
}

void TDarkStyle::drawComplexControl(ComplexControl iControl, const QStyleOptionComplex *iOption,
                                    QPainter *iPainter, const QWidget *iWidget) const
{
    if (iControl == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(iOption)) {
            DrawScrollBar(bar, iPainter, iWidget);
            return;
        }
    }
    if (iControl == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(iOption);
            combo && !combo->editable) {
            DrawComboBox(combo, iPainter, iWidget);
            return;
        }
    }
    if (iControl == CC_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(iOption)) {
            DrawSpinBox(spin, iPainter, iWidget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(iControl, iOption, iPainter, iWidget);
}

QRect TDarkStyle::subControlRect(ComplexControl iControl, const QStyleOptionComplex *iOption, SubControl iSub,
                                 const QWidget *iWidget) const
{
    if (iControl == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(iOption)) {
            const QRect r = bar->rect;
            const bool horizontal = bar->orientation == Qt::Horizontal;
            const int length = horizontal ? r.width() : r.height();
            const int button = std::min(cScrollButton, length / 2);
            const int grooveLength = std::max(0, length - 2 * button);
            const auto span = [&](int iStart, int iLength) {
                return horizontal ? QRect(r.x() + iStart, r.y(), iLength, r.height())
                                  : QRect(r.x(), r.y() + iStart, r.width(), iLength);
            };
            const int range = bar->maximum - bar->minimum;
            int sliderLength = grooveLength;
            if (range > 0) {
                const qint64 page = std::max(1, bar->pageStep);
                sliderLength = int(qint64(grooveLength) * page / (range + page));
                sliderLength = std::clamp(sliderLength, std::min(cScrollSliderMin, grooveLength), grooveLength);
            }
            const int sliderStart = button
                                    + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                              grooveLength - sliderLength, bar->upsideDown);
            switch (iSub) {
            case SC_ScrollBarSubLine:
                return visualRect(bar->direction, r, span(0, button));
            case SC_ScrollBarAddLine:
                return visualRect(bar->direction, r, span(length - button, button));
            case SC_ScrollBarGroove:
                return visualRect(bar->direction, r, span(button, grooveLength));
            case SC_ScrollBarSlider:
                return visualRect(bar->direction, r, span(sliderStart, sliderLength));
            case SC_ScrollBarSubPage:
                return visualRect(bar->direction, r, span(button, sliderStart - button));
            case SC_ScrollBarAddPage:
                return visualRect(bar->direction, r,
                                  span(sliderStart + sliderLength, length - button - sliderStart - sliderLength));
            default:
                return r;
            }
        }
    }
    if (iControl == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(iOption);
            combo && !combo->editable) {
            const QRect r = combo->rect;
            switch (iSub) {
            case SC_ComboBoxFrame:
                return r;
            case SC_ComboBoxArrow:
                return visualRect(combo->direction, r,
                                  QRect(r.right() - 2 - cComboArrowWidth + 1, r.top() + 3, cComboArrowWidth,
                                        r.height() - 6));
            case SC_ComboBoxEditField:
                return visualRect(combo->direction, r, r.adjusted(6, 3, -(2 + cComboArrowWidth), -3));
            case SC_ComboBoxListBoxPopup:
                return r;
            default:
                break;
            }
        }
    }
    if (iControl == CC_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(iOption)) {
            const QRect r = spin->rect;
            const int frame = spin->frame ? 1 : 0;
            const int button = spin->buttonSymbols == QAbstractSpinBox::NoButtons ? 0 : cSpinButtonWidth;
            const QRect inner = r.adjusted(frame, frame, -frame, -frame);
            switch (iSub) {
            case SC_SpinBoxFrame:
                return r;
            case SC_SpinBoxDown:
                // Minus at the left end, plus at the right end.
                return button ? visualRect(spin->direction, r,
                                           QRect(inner.left(), inner.top(), button, inner.height()))
                              : QRect();
            case SC_SpinBoxUp:
                return button ? visualRect(spin->direction, r,
                                           QRect(inner.right() - button + 1, inner.top(), button, inner.height()))
                              : QRect();
            case SC_SpinBoxEditField:
                return visualRect(spin->direction, r,
                                  inner.adjusted(button + cEditInset, 0, -(button + cEditInset), 0));
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(iControl, iOption, iSub, iWidget);
}

QStyle::SubControl TDarkStyle::hitTestComplexControl(ComplexControl iControl, const QStyleOptionComplex *iOption,
                                                     const QPoint &iPos, const QWidget *iWidget) const
{
    if (iControl == CC_ScrollBar) {
        for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                               SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
            if (subControlRect(iControl, iOption, sub, iWidget).contains(iPos))
                return sub;
        }
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(iControl, iOption, iPos, iWidget);
}

QSize TDarkStyle::sizeFromContents(ContentsType iType, const QStyleOption *iOption, const QSize &iSize,
                                   const QWidget *iWidget) const
{
    switch (iType) {
    case CT_SizeGrip:
        return QSize(cSizeGrip, cSizeGrip);
    case CT_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(iOption);
            combo && !combo->editable)
            return QSize(iSize.width() + 8 + cComboArrowWidth + 2, std::max(iSize.height() + 8, 22));
        break;
    case CT_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(iOption)) {
            const int buttons = spin->buttonSymbols == QAbstractSpinBox::NoButtons ? 0 : 2 * cSpinButtonWidth;
            return QSize(iSize.width() + buttons + 2 * cEditInset + 2, std::max(iSize.height() + 2, 22));
        }
        break;
    case CT_PushButton: {
        // Room for the three rings around the caption.
        QSize s = QProxyStyle::sizeFromContents(iType, iOption, iSize, iWidget);
        return s.expandedTo(QSize(iSize.width() + 16, iSize.height() + 8));
    }
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(iType, iOption, iSize, iWidget);
}

int TDarkStyle::pixelMetric(PixelMetric iMetric, const QStyleOption *iOption, const QWidget *iWidget) const
{
    switch (iMetric) {
    case PM_ScrollBarExtent:
        return cScrollExtent;
    case PM_ScrollBarSliderMin:
        return cScrollSliderMin;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return cIndicator;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return cIndicatorSpacing;
    case PM_DefaultFrameWidth:
        return 2;
    case PM_SizeGripSize:
        return cSizeGrip;
    case PM_ScrollView_ScrollBarOverlap:
    case PM_ScrollView_ScrollBarSpacing:
        return 0;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(iMetric, iOption, iWidget);
}

int TDarkStyle::styleHint(StyleHint iHint, const QStyleOption *iOption, const QWidget *iWidget,
                          QStyleHintReturn *iReturn) const
{
    switch (iHint) {
    case SH_ComboBox_Popup:
        return 0; // an open list below the box, not a menu over it
    case SH_ScrollBar_Transient:
        return 0;
    case SH_ScrollView_FrameOnlyAroundContents:
        return 0; // scroll bars sit inside the list's outline
    case SH_ItemView_ShowDecorationSelected:
        return 1;
    case SH_ComboBox_ListMouseTracking:
    case SH_ComboBox_AllowWheelScrolling:
        return 1;
    default:
        break;
    }
    return QProxyStyle::styleHint(iHint, iOption, iWidget, iReturn);
}

QString LoadSheet()
{
    QFile file(QStringLiteral(":/glyphmere/styleDark.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TStyleBook::TStyleBook(QObject *parent) : QObject(parent), FStyleSheet(LoadSheet()) {}

TStyleBook::~TStyleBook() = default;

QString TStyleBook::StyleSheet() const
{
    return FStyleSheet;
}

void TStyleBook::ApplyTo(QWidget *iWindow)
{
    if (!iWindow)
        return;
    // The style must be in place before the sheet, which wraps it.
    if (iWindow->style() != DarkStyle() && iWindow->styleSheet().isEmpty())
        iWindow->setStyle(DarkStyle());
    iWindow->setPalette(DarkPalette());
    iWindow->setStyleSheet(FStyleSheet);
}

QPalette TStyleBook::DarkPalette()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole iRole, QRgb iColor) {
        p.setColor(QPalette::All, iRole, QColor::fromRgba(iColor));
    };
    set(QPalette::Window, cWindow);
    set(QPalette::WindowText, cLabelText);
    set(QPalette::Base, cPanel);
    set(QPalette::AlternateBase, cAlternate);
    set(QPalette::Text, cItemText);
    set(QPalette::PlaceholderText, 0xFF8C8C8C);
    set(QPalette::Button, cFaceMiddle);
    set(QPalette::ButtonText, cButtonText);
    set(QPalette::BrightText, 0xFFFFFFFF);
    set(QPalette::Light, cLightOutline);
    set(QPalette::Midlight, 0xFF505050);
    set(QPalette::Mid, cEditOutline);
    set(QPalette::Dark, cDarkOutline);
    set(QPalette::Shadow, 0xFF101010);
    set(QPalette::Highlight, cSelection);
    set(QPalette::HighlightedText, 0xFFFFFFFF);
    set(QPalette::Link, cFocus);
    set(QPalette::LinkVisited, 0xFF4FA3B8);
    set(QPalette::ToolTipBase, cPanel);
    set(QPalette::ToolTipText, cLabelText);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor::fromRgba(cDisabledText));
    }
    return p;
}

QStyle *TStyleBook::DarkStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new TDarkStyle;
        // Lives as long as the application so no window outlives it.
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void SetStyleLookup(QWidget *iWidget, const QString &iName)
{
    if (!iWidget)
        return;
    iWidget->setProperty("StyleLookup", iName);
    QStyle *style = iWidget->style();
    style->unpolish(iWidget);
    style->polish(iWidget);
    iWidget->update();
}

QString StyleLookup(const QWidget *iWidget)
{
    return iWidget ? iWidget->property("StyleLookup").toString() : QString();
}

void SetBackColor(QWidget *iWidget, QRgb iColor)
{
    if (!iWidget)
        return;
    const QString color = QStringLiteral("#%1").arg(iColor, 8, 16, QLatin1Char('0')).toUpper();
    if (qobject_cast<QAbstractScrollArea *>(iWidget)) {
        // A sheet of the widget's own outranks the window's, whatever the
        // window's says about that kind of widget; the selector keeps it off
        // the scroll bars.
        iWidget->setStyleSheet(QStringLiteral("QAbstractScrollArea { background-color: %1; }").arg(color));
    } else {
        QPalette p = iWidget->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(iColor));
        iWidget->setPalette(p);
        iWidget->setAutoFillBackground(true);
    }
}

} // namespace Tovi
