// A paste into the colour popup's hexadecimal edit keeps at most eight
// hexadecimal digits of what the edit would hold, in their order.

#include "FuzzSupport.h"

#include "uColorDialog.h"

#include <QClipboard>
#include <QLineEdit>
#include <QWidget>

namespace {

// Builds the expected text on its own: non-digits are dropped without using up room, and digits
// after the eighth are ignored, so "12xy3456789" gives "12345678".
QString referenceDigits(const QString &text)
{
    QString digits;
    for (QChar ch : text) {
        if (digits.size() < 8 && Fuzz::isAsciiHex(ch))
            digits += ch;
    }
    return digits;
}

// The member order matters: edit takes the address of base, and dialog takes both, so each must be
// constructed after what it points to.
struct Popup
{
    QWidget base;
    QLineEdit *edit = new QLineEdit(&base);
    Glyphmere::TColorDialog dialog {&base, nullptr, nullptr, edit, nullptr};
};

Popup &popup()
{
    // A QWidget needs a running application, so this precedes the popup, which is then built once
    // and never deleted.
    Fuzz::ensureApplication();
    static Popup *p = new Popup;
    return *p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    const QString first = input.text();
    const QString pasted = input.text();
    const int selectionStart = input.byte();
    const int selectionLength = input.byte();

    FUZZ_CHECK(Glyphmere::TColorDialog::HexDigits(first) == referenceDigits(first));
    FUZZ_CHECK(Glyphmere::TColorDialog::HexDigits(pasted) == referenceDigits(pasted));

    Popup &p = popup();
    QLineEdit &edit = *p.edit;
    QClipboard *clipboard = QApplication::clipboard();
    // What the edit holds already went through the filter too.
    edit.selectAll();
    // The popup outlives one input, so pasting over the selected text replaces what the previous
    // run left.
    clipboard->setText(first);
    edit.paste();
    const QString before = edit.text();
    FUZZ_CHECK(before == referenceDigits(first));

    // The + 1 lets the selection start at the very end. With "ABCD", bytes 7 and 5 give from 7 % 5
    // = 2 and length 5 % 3 = 2, selecting "CD".
    const int from = selectionStart % (before.size() + 1);
    const int length = selectionLength % (before.size() - from + 1);
    edit.setSelection(from, length);
    clipboard->setText(pasted);
    edit.paste();
    const QString after = edit.text();
    FUZZ_CHECK(after.size() <= 8);
    for (QChar ch : after)
        FUZZ_CHECK(Fuzz::isAsciiHex(ch));
    // Digits behind the selection can be pushed out: "9" pasted at the start of "12345678" gives
    // "91234567".
    if (!pasted.isEmpty() || length > 0)
        FUZZ_CHECK(after
                   == referenceDigits(before.left(from) + pasted + before.mid(from + length)));
    FUZZ_CHECK(edit.cursorPosition() >= 0 && edit.cursorPosition() <= after.size());
    return 0;
}
