#include "uCharInsert.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace Glyphmere {

bool InsertCharCode(QPlainTextEdit *iMemo, char32_t iCode)
{
    if (!iMemo || iCode > 0x10FFFF)
        return false;
    // fromUcs4 would drop a lone surrogate half; it goes in as it is.
    const QString text = QChar::requiresSurrogates(iCode)
                             ? QString::fromUcs4(&iCode, 1)
                             : QString(QChar(char16_t(iCode)));

    // Going through the document makes it one undo step and re-lays out
    // only its block.
    QTextCursor cursor = iMemo->textCursor();
    const int position = cursor.selectionStart();
    cursor.setPosition(position);
    cursor.insertText(text);
    cursor.setPosition(position + int(text.size()));
    iMemo->setTextCursor(cursor);
    return true;
}

} // namespace Glyphmere
