// The dark proxy style. Over 400 lines because it is one switch per
// primitive and control it draws; colours and paint helpers live elsewhere.
#include "DarkStyle.h"

#include "FocusGlow.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "DarkPalette.h"
#include "StyleGeometry.h"
#include "StylePaint.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

namespace Tovi {

namespace {

// Milliseconds for a full fade: the faces of buttons and combo boxes take the longer time, check
// marks and the scroll bar's thumb the shorter one.
constexpr int kFaceFadeMs = 200;
constexpr int kFadeMs = 100;

using namespace StylePaint;
using namespace StyleMetric;

} // namespace

// Fusion is the base that answers for whatever the overrides below pass on. QProxyStyle takes
// ownership of the style created here.
DarkStyle::DarkStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

DarkStyle::~DarkStyle() = default;

// The fades of this style all pass through here and share m_fades. The key is needed because one
// widget can have several at once: drawCheck asks for a hover level and a mark level in the same
// paint.
qreal DarkStyle::fadeLevel(const QWidget *widget, FadeKey key, bool on, int fullMs,
                           bool fadeOut) const
{
    return m_fades.level(widget, key, on, fullMs, fadeOut);
}

void DarkStyle::polish(QWidget *widget)
{
    // Fusion's polish comes first. It switches on hover tracking for buttons, combo boxes, spin
    // boxes and scroll bars, and without that State_MouseOver would not arrive for the hover looks
    // drawn below.
    QProxyStyle::polish(widget);
    // The drop-down's open list is slightly translucent.
    if (widget->inherits("QComboBoxPrivateContainer"))
        widget->setWindowOpacity(0.95);
    // Edits get their inner outline and focus glow; a spin box's own line
    // edit has no frame of its own.
    const bool innerEdit = qobject_cast<QLineEdit *>(widget)
        && qobject_cast<QAbstractSpinBox *>(widget->parentWidget());
    // A spin box matches here itself, so letting its inner line edit through as well would put a
    // second glow inside the first. A line edit without a parent counts as an ordinary one, since
    // the cast of a null parent gives null.
    if ((qobject_cast<QLineEdit *>(widget) && !innerEdit) || qobject_cast<QPlainTextEdit *>(widget)
        || qobject_cast<QTextEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget))
        FocusGlow::Attach(widget);
}

// Buttons, tool buttons and closed combo boxes share this face. The method turns the hover flag
// into a fade level and leaves the painting to StylePaint. A disabled widget counts as not hovered
// even with the pointer over it.
void DarkStyle::drawFace(QPainter *painter, const QRect &rect, const QStyleOption *option,
                         const QWidget *widget) const
{
    const bool hover = (option->state & State_Enabled) && (option->state & State_MouseOver);
    StylePaint::drawFace(painter, rect, option, widget,
                         fadeLevel(widget, HoverFade, hover, kFaceFadeMs));
}

void DarkStyle::drawCheck(QPainter *painter, const QStyleOption *option, const QWidget *widget,
                          bool fade) const
{
    const bool hover = (option->state & State_Enabled) && (option->state & State_MouseOver);
    // The partly checked state counts as marked too, so going from partly to fully checked does
    // not start the fade again.
    const bool marked = option->state & (State_On | State_NoChange);
    // The rows of an item view are drawn with one and the same widget, so a level kept per widget
    // would be shared by every row, and hovering one would light them all. Passing null asks for a
    // level that belongs to no widget.
    const QWidget *fadeWidget = fade ? widget : nullptr;
    const qreal hoverLevel = fadeLevel(fadeWidget, HoverFade, hover, kFadeMs);
    // The mark fades in and vanishes at once.
    const qreal checkLevel = fadeLevel(fadeWidget, CheckFade, marked, kFadeMs, false);
    StylePaint::drawCheck(painter, option, hoverLevel, checkLevel);
}

