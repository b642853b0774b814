/*
 * Decides from the arguments alone whether the program should end at once, and with what output.
 * HandleCommandLine turns argv into strings, lets ParseCommandLine fill a result without printing,
 * then writes both texts and passes on the exit code. The parser is given its list explicitly, so
 * no application object has to exist yet. Toolkit options are registered only so that they are
 * recognised; their values are not read here.
 */
#include "uCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace Glyphmere {

namespace {

// Options QGuiApplication and QApplication take themselves, with or without a
// value. They stay out of --help but must not count as unknown.
const char *const kToolkitValueOptions[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qmljsdebugger",
                                            "qwindowgeometry",
                                            "geometry",
                                            "qwindowtitle",
                                            "title",
                                            "qwindowicon",
                                            "icon",
                                            "session",
                                            "display",
                                            "name",
                                            "style",
                                            "stylesheet",
                                            "qdevicepixelratio"};
// These take no value. An option in the wrong table would either swallow the next argument or
// leave its own value behind as a plain argument.
const char *const kToolkitFlagOptions[] = {"reverse", "nograb",      "dograb",
                                           "sync",    "widgetcount", "testability"};

void AddHidden(QCommandLineParser &parser, const QString &name, bool takesValue)
{
    QCommandLineOption option(name);
    // A value name is what makes QCommandLineParser expect a value after the option.
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

void Print(std::FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    // Converted to the local 8-bit encoding, the counterpart of fromLocal8Bit in
    // HandleCommandLine. The length is passed on, so the write does not depend on a terminating
    // zero.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

TCommandLineResult ParseCommandLine(const QStringList &arguments)
{
    const QString program = QStringLiteral("glyphmere");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compares the typefaces installed on this computer side by side."));
    // Qt's own options come with one dash ("-platform wayland").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : kToolkitValueOptions)
        AddHidden(parser, QString::fromLatin1(name), true);
    for (const char *name : kToolkitFlagOptions)
        AddHidden(parser, QString::fromLatin1(name), false);

    TCommandLineResult result;
    if (!parser.parse(arguments)) {
        // One line, whatever the argument held.
        QString message = parser.errorText().simplified();
        // The format below adds its own full stop, so those at the end of Qt's message go first.
        while (message.endsWith(u'.'))
            message.chop(1);
        // Both texts are filled in by one arg call, so a %1 typed by the user inside message is
        // not replaced in turn. An unknown option foo gives a line starting with "glyphmere:
        // Unknown option 'foo'. Try".
        result.Error = QStringLiteral("%1: %2. Try '%1 --help'.\n").arg(program, message);
        result.ExitCode = 2;
        return result;
    }
    // Tested before version, so help wins when both are given.
    if (parser.isSet(help)) {
        result.Output = QStringLiteral("Usage: %1 [options]\n%2\n\nOptions:\n"
                                       "  -h, --help     Shows this help and exits.\n"
                                       "  -v, --version  Shows the version and exits.\n"
                                       "\nQt's own options, such as -platform, are accepted too.\n")
                            .arg(program, parser.applicationDescription());
        result.ExitCode = 0;
        return result;
    }
    if (parser.isSet(version)) {
        result.Output = QStringLiteral("Glyphmere %1\n").arg(QStringLiteral(GLYPHMERE_VERSION));
        result.ExitCode = 0;
    }
    // With neither option set, ExitCode is still empty and both texts are too, which tells the
    // caller to go on starting.
    return result;
}

std::optional<int> HandleCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    const TCommandLineResult result = ParseCommandLine(arguments);
    Print(stdout, result.Output);
    Print(stderr, result.Error);
    return result.ExitCode;
}

} // namespace Glyphmere
