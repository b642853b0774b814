#include "uUnicodeNames.h"

#include <unicode/uchar.h>

namespace Glyphmere::UnicodeNames {

namespace {

QString NameOfKind(char32_t iCode, UCharNameChoice iChoice)
{
    char buffer[128];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(iCode), iChoice, buffer, sizeof buffer, &error);
    if (U_FAILURE(error) || length <= 0)
        return {};
    return QString::fromLatin1(buffer, std::min<int32_t>(length, sizeof buffer));
}

} // namespace

QString CodeText(char32_t iCode)
{
    return QStringLiteral("U+%1").arg(uint(iCode), 4, 16, QLatin1Char('0')).toUpper();
}

QString CharName(char32_t iCode)
{
    QString name = NameOfKind(iCode, U_UNICODE_CHAR_NAME);
    if (name.isEmpty())
        name = NameOfKind(iCode, U_CHAR_NAME_ALIAS);
    if (name.isEmpty())
        name = NameOfKind(iCode, U_EXTENDED_CHAR_NAME);
    return name;
}

int BlockOf(char32_t iCode)
{
    const UBlockCode block = ublock_getCode(UChar32(iCode));
    return block == UBLOCK_INVALID_CODE ? 0 : int(block);
}

QString BlockName(int iBlock)
{
    const char *name = u_getPropertyValueName(UCHAR_BLOCK, iBlock, U_LONG_PROPERTY_NAME);
    if (!name)
        return {};
    QString text = QString::fromLatin1(name);
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

} // namespace Glyphmere::UnicodeNames
