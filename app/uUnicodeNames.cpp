/*
 * Turns code points into display text by asking ICU for their names and blocks. Nothing is kept
 * between calls, and a failed lookup comes back as an empty string or block 0.
 */
#include "uUnicodeNames.h"

#include <unicode/uchar.h>

namespace Glyphmere::UnicodeNames {

namespace {

QString NameOfKind(char32_t code, UCharNameChoice choice)
{
    char buffer[128];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(code), choice, buffer, sizeof buffer, &error);
    if (U_FAILURE(error) || length <= 0)
        return {};
    // A name that exactly fills the buffer has no terminating zero, which ICU reports only as a
    // warning, so the length is passed explicitly.
    return QString::fromLatin1(buffer, std::min<int32_t>(length, sizeof buffer));
}

} // namespace

QString CodeText(char32_t code)
{
    // 0x41 gives "U+0041" and 0x1F600 gives "U+1F600"; arg() writes hex digits in lower case,
    // hence toUpper().
    return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString CharName(char32_t code)
{
    QString name = NameOfKind(code, U_UNICODE_CHAR_NAME);
    if (name.isEmpty())
        name = NameOfKind(code, U_CHAR_NAME_ALIAS);
    if (name.isEmpty())
        name = NameOfKind(code, U_EXTENDED_CHAR_NAME);
    return name;
}

int BlockOf(char32_t code)
{
    const UBlockCode block = ublock_getCode(UChar32(code));
    return block == UBLOCK_INVALID_CODE ? 0 : int(block);
}

QString BlockName(int block)
{
    const char *name = u_getPropertyValueName(UCHAR_BLOCK, block, U_LONG_PROPERTY_NAME);
    if (!name)
        return {};
    QString text = QString::fromLatin1(name);
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

} // namespace Glyphmere::UnicodeNames
