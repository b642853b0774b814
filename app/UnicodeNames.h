#pragma once

#include <QString>

namespace Glyphmere {

// What the Unicode database says about a code point, through ICU.
namespace UnicodeNames {

// "U+3042", at least four hexadecimal digits.
QString CodeText(char32_t code);
// The character's name ("HIRAGANA LETTER A"); for a character without one
// (controls), its alias or ICU's "<control-000A>" form.
QString charName(char32_t code);
// The character's block as ICU numbers it (not in code order); 0 (ICU's
// "No_Block") for a code outside every block.
int blockOf(char32_t code);
// The block's name as Unicode writes it ("Latin-1 Supplement").
QString BlockName(int block);

} // namespace UnicodeNames

} // namespace Glyphmere
