#include "Tovi.OneLine.h"

namespace Tovi {

namespace {

// The symbol shown for a character, or 0 when it shows as itself.
char16_t Symbol(char16_t ch)
{
    if (ch < 0x20)
        return char16_t(0x2400 + ch); // control pictures: ␀ to ␟
    if (ch == 0x7F)
        return u'\u2421'; // ␡
    if (ch == 0x85 || ch == 0x2028 || ch == 0x2029)
        return u'\u2424'; // ␤
    if (ch >= 0x80 && ch < 0xA0)
        return u'\uFFFD';
    return 0;
}

} // namespace

QString ShownOnOneLine(const QString &text)
{
    qsizetype k = 0;
    while (k < text.size() && !Symbol(text.at(k).unicode()))
        ++k;
    if (k == text.size())
        return text;
    QString shown = text;
    for (; k < shown.size(); ++k) {
        if (const char16_t symbol = Symbol(shown.at(k).unicode()))
            shown[k] = QChar(symbol);
    }
    return shown;
}

} // namespace Tovi
