// A paste into the colour popup's hexadecimal edit keeps at most eight
// hexadecimal digits of what the edit would hold, in their order, and the
// colour is what those digits stand for.

#include "FuzzSupport.h"

#include "uColorDialog.h"

#include "ColorPanel.h"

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

// Six digits and three (each doubled) are an opaque RGB colour; other
// lengths are the number itself; no digits keep the colour.
QRgb referenceColor(const QString &digits, QRgb current)
{
    if (digits.isEmpty())
        return current;
    quint32 value = 0;
    for (QChar ch : digits) {
        const char16_t c = ch.unicode();
        const quint32 digit = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
        value = value * 16 + digit;
    }
    if (digits.size() == 6)
        return 0xFF000000u + value;
    if (digits.size() == 3) {
        const quint32 r = value / 256, g = value / 16 % 16, b = value % 16;
        return 0xFF000000u + r * 17 * 65536 + g * 17 * 256 + b * 17;
    }
    return value;
}

struct Popup
{
    QWidget base;
    QLineEdit *edit = new QLineEdit(&base);
    Tovi::TColorPanel *panel = new Tovi::TColorPanel(&base);
    Glyphmere::TColorDialog dialog {&base, nullptr, panel, edit, nullptr};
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
    Tovi::TColorPanel &panel = *p.panel;
    // What the edit holds already went through the filter too.
    const QRgb initial = panel.Color();
    edit.selectAll();
    clipboard->setText(first);
    edit.paste();
    const QString before = edit.text();
    FUZZ_CHECK(before == referenceDigits(first));
    FUZZ_CHECK(panel.Color() == referenceColor(before, initial));
    const QRgb colorBefore = panel.Color();

    const int from = selectionStart % (before.size() + 1);
    const int length = selectionLength % (before.size() - from + 1);
    edit.setSelection(from, length);
    clipboard->setText(pasted);
    edit.paste();
    const QString after = edit.text();
    FUZZ_CHECK(after.size() <= 8);
    for (QChar ch : after)
        FUZZ_CHECK(Fuzz::isAsciiHex(ch));
    if (!pasted.isEmpty() || length > 0)
        FUZZ_CHECK(after
                   == referenceDigits(before.left(from) + pasted + before.mid(from + length)));
    FUZZ_CHECK(edit.cursorPosition() >= 0 && edit.cursorPosition() <= after.size());
    FUZZ_CHECK(panel.Color() == referenceColor(after, colorBefore));
    return 0;
}
