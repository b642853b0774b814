// The character-code field: the text a user types is read as a code, and
// the code goes into the editor in front of the selection, unless it is a
// control character other than tab and line feed.

#include "FuzzSupport.h"

#include "CharCodeParse.h"
#include "CharInsert.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Plain reading: ASCII hexadecimal digits only, leading zeros free, eight
// significant digits at most.
qint32 referenceCode(const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (QChar ch : text) {
        if (!Fuzz::isAsciiHex(ch))
            return -1;
    }
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u'0')
        ++first;
    if (text.size() - first > 8)
        return -1;
    if (first == text.size())
        return 0;
    bool ok = false;
    const uint value = text.mid(first).toUInt(&ok, 16);
    FUZZ_CHECK(ok);
    return qint32(value);
}

// Unicode's control characters (category Cc), tab and line feed excepted.
bool referenceRefused(quint32 value)
{
    return value <= 0x10FFFF && QChar::category(char32_t(value)) == QChar::Other_Control
        && value != 0x9 && value != 0xA;
}

QPlainTextEdit &memo()
{
    Fuzz::ensureApplication();
    static QPlainTextEdit *edit = new QPlainTextEdit;
    return *edit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    const QString code = input.text();
    const qint32 value = Glyphmere::parseCharCode(code);
    FUZZ_CHECK(value == referenceCode(code));
    if (value < 0)
        return 0;

    // Only a code up to 10FFFF and no refused control character goes in; it
    // goes in front of the selection, which stays, and the caret ends just
    // behind it.
    QPlainTextEdit &edit = memo();
    // Plain characters only, so the document keeps the text as it was given.
    QString before = input.text().left(64);
    for (QChar &ch : before) {
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line
            || ch.category() == QChar::Separator_Paragraph || ch.unicode() >= 0xFDD0)
            ch = u'x';
    }
    edit.setPlainText(before);
    const int anchor = input.byte() % (before.size() + 1);
    const int position = input.byte() % (before.size() + 1);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);

    const bool inserted = Glyphmere::insertCharCode(&edit, char32_t(quint32(value)));
    FUZZ_CHECK(inserted == (quint32(value) <= 0x10FFFF && !referenceRefused(quint32(value))));
    const QString after = edit.document()->toRawText();
    if (!inserted) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    const char32_t ucs4 = char32_t(quint32(value));
    const QString character = QChar::requiresSurrogates(ucs4) ? QString::fromUcs4(&ucs4, 1)
                                                              : QString(QChar(char16_t(ucs4)));
    const int start = std::min(anchor, position);
    FUZZ_CHECK(after.size() == before.size() + character.size());
    FUZZ_CHECK(after.left(start) == before.left(start));
    FUZZ_CHECK(after.mid(start + character.size()) == before.mid(start));
    FUZZ_CHECK(edit.textCursor().position() == start + character.size());
    FUZZ_CHECK(!edit.textCursor().hasSelection());
    // One undo step takes it out again.
    edit.undo();
    FUZZ_CHECK(edit.document()->toRawText() == before);
    return 0;
}
