/*
 * Looks up the notation, name and block of a code point in ICU's data. A character name is tried
 * in three kinds, the later ones only when the earlier gave nothing. Block names start as ICU's
 * identifiers and are swapped for Unicode's spelling through a table built once.
 */
#include "UnicodeNames.h"

#include "UnicodeBlockNames.h"

#include <QHash>

#include <unicode/uchar.h>

namespace Glyphmere::UnicodeNames {

namespace {

QString nameOfKind(char32_t code, UCharNameChoice choice)
{
    char buffer[128];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(code), choice, buffer, sizeof buffer, &error);
    // A name too long for the buffer counts as a failure and gives an empty string, not a cut one.
    // The length is passed on because a name of exactly 128 characters has no terminator.
    if (U_FAILURE(error) || length <= 0)
        return {};
    return QString::fromLatin1(buffer, std::min<int32_t>(length, sizeof buffer));
}

// The form in which ICU's identifier and Unicode's name agree: ICU writes
// the name's spaces and hyphens as underscores, and capitalises "and".
QString looseKey(QStringView name)
{
    // "Latin_1_Supplement" and "Latin-1 Supplement" both become "latin1supplement".
    QString key;
    key.reserve(name.size());
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            key.append(c.toLower());
    }
    return key;
}

const QHash<QString, QString> &unicodeNameByKey()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byKey;
        for (const char *name : unicodeBlockNames()) {
            const QString text = QString::fromLatin1(name);
            byKey.insert(looseKey(text), text);
        }
        return byKey;
    }();
    return names;
}

} // namespace

QString CodeText(char32_t code)
{
    // Four is a minimum width: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString charName(char32_t code)
{
    QString name = nameOfKind(code, U_UNICODE_CHAR_NAME);
    if (name.isEmpty())
        name = nameOfKind(code, U_CHAR_NAME_ALIAS);
    if (name.isEmpty())
        name = nameOfKind(code, U_EXTENDED_CHAR_NAME);
    return name;
}

int blockOf(char32_t code)
{
    const UBlockCode block = ublock_getCode(UChar32(code));
    // ICU's invalid code joins "No_Block", so callers have one value to test.
    return block == UBLOCK_INVALID_CODE ? int(UBLOCK_NO_BLOCK) : int(block);
}

QString BlockName(int block)
{
    const char *name = u_getPropertyValueName(UCHAR_BLOCK, block, U_LONG_PROPERTY_NAME);
    if (!name)
        return {};
    QString text = QString::fromLatin1(name);
    // A block newer than the table keeps ICU's form, with spaces.
    QString unicode = unicodeNameByKey().value(looseKey(text));
    if (!unicode.isEmpty())
        return unicode;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

} // namespace Glyphmere::UnicodeNames