// Paints from back to front: track and outline, then the two arrow buttons, then the thumb. The
// rectangles come from subControlRect, which hitTestComplexControl uses too, so the parts react
// where they are seen.
void DarkStyle::drawScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                              const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    const bool horizontal = option->orientation == Qt::Horizontal;
    painter->save();

    // The track with the dark outline.
    painter->fillRect(option->rect, QColor::fromRgba(DarkColor::panel));
    outline(painter, option->rect, 0, QColor::fromRgba(DarkColor::darkOutline));

    const auto drawButton = [&](SubControl sub, Qt::ArrowType arrowType) {
        const QRect r = subControlRect(CC_ScrollBar, option, sub, widget);
        if (r.isEmpty())
            return;
        // The state flags describe the whole bar; only activeSubControls tells which part the
        // pointer is on. Without this test both buttons would light up together. The fills are
        // inset by one pixel to leave the outline visible.
        if (option->activeSubControls & sub) {
            if (option->state & State_Sunken)
                painter->fillRect(r.adjusted(1, 1, -1, -1),
                                  QColor::fromRgba(DarkColor::scrollButtonPressed));
            else if (option->state & State_MouseOver)
                painter->fillRect(r.adjusted(1, 1, -1, -1),
                                  QColor::fromRgba(DarkColor::scrollButtonHover));
        }
        // An arrow greys out when its direction has nothing left. With a range of 0 to 10 and a
        // slider value of 0, the button towards the minimum is grey and the other one live; at 10
        // it is the reverse.
        const bool can = sub == SC_ScrollBarSubLine ? option->sliderValue > option->minimum
                                                    : option->sliderValue < option->maximum;
        drawArrow(painter, r, arrowType,
                  QColor::fromRgba(enabled && can ? DarkColor::arrow : DarkColor::disabledArrow));
    };
    drawButton(SC_ScrollBarSubLine, horizontal ? Qt::LeftArrow : Qt::UpArrow);
    drawButton(SC_ScrollBarAddLine, horizontal ? Qt::RightArrow : Qt::DownArrow);

    // With maximum equal to minimum there is nothing to scroll, so the track stays without a
    // thumb.
    if (enabled && option->maximum > option->minimum) {
        const QRect slider = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
        // State_Sunken is accepted beside State_MouseOver so that the thumb stays lit while it is
        // dragged, even when the pointer slips off the bar.
        const bool over = (option->activeSubControls & SC_ScrollBarSlider)
            && (option->state & (State_MouseOver | State_Sunken));
        const qreal level = fadeLevel(widget, ThumbFade, over, kFadeMs);
        // Keep the track's outline visible around the thumb.
        const QRect thumb = horizontal ? slider.adjusted(0, 1, 0, -1)
                                       : slider.adjusted(1, 0, -1, 0);
        drawPanel(painter, thumb, mix(DarkColor::thumb, DarkColor::thumbHover, level));
    }
    painter->restore();
}

// Draws only the face and the arrow. The current text is a separate control element,
// CE_ComboBoxLabel, which drawControl leaves to Fusion.
void DarkStyle::drawComboBox(const QStyleOptionComboBox *option, QPainter *painter,
                             const QWidget *widget) const
{
    // Qt sets State_On while the list is open, and the box should then look pressed. The option is
    // const, so the extra flag goes into a copy.
    QStyleOptionComboBox face(*option);
    if (option->state & State_On)
        face.state |= State_Sunken;
    drawFace(painter, option->rect, &face, widget);
    if (option->subControls & SC_ComboBoxArrow) {
        const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        drawArrow(painter, arrow, Qt::DownArrow,
                  QColor::fromRgba(option->state & State_Enabled ? DarkColor::arrow
                                                                 : DarkColor::disabledArrow));
    }
}

