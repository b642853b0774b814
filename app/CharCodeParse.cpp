/*
 * Folds hexadecimal digits into a number four bits at a time, counting digits only from the first
 * non-zero one, so 0041 has two and gives 65.
 */
#include "CharCodeParse.h"

#include "HexDigits.h"

namespace Glyphmere {

qint32 parseCharCode(const QString &text)
{
    if (text.isEmpty())
        return -1;
    quint32 value = 0;
    int digits = 0;
    for (const QChar ch : text) {
        const int digit = Tovi::hexDigitValue(ch);
        if (digit < 0)
            return -1;
        if (digits == 0 && digit == 0)
            continue;
        if (++digits > 8)
            return -1;
        value = (value << 4) | quint32(digit);
    }
    return qint32(value);
}

} // namespace Glyphmere
