// A paste into the character-code field: it fits whole, loses only the
// leading zeros of a hexadecimal code, or is refused; one undo step.

#include "FuzzSupport.h"

#include "CharCodeEdit.h"
#include "CharCodeParse.h"

namespace {

QString reference(const QString &text, qsizetype start, qsizetype length, const QString &pasted,
                  qsizetype maxLength)
{
    start = std::clamp<qsizetype>(start, 0, text.size());
    length = std::clamp<qsizetype>(length, 0, text.size() - start);
    const QString whole = text.left(start) + pasted + text.mid(start + length);
    if (whole.size() <= maxLength)
        return whole.isNull() ? QStringLiteral("") : whole;
    const qsizetype excess = whole.size() - maxLength;
    for (qsizetype k = 0; k < excess; ++k) {
        if (whole.at(k) != u'0')
            return {};
    }
    const QString kept = whole.mid(excess);
    for (QChar ch : kept) {
        if (!Fuzz::isAsciiHex(ch))
            return {};
    }
    return kept;
}

Glyphmere::CharCodeEdit &codeEdit()
{
    Fuzz::ensureApplication();
    static auto *edit = new Glyphmere::CharCodeEdit;
    return *edit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    const QString text = input.text();
    QString pasted = input.text();
    // A long run of zeros in front of a short code: the case shortening is for.
    const int zeros = input.byte();
    if (zeros & 0x80)
        pasted.prepend(QString((zeros & 0x7F) * 64, u'0'));
    const qsizetype start = qsizetype(std::int8_t(input.byte()));
    const qsizetype length = qsizetype(std::int8_t(input.byte()));
    const qsizetype maxLength = input.byte() % 40;

    const QString result = Glyphmere::charCodeAfterPaste(text, start, length, pasted, maxLength);
    const QString expected = reference(text, start, length, pasted, maxLength);
    FUZZ_CHECK(result.isNull() == expected.isNull());
    FUZZ_CHECK(result == expected);
    if (!result.isNull() && !result.isEmpty()
        && result.size() < text.size() + pasted.size() - length) {
        // Shortened into some room: the value of the code is kept.
        const qsizetype s = std::clamp<qsizetype>(start, 0, text.size());
        const qsizetype l = std::clamp<qsizetype>(length, 0, text.size() - s);
        FUZZ_CHECK(Glyphmere::parseCharCode(result)
                   == Glyphmere::parseCharCode(text.left(s) + pasted + text.mid(s + l)));
    }

    // The same through the field itself, which is at most its maximum long.
    Glyphmere::CharCodeEdit &edit = codeEdit();
    edit.setText(text);
    const QString before = edit.text();
    FUZZ_CHECK(before.size() <= Glyphmere::CharCodeEdit::kMaxLength);
    const int from = int(std::clamp<qsizetype>(start, 0, before.size()));
    const int to = int(std::clamp<qsizetype>(from + length, 0, before.size()));
    edit.setSelection(from, to - from);
    const qsizetype selStart = edit.hasSelectedText() ? edit.selectionStart()
                                                      : edit.cursorPosition();
    const qsizetype selLength = edit.hasSelectedText() ? edit.selectedText().size() : 0;
    edit.pasteText(pasted);
    QString fieldExpected = pasted.isEmpty()
        ? before
        : reference(before, selStart, selLength, pasted, edit.maxLength());
    if (fieldExpected.isNull())
        fieldExpected = before;
    FUZZ_CHECK(edit.text() == fieldExpected);
    FUZZ_CHECK(edit.text().size() <= edit.maxLength());
    if (edit.text() != before) {
        edit.undo();
        FUZZ_CHECK(edit.text() == before);
    }
    return 0;
}
