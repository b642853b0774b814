#pragma once

#include <QRect>
#include <QStyle>

#include <optional>

class QStyleOptionComboBox;
class QStyleOptionSlider;
class QStyleOptionSpinBox;

namespace Tovi {

// Sizes of the dark style's parts, in pixels.
namespace StyleMetric {
inline constexpr int scrollExtent = 15;
inline constexpr int scrollButton = 18;
inline constexpr int scrollSliderMin = 20;
inline constexpr int comboArrowWidth = 18;
inline constexpr int spinButtonWidth = 20;
inline constexpr int editInset = 3;
inline constexpr int indicator = 13;
inline constexpr int indicatorSpacing = 7; // 13 + 7: the 20-wide check column
inline constexpr int sizeGrip = 20;
} // namespace StyleMetric

// Where the dark style puts the parts of its scroll bars, drop-downs and
// spin boxes; none where Fusion's place is kept.
namespace StyleGeometry {

QRect scrollBarRect(const QStyleOptionSlider *bar, QStyle::SubControl sub);
std::optional<QRect> comboBoxRect(const QStyleOptionComboBox *combo, QStyle::SubControl sub);
std::optional<QRect> spinBoxRect(const QStyleOptionSpinBox *spin, QStyle::SubControl sub);

} // namespace StyleGeometry

} // namespace Tovi
