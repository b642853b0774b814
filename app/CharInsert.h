#pragma once

#include <QString>

class QPlainTextEdit;

namespace Glyphmere {

// Control characters but tab and line feed (C0, DEL and C1): invisible in
// the editor and a trap in text copied out of it.
bool isRefusedControl(char32_t code);

// Why the text of the character-code field puts nothing in the editor.
enum class CharCodeRefusal {
    None, // it puts a character in
    Empty,
    NotHexadecimal,
    BeyondUnicode, // above 10FFFF, or more than 32 bits
    Control,
};
CharCodeRefusal charCodeRefusal(const QString &text);

// Puts one character in front of the editor's selection (the selection
// stays) and the caret just behind it, as one undo step. Codes up to FFFF
// are one code unit, surrogate halves included; codes from 10000 to 10FFFF
// go in as their surrogate pair. False, and nothing changes, above 10FFFF
// and for a refused control character, or when the editor already holds
// Tovi::MaxTextLength (it says so).
bool insertCharCode(QPlainTextEdit *memo, char32_t code);

} // namespace Glyphmere
