#pragma once

class QPlainTextEdit;

namespace Glyphmere {

// Puts one character in front of the editor's selection (the selection
// stays) and the caret just behind it, as one undo step. Codes up to FFFF
// are one code unit, surrogate halves included; codes from 10000 to 10FFFF
// go in as their surrogate pair. False, and nothing changes, above 10FFFF.
bool InsertCharCode(QPlainTextEdit *memo, char32_t code);

} // namespace Glyphmere
