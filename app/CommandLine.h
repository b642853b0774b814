#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Glyphmere {

// What the command line asked for, worked out before any window, display
// connection or font catalogue exists.
struct CommandLineResult
{
    // Set when the program ends at once: 0 after --help or --version,
    // 2 after an unknown option. (1 when stdout cannot take the output.)
    std::optional<int> ExitCode;
    QString Output; // for stdout
    QString Error; // for stderr, one line
    // Font files and folders to open, as given.
    QStringList Files;
};

// arguments includes the program name first. The toolkit's own options
// (-platform, -style, ...) are accepted and left to QApplication.
CommandLineResult parseCommandLine(const QStringList &arguments);

// text as a terminal may be given it: control, format and separator
// characters become escapes (\e, \x01, U+202E), the rest stays as it is.
QString shownInTerminal(const QString &text);

// Parses argv, prints what there is to print and returns the exit code when
// the program should stop; nothing otherwise.
std::optional<int> handleCommandLine(int argc, char *argv[]);

} // namespace Glyphmere