// Draws the ground, the border and the two step buttons. The number is not drawn here, because it
// belongs to the spin box's child line edit.
void DarkStyle::drawSpinBox(const QStyleOptionSpinBox *option, QPainter *painter,
                            const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    painter->save();
    // A frameless spin box gets neither ground nor border, so whatever lies behind it stays
    // visible around the signs.
    if (option->frame) {
        painter->fillRect(option->rect, QColor::fromRgba(DarkColor::edit));
        const bool focus = option->state & State_HasFocus;
        outline(painter, option->rect, 0,
                QColor::fromRgba(focus ? DarkColor::focus : DarkColor::editOutline));
    }
    if (option->buttonSymbols != QAbstractSpinBox::NoButtons) {
        const auto button = [&](SubControl sub, bool plus, QAbstractSpinBox::StepEnabledFlag step) {
            const QRect r = subControlRect(CC_SpinBox, option, sub, widget);
            // At an end of the range Qt clears the matching step flag. With the value at its
            // maximum the plus therefore turns grey and ignores the pointer, while the minus still
            // works.
            const bool can = enabled && (option->stepEnabled & step);
            if (can && (option->activeSubControls & sub)) {
                // Pressed is tested before hovered, because a button held down usually has the
                // pointer over it as well and would otherwise show the hover colour.
                if (option->state & State_Sunken)
                    painter->fillRect(r, QColor::fromRgba(DarkColor::spinButtonPressed));
                else if (option->state & State_MouseOver)
                    painter->fillRect(r, QColor::fromRgba(DarkColor::spinButtonHover));
            }
            // drawSpinSign reads place and state from an option, so each sign gets its own copy.
            // Clearing State_Enabled on it greys this sign alone and leaves the caller's option
            // untouched.
            QStyleOption sign(*option);
            sign.rect = r;
            if (!can)
                sign.state &= ~State_Enabled;
            drawSpinSign(painter, &sign, plus);
        };
        button(SC_SpinBoxDown, false, QAbstractSpinBox::StepDownEnabled);
        button(SC_SpinBoxUp, true, QAbstractSpinBox::StepUpEnabled);
    }
    painter->restore();
}
// A case that returns has replaced Fusion's drawing, even where it paints nothing; a case that
// breaks gets Fusion's. A new case that paints and then breaks would have Fusion paint over it.
void DarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_PanelButtonTool:
        if (element == PE_PanelButtonTool
            && !(option->state & (State_Raised | State_Sunken | State_On)))
            return; // an auto-raise tool button at rest is flat
        drawFace(painter, option->rect, option, widget);
        return;
    case PE_FrameFocusRect:
        // Focus shows as a ring or a border colour instead; a check box has
        // neither, so its caption is outlined, and so is a flat tool button
        // (a checked one has a face with its ring).
        if (qobject_cast<const QCheckBox *>(widget)
            || (qobject_cast<const QToolButton *>(widget) && !(option->state & State_On))) {
            // Without the save and restore, antialiasing would stay on for whatever is drawn next
            // with this painter.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            outline(painter, option->rect, 0, QColor::fromRgba(DarkColor::focus), 2);
            painter->restore();
        }
        return;
    case PE_FrameDefaultButton:
        // Returning here, rather than breaking, keeps Fusion from adding a frame of its own around
        // a dialog's default button.
        return;
    case PE_IndicatorCheckBox:
        drawCheck(painter, option, widget, true);
        return;
    case PE_IndicatorItemViewItemCheck:
        drawCheck(painter, option, widget, false);
        return;
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinPlus:
        drawSpinSign(painter, option, true);
        return;
    case PE_IndicatorSpinDown:
    case PE_IndicatorSpinMinus:
        drawSpinSign(painter, option, false);
        return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: {
        const Qt::ArrowType type = element == PE_IndicatorArrowUp ? Qt::UpArrow
            : element == PE_IndicatorArrowDown                    ? Qt::DownArrow
            : element == PE_IndicatorArrowLeft                    ? Qt::LeftArrow
                                                                  : Qt::RightArrow;
        drawArrow(painter, option->rect, type,
                  QColor::fromRgba(option->state & State_Enabled ? DarkColor::arrow
                                                                 : DarkColor::disabledArrow));
        return;
    }
    case PE_Frame:
        // No brush: only the lines are wanted, and a fill could cover what is already painted
        // inside the frame.
        drawPanel(painter, option->rect, Qt::NoBrush);
        return;
    case PE_PanelStatusBar:
        drawPanel(painter, option->rect, QColor::fromRgba(DarkColor::panel));
        return;
    case PE_FrameStatusBarItem:
        return;
    case PE_PanelScrollAreaCorner:
        painter->fillRect(option->rect, QColor::fromRgba(DarkColor::panel));
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Works like drawPrimitive: cases that return are finished, the rest end at Fusion's drawing
// below. A frame option of an unexpected type also goes there, because the cast then gives null.
void DarkStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    switch (element) {
    case CE_Splitter:
        painter->fillRect(option->rect, QColor::fromRgba(DarkColor::darkOutline));
        return;
    case CE_SizeGrip:
        drawSizeGrip(painter, option);
        return;
    case CE_ShapedFrame:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            // Separator lines, the HLine and VLine shapes, are left out on purpose of this test
            // and reach Fusion; a panel drawn in their thin rectangle would not look like a line.
            if (frame->frameShape == QFrame::StyledPanel || frame->frameShape == QFrame::Panel
                || frame->frameShape == QFrame::Box || frame->frameShape == QFrame::WinPanel) {
                drawPanel(painter, option->rect, Qt::NoBrush);
                // A list or a scrolled page with the keyboard shows it on
                // its outer line.
                if ((qobject_cast<const QAbstractItemView *>(widget)
                     || qobject_cast<const QScrollArea *>(widget))
                    && widget->hasFocus()) {
                    // Comes after drawPanel, which works on the same rectangle and could hide the
                    // focus line. The widget is not null here: both casts give null for a null
                    // widget, so hasFocus is not reached.
                    painter->save();
                    outline(painter, option->rect, 0, QColor::fromRgba(DarkColor::focus));
                    painter->restore();
                }
                return;
            }
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Editable combo boxes go to Fusion here, in subControlRect and in sizeFromContents. The three
// tests have to agree, or a box would be painted by one style with the arrow place or size of the
// other.
void DarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            drawScrollBar(bar, painter, widget);
            return;
        }
    }
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && !combo->editable) {
            drawComboBox(combo, painter, widget);
            return;
        }
    }
    if (control == CC_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            drawSpinBox(spin, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// The single source of part geometry for drawing and for hit testing. Scroll bars are answered
// here completely, while the combo box and spin box helpers may return nothing for a part, and
// Fusion's rectangle is then used.
QRect DarkStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl sub, const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return StyleGeometry::scrollBarRect(bar, sub);
    }
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && !combo->editable) {
            if (const std::optional<QRect> r = StyleGeometry::comboBoxRect(combo, sub))
                return *r;
        }
    }
    if (control == CC_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            if (const std::optional<QRect> r = StyleGeometry::spinBoxRect(spin, sub))
                return *r;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QStyle::SubControl DarkStyle::hitTestComplexControl(ComplexControl control,
                                                    const QStyleOptionComplex *option,
                                                    const QPoint &pos, const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        // The order matters where rectangles overlap: the first that contains the point wins, so
        // the slider is asked before the buttons and the page areas.
        for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                               SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
            if (subControlRect(control, option, sub, widget).contains(pos))
                return sub;
        }
        // A point in none of the parts is reported as none. Asking Fusion instead could name a
        // part by a different layout from the one drawn.
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

QRect DarkStyle::subElementRect(SubElement element, const QStyleOption *option,
                                const QWidget *widget) const
{
    // Where an item's check mark and icon go does not depend on its text,
    // but Fusion lays the text out to place them: a name list paint did
    // that once more per row.
    if (element == SE_ItemViewItemCheckIndicator || element == SE_ItemViewItemDecoration) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            item && !item->text.isEmpty()) {
            // Only the copy loses its text; the caller's item still needs it for drawing. The call
            // goes to the base class and not back to this method, and items without text skip the
            // copy, as there is nothing to save.
            QStyleOptionViewItem bare(*item);
            bare.text.clear();
            return QProxyStyle::subElementRect(element, &bare, widget);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

// Gives the outer size for contents of the given size. The room added here has to suit the
// rectangles from subControlRect: a wider arrow or button without more width here would cut into
// the text.
QSize DarkStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    switch (type) {
    case CT_SizeGrip:
        return QSize(sizeGrip, sizeGrip);
    case CT_ComboBox:
        // The height has a floor of 22, the same as for spin boxes, so small ones of both kinds
        // line up in a row. Contents 12 high give 20, raised to 22; contents 16 high give 24.
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && !combo->editable)
            return QSize(size.width() + 8 + comboArrowWidth + 2, std::max(size.height() + 8, 22));
        break;
    case CT_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            // Without buttons their width is not reserved, so such a spin box is narrower by two
            // button widths.
            const int buttons = spin->buttonSymbols == QAbstractSpinBox::NoButtons
                ? 0
                : 2 * spinButtonWidth;
            return QSize(size.width() + buttons + 2 * editInset + 2,
                         std::max(size.height() + 2, 22));
        }
        break;
    case CT_PushButton: {
        // Room for the three rings around the caption.
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Takes the larger value for width and height separately. A caption of 50 by 14 gets at
        // least 66 by 22, and where Fusion asks for more in one direction, that part of its size
        // stays.
        return s.expandedTo(QSize(size.width() + 16, size.height() + 8));
    }
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// These numbers reach Qt's own layout code as well as this style, so changing one moves widgets
// and not just their painting.
int DarkStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollExtent;
    case PM_ScrollBarSliderMin:
        return scrollSliderMin;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // One value for width and height, and for check boxes and radio buttons alike, keeps the
        // marks square and their captions aligned in a mixed column.
        return indicator;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return indicatorSpacing;
    case PM_DefaultFrameWidth:
        // Styled frames inset their contents by this much, which leaves the edge pixels free for
        // the panel lines and the focus line from CE_ShapedFrame.
        return 2;
    case PM_SizeGripSize:
        return sizeGrip;
    case PM_ScrollView_ScrollBarOverlap:
    case PM_ScrollView_ScrollBarSpacing:
        // Scroll bars sit right against the viewport, neither covering it nor leaving a gap.
        return 0;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        // A pressed button's caption stays where it is; the press shows on the face alone.
        return 0;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int DarkStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
        return 0; // an open list below the box, not a menu over it
    case SH_ScrollBar_Transient:
        // Transient bars would lie over the contents and hide when idle; these keep their own
        // strip and stay in view.
        return 0;
    case SH_ScrollView_FrameOnlyAroundContents:
        return 0; // scroll bars sit inside the list's outline
    case SH_ItemView_ShowDecorationSelected:
        // The selection covers an item's icon as well as its text.
        return 1;
    case SH_ComboBox_ListMouseTracking:
    case SH_ComboBox_AllowWheelScrolling:
        // The open list's highlight follows the pointer, and the wheel over a closed box changes
        // its value.
        return 1;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace Tovi
