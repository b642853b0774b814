/*
 * Converts hexadecimal digits to numbers and colours to hexadecimal text.
 */
#include "HexDigits.h"

namespace Tovi {

int hexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString colorHex(QRgb rgba)
{
    // Zero padding keeps the width fixed: 0x00181818 gives 00181818, not 181818.
    return QStringLiteral("%1").arg(rgba, 8, 16, QLatin1Char('0')).toUpper();
}

QString colorName(QRgb rgba) { return QLatin1Char('#') + colorHex(rgba); }

} // namespace Tovi
