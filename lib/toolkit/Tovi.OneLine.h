#pragma once

#include <QString>

namespace Tovi {

// Untrusted text (a font's name) as it is shown on one line: control
// characters and line breaks become their visible symbols, so a name
// neither breaks a line nor steers a terminal-like renderer. Text without
// them comes back as it is.
QString ShownOnOneLine(const QString &text);

} // namespace Tovi
