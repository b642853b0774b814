#pragma once

#include <QString>

namespace Tovi {

// Untrusted text (a font's name) as it is shown on one line: control
// characters and line breaks become their visible symbols, so a name
// neither breaks a line nor steers a terminal-like renderer. Text without
// them comes back as it is.
QString shownOnOneLine(const QString &text);

// A name as it is embedded in a caption beside other text: on one line,
// and, when it holds right-to-left letters or direction controls, wrapped
// in a first-strong isolate (U+2068 ... U+2069) of its own, so that neither
// its direction nor an override it leaves open reaches the text after it.
// Isolates the name opens are closed, closes it never opened dropped. A
// name without such characters comes back as ShownOnOneLine gives it.
QString shownIsolated(const QString &name);

} // namespace Tovi
