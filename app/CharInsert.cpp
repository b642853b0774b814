#include "CharInsert.h"

#include "CharCodeParse.h"

#include "HexDigits.h"
#include "TextCap.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace Glyphmere {

bool isRefusedControl(char32_t code)
{
    if (code == u'\t' || code == u'\n')
        return false;
    return code <= 0x1F || (code >= 0x7F && code <= 0x9F);
}

CharCodeRefusal charCodeRefusal(const QString &text)
{
    if (text.isEmpty())
        return CharCodeRefusal::Empty;
    const qint32 code = parseCharCode(text);
    if (code < 0) {
        const bool hexadecimal = std::all_of(text.cbegin(), text.cend(), Tovi::isHexDigit);
        return hexadecimal ? CharCodeRefusal::BeyondUnicode : CharCodeRefusal::NotHexadecimal;
    }
    if (code > 0x10FFFF)
        return CharCodeRefusal::BeyondUnicode;
    if (isRefusedControl(char32_t(code)))
        return CharCodeRefusal::Control;
    return CharCodeRefusal::None;
}

bool insertCharCode(QPlainTextEdit *memo, char32_t code)
{
    if (!memo || code > 0x10FFFF || isRefusedControl(code))
        return false;
    // fromUcs4 would drop a lone surrogate half; it goes in as it is.
    const QString text = QChar::requiresSurrogates(code) ? QString::fromUcs4(&code, 1)
                                                         : QString(QChar(char16_t(code)));

    // The selection stays, so only the character itself needs room.
    const qsizetype held = memo->document()->characterCount() - 1;
    if (held + text.size() > Tovi::MaxTextLength) {
        Tovi::showTextCut(memo);
        return false;
    }

    // Going through the document makes it one undo step and re-lays out
    // only its block.
    QTextCursor cursor = memo->textCursor();
    const int position = cursor.selectionStart();
    cursor.setPosition(position);
    cursor.insertText(text);
    cursor.setPosition(position + int(text.size()));
    memo->setTextCursor(cursor);
    return true;
}

} // namespace Glyphmere
