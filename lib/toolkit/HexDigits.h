#pragma once

#include <QChar>
#include <QRgb>
#include <QString>

namespace Tovi {

// The value 0..15 of a hexadecimal digit (either case), -1 for any other character.
int hexDigitValue(QChar ch);

inline bool isHexDigit(QChar ch) { return hexDigitValue(ch) >= 0; }

// A colour as eight upper-case hexadecimal digits, AARRGGBB.
QString colorHex(QRgb rgba);

// The same with a leading '#', as a style sheet writes it.
QString colorName(QRgb rgba);

} // namespace Tovi
