#pragma once

#include <QString>

namespace Glyphmere {

// The text as a signed 32-bit hexadecimal number, -1 when it is none.
// Leading zeros are free; a ninth significant digit is too many. Eight
// digits from 8 up wrap round to a negative number.
qint32 parseCharCode(const QString &text);

} // namespace Glyphmere
