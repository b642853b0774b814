#pragma once

#include <QPalette>
#include <QRgb>
#include <QString>

#include <optional>

namespace Tovi {

// Every colour of the dark look, #AARRGGBB, written once: the drawing style
// and the palette use these constants, the style sheet names them as @name.
namespace DarkColor {
inline constexpr QRgb window = 0xFF343434;
inline constexpr QRgb panel = 0xFF484848;
inline constexpr QRgb alternate = 0xFF4E4E4E;
inline constexpr QRgb darkOutline = 0xFF1C1C1C;
inline constexpr QRgb lightOutline = 0xFF595959;
inline constexpr QRgb edit = 0xFF191919;
inline constexpr QRgb editOutline = 0xFF393939;
inline constexpr QRgb faceTop = 0xFF585858;
inline constexpr QRgb faceMiddle = 0xFF515151;
inline constexpr QRgb faceBottom = 0xFF494949;
inline constexpr QRgb faceHoverTop = 0xFF484848;
inline constexpr QRgb facePressedTop = 0xFF424242;
inline constexpr QRgb faceOutline = 0xFF6A6A6A;
inline constexpr QRgb faceRingOuter = 0xFF515151;
inline constexpr QRgb faceRingInner = 0xFF1C1C1C;
inline constexpr QRgb faceDisabledVeil = 0x60343434;
inline constexpr QRgb selection = 0x802B6E7F;
inline constexpr QRgb selectionTop = 0x802B798C;
inline constexpr QRgb selectionBottom = 0x802B6472;
inline constexpr QRgb selectedText = 0xFFFFFFFF;
inline constexpr QRgb focus = 0xFF65C8E0;
// The focus colour's darker shades, for rings on light grounds: the middle
// one stands 3:1 both from #404040 and from any grey from #F0F0F0 to white,
// the dark one 5.8:1 from white.
inline constexpr QRgb focusMiddle = 0xFF2996B1;
inline constexpr QRgb focusOnLight = 0xFF1D6F82;
inline constexpr QRgb link = 0xFF65C8E0;
inline constexpr QRgb linkVisited = 0xFF4FA3B8;
// A checked page button's caption: the focus colour made light enough for
// 4.5:1 on every part of the face.
inline constexpr QRgb checkedText = 0xFF8FDDF0;
inline constexpr QRgb labelText = 0xFFFDFDFD;
inline constexpr QRgb itemText = 0xFFE8E8E8;
inline constexpr QRgb buttonText = 0xFFFFFFFF;
inline constexpr QRgb checkText = 0xFFF3F3F3;
inline constexpr QRgb editText = 0xFFEAEAEA;
inline constexpr QRgb sampleEditText = 0xFFFFFFFF;
inline constexpr QRgb comboText = 0xFFE6E6E6;
inline constexpr QRgb placeholderText = 0xFF8C8C8C;
inline constexpr QRgb brightText = 0xFFFFFFFF;
inline constexpr QRgb disabledText = 0xFF7E7E7E;
inline constexpr QRgb midlight = 0xFF505050;
inline constexpr QRgb shadow = 0xFF101010;
inline constexpr QRgb checkFill = 0xFF585858;
inline constexpr QRgb checkHover = 0xFF686868;
inline constexpr QRgb checkMark = 0xFFFFFFFF;
inline constexpr QRgb spinSign = 0xFFFFFFFF;
inline constexpr QRgb spinButtonHover = 0xFF2A2A2A;
inline constexpr QRgb spinButtonPressed = 0xFF101010;
inline constexpr QRgb scrollButtonHover = 0xFF555555;
inline constexpr QRgb scrollButtonPressed = 0xFF3C3C3C;
inline constexpr QRgb thumb = 0xFF888888;
inline constexpr QRgb thumbHover = 0xFFAAAAAA;
inline constexpr QRgb arrow = 0xFFCACACA;
inline constexpr QRgb disabledArrow = 0xFF6E6E6E;
inline constexpr QRgb grip = 0xFF8A8A8A;
// The circle button: invisible at rest, a translucent grey disc under the pointer.
inline constexpr QRgb circleRest = 0x00808080;
inline constexpr QRgb circleHover = 0xAF808080;
} // namespace DarkColor

// The palette and the style sheet's colours, both taken from DarkColor.
class DarkPalette
{
public:
    // The palette every dark window starts from.
    static QPalette palette();

    // The colour the sheet calls @name; none for a name the table lacks.
    static std::optional<QRgb> color(QStringView name);

    // The sheet with each @name replaced by its colour as #AARRGGBB; an
    // unknown name stays as written, so a typo shows in the sheet.
    static QString fillSheet(const QString &sheet);
};

} // namespace Tovi
