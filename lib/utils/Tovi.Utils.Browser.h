#pragma once

#include <QString>

namespace Tovi {

// Opens the address in the user's browser; when the desktop refuses, starts
// the platform's opener program with the address as its one argument.
// False when neither took it (no browser the desktop knows, no opener to
// start), so the caller can tell the user; an opener that starts and then
// finds no browser itself is not seen. Nothing is logged either way.
bool OpenBrowser(const QString &url);

// The program the fallback starts in place of the platform's opener; empty
// restores the platform's. Only tests choose another.
void setUrlOpener(const QString &program);

} // namespace Tovi
