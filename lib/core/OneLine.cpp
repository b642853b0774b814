#include "OneLine.h"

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

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

// Characters that give text a right-to-left direction or change the
// direction of what follows.
bool Steers(char32_t code)
{
    switch (QChar::direction(code)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool anySteers(const QString &text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        char32_t code = text.at(k).unicode();
        if (QChar::isHighSurrogate(code) && k + 1 < text.size()
            && text.at(k + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(k).unicode(), text.at(k + 1).unicode());
            ++k;
        }
        if (Steers(code))
            return true;
    }
    return false;
}

} // namespace

QString shownIsolated(const QString &name)
{
    QString line = shownOnOneLine(name);
    if (!anySteers(line))
        return line;
    QString shown;
    shown.reserve(line.size() + 2);
    shown += QChar(kFirstStrongIsolate);
    // A close the name never opened would end our isolate early; one it
    // leaves open would take our close for its own.
    int open = 0;
    for (const QChar ch : line) {
        switch (QChar::direction(ch.unicode())) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++open;
            break;
        case QChar::DirPDI:
            if (open == 0)
                continue;
            --open;
            break;
        default:
            break;
        }
        shown += ch;
    }
    shown += QString(open + 1, QChar(kPopDirectionalIsolate));
    return shown;
}

QString shownOnOneLine(const QString &text)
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
