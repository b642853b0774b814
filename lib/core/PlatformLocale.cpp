/*
 * Gives the user's language as a short lowercase code, with "en" for anything unusable, and
 * upper-cases text by the system locale.
 */
#include "PlatformLocale.h"

#include <QLocale>
#include <QStringList>

#include <utility>

namespace Tovi {

QString userLanguage()
{
    const QString first = QLocale::system().uiLanguages().value(0);
    // "pt-BR" and "pt_BR" both give "pt"; an empty list ends as "en".
    QString lang = first.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    if (lang.size() < 2 || lang.size() > 3)
        return QStringLiteral("en");
    for (QChar c : std::as_const(lang)) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return QStringLiteral("en");
    }
    return lang;
}

QString userUpperCase(const QString &text) { return QLocale::system().toUpper(text); }

} // namespace Tovi
