#pragma once

#include <QString>

namespace Tovi {

// Opens the address in the user's browser; when the desktop refuses, starts
// the platform's opener program with the address as its one argument.
// Nothing is reported either way.
void OpenBrowser(const QString &url);

// The program the fallback starts in place of the platform's opener; empty
// restores the platform's. Only tests choose another.
void SetUrlOpener(const QString &program);

} // namespace Tovi
