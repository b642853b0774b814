#include "uCharInsert.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace Glyphmere {

bool InsertCharCode(QPlainTextEdit *memo, char32_t code)
{
    if (!memo || code > 0x10FFFF)
        return false;
    // fromUcs4 would drop a lone surrogate half; it goes in as it is.
    const QString text = QChar::requiresSurrogates(code) ? QString::fromUcs4(&code, 1)
                                                         : QString(QChar(char16_t(code)));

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
