#!/usr/bin/env bash
# Fails when the program's sources translate a text any other way than
# through its own table (Tovi::Lang): no tr(), no QTranslator, no
# QCoreApplication::translate. With no Qt translator installed those calls
# return the English text, and a second path hides which texts the table
# misses. Qt's own captions looked up in Qt's own context (QLineEdit::tr,
# to find an action of Qt's menu) are Qt's texts, not ours. Lists the places.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
pattern='(^|[^[:alnum:]_.>:])(tr|trUtf8|QT_TR_NOOP|QT_TRANSLATE_NOOP)[[:space:]]*\(|QTranslator|installTranslator|QCoreApplication::translate|qtTrId'
if git grep -nE "$pattern" -- 'app/*.cpp' 'app/*.h' 'lib/*.cpp' 'lib/*.h'; then
  echo "check-translation: translate through Tovi::Lang (TranslateFor), not Qt's translators" >&2
  exit 1
fi
