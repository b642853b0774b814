/*
 * Works out where the parts of scroll bars, combo boxes and spin boxes lie, from the style option
 * alone and with no state kept between calls. Rectangles are laid out left to right first, then
 * passed through QStyle::visualRect, which mirrors them for right-to-left widgets. An empty
 * optional tells the caller that no place is given here for that part, while a null QRect means
 * the part is absent.
 */
#include "StyleGeometry.h"

#include <QAbstractSpinBox>
#include <QStyleOption>

#include <algorithm>

namespace Tovi::StyleGeometry {

using namespace StyleMetric;

QRect scrollBarRect(const QStyleOptionSlider *bar, QStyle::SubControl sub)
{
    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    // A short bar shares its length between the two buttons: at 30 long each gets 15 and the
    // groove is empty.
    const int button = std::min(scrollButton, length / 2);
    const int grooveLength = std::max(0, length - 2 * button);
    const auto span = [&](int start, int extent) {
        return horizontal ? QRect(r.x() + start, r.y(), extent, r.height())
                          : QRect(r.x(), r.y() + start, r.width(), extent);
    };
    const int range = bar->maximum - bar->minimum;
    int sliderLength = grooveLength;
    // With nothing to scroll the slider fills the groove. Otherwise its share is page / (range +
    // page): a 200-long bar has a groove of 164, so range 300 and page 100 give 41. The 64-bit
    // product can't overflow on long documents, and the lower bound is itself capped by the groove
    // because std::clamp needs low <= high.
    if (range > 0) {
        const qint64 page = std::max(1, bar->pageStep);
        sliderLength = int(qint64(grooveLength) * page / (range + page));
        sliderLength = std::clamp(sliderLength, std::min(scrollSliderMin, grooveLength),
                                  grooveLength);
    }
    // The slider travels only the groove left over by its own length. In the 200-long example that
    // is 123, so at the maximum it starts at 141 and ends at 182, flush with the add button.
    const int sliderStart = button
        + QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                          grooveLength - sliderLength, bar->upsideDown);
    switch (sub) {
    case QStyle::SC_ScrollBarSubLine:
        return QStyle::visualRect(bar->direction, r, span(0, button));
    case QStyle::SC_ScrollBarAddLine:
        return QStyle::visualRect(bar->direction, r, span(length - button, button));
    case QStyle::SC_ScrollBarGroove:
        return QStyle::visualRect(bar->direction, r, span(button, grooveLength));
    case QStyle::SC_ScrollBarSlider:
        return QStyle::visualRect(bar->direction, r, span(sliderStart, sliderLength));
    case QStyle::SC_ScrollBarSubPage:
        return QStyle::visualRect(bar->direction, r, span(button, sliderStart - button));
    case QStyle::SC_ScrollBarAddPage:
        return QStyle::visualRect(
            bar->direction, r,
            span(sliderStart + sliderLength, length - button - sliderStart - sliderLength));
    default:
        return r;
    }
}

std::optional<QRect> comboBoxRect(const QStyleOptionComboBox *combo, QStyle::SubControl sub)
{
    const QRect r = combo->rect;
    switch (sub) {
    case QStyle::SC_ComboBoxFrame:
        return r;
    case QStyle::SC_ComboBoxArrow:
        // QRect::right() is the last column inside, hence the + 1: in a 100-wide box at 0 the
        // arrow takes columns 80 to 97, and the edit field ends at 79.
        return QStyle::visualRect(combo->direction, r,
                                  QRect(r.right() - 2 - comboArrowWidth + 1, r.top() + 3,
                                        comboArrowWidth, r.height() - 6));
    case QStyle::SC_ComboBoxEditField:
        return QStyle::visualRect(combo->direction, r,
                                  r.adjusted(6, 3, -(2 + comboArrowWidth), -3));
    case QStyle::SC_ComboBoxListBoxPopup:
        return r;
    default:
        return std::nullopt;
    }
}

std::optional<QRect> spinBoxRect(const QStyleOptionSpinBox *spin, QStyle::SubControl sub)
{
    const QRect r = spin->rect;
    const int frame = spin->frame ? 1 : 0;
    const int button = spin->buttonSymbols == QAbstractSpinBox::NoButtons ? 0 : spinButtonWidth;
    const QRect inner = r.adjusted(frame, frame, -frame, -frame);
    switch (sub) {
    case QStyle::SC_SpinBoxFrame:
        return r;
    case QStyle::SC_SpinBoxDown:
        // Minus at the left end, plus at the right end.
        return button ? QStyle::visualRect(spin->direction, r,
                                           QRect(inner.left(), inner.top(), button, inner.height()))
                      : QRect();
    case QStyle::SC_SpinBoxUp:
        return button ? QStyle::visualRect(
                   spin->direction, r,
                   QRect(inner.right() - button + 1, inner.top(), button, inner.height()))
                      : QRect();
    // Both sides give up a button and the inset, so the text stays centred between the signs;
    // without buttons just the inset remains.
    case QStyle::SC_SpinBoxEditField:
        return QStyle::visualRect(spin->direction, r,
                                  inner.adjusted(button + editInset, 0, -(button + editInset), 0));
    default:
        return std::nullopt;
    }
}

} // namespace Tovi::StyleGeometry
