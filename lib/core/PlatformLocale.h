#pragma once

#include <QString>

namespace Tovi {

// The two-letter language of the user's interface language (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), or "en" when none can be made out.
QString userLanguage();

// Upper-cases with the user's locale rules.
QString userUpperCase(const QString &text);

} // namespace Tovi
