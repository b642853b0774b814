#include "Tovi.OneLine.h"

namespace Tovi {

namespace {

// The symbol shown for a character, or 0 when it shows as itself.
char16_t Symbol(char16_t iChar)
{
    if (iChar < 0x20)
        return char16_t(0x2400 + iChar); // control pictures: ␀ to ␟
    if (iChar == 0x7F)
        return u'\u2421'; // ␡
    if (iChar == 0x85 || iChar == 0x2028 || iChar == 0x2029)
        return u'\u2424'; // ␤
    if (iChar >= 0x80 && iChar < 0xA0)
        return u'\uFFFD';
    return 0;
}

} // namespace

QString ShownOnOneLine(const QString &iText)
{
    qsizetype k = 0;
    while (k < iText.size() && !Symbol(iText.at(k).unicode()))
        ++k;
    if (k == iText.size())
        return iText;
    QString shown = iText;
    for (; k < shown.size(); ++k) {
        if (const char16_t symbol = Symbol(shown.at(k).unicode()))
            shown[k] = QChar(symbol);
    }
    return shown;
}

} // namespace Tovi
