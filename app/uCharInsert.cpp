#include "uCharInsert.h"

#include "uCharCodeParse.h"

#include "Tovi.HexDigits.h"
#include "Tovi.TextCap.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace Glyphmere {

bool IsRefusedControl(char32_t code)
{
    if (code == u'\t' || code == u'\n')
        return false;
    return code <= 0x1F || (code >= 0x7F && code <= 0x9F);
}

TCharCodeRefusal CharCodeRefusal(const QString &text)
{
    if (text.isEmpty())
        return TCharCodeRefusal::Empty;
    const qint32 code = ParseCharCode(text);
    if (code < 0) {
        const bool hexadecimal = std::all_of(text.cbegin(), text.cend(), Tovi::isHexDigit);
        return hexadecimal ? TCharCodeRefusal::BeyondUnicode : TCharCodeRefusal::NotHexadecimal;
    }
    if (code > 0x10FFFF)
        return TCharCodeRefusal::BeyondUnicode;
    if (IsRefusedControl(char32_t(code)))
        return TCharCodeRefusal::Control;
    return TCharCodeRefusal::None;
}

bool InsertCharCode(QPlainTextEdit *memo, char32_t code)
{
    if (!memo || code > 0x10FFFF || IsRefusedControl(code))
        return false;
    // fromUcs4 would drop a lone surrogate half; it goes in as it is.
    const QString text = QChar::requiresSurrogates(code) ? QString::fromUcs4(&code, 1)
                                                         : QString(QChar(char16_t(code)));

    // The selection stays, so only the character itself needs room.
    const qsizetype held = memo->document()->characterCount() - 1;
    if (held + text.size() > Tovi::MaxTextLength) {
        Tovi::ShowTextCut(memo);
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
