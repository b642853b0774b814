/*
 * Turns the program's arguments into a result, prints what it holds and tells the caller whether
 * to stop. parseCommandLine only decides and prints nothing, so its result can be examined by
 * itself. handleCommandLine does the input and output around it: it decodes argv, writes the two
 * texts and passes on the exit code, which stays empty when the program should go on. Parser
 * errors pass through shownInTerminal, as they can quote whatever the user typed.
 */
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
// Kept apart from the options above because a flag registered with a value would swallow the
// argument after it, such as a font file's name.
const char *const kToolkitFlagOptions[] = {"reverse", "nograb",      "dograb",
                                           "sync",    "widgetcount", "testability"};

// Giving an option a value name is what makes QCommandLineParser expect a value for it.
void addHidden(QCommandLineParser &parser, const QString &name, bool takesValue)
{
    QCommandLineOption option(name);
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

// False when the text did not all reach the stream; errno says why.
bool Print(std::FILE *stream, const QString &text)
{
    // Nothing to write counts as success without touching the stream, so an ordinary start does
    // not fail over a closed stdout.
    if (text.isEmpty())
        return true;
    const QByteArray bytes = text.toLocal8Bit();
    const bool whole = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream)
        == size_t(bytes.size());
    // The flush comes first in the condition, so it runs even after a short write; a full disk
    // often shows only when the buffer is emptied.
    return std::fflush(stream) == 0 && whole && !std::ferror(stream);
}

} // namespace

CommandLineResult parseCommandLine(const QStringList &arguments)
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
        addHidden(parser, QString::fromLatin1(name), true);
    for (const char *name : kToolkitFlagOptions)
        addHidden(parser, QString::fromLatin1(name), false);

    CommandLineResult result;
    // parse() only reports, whereas process() would print and end the program itself. A parse
    // error comes before help and version, so an unknown option beside --help still gives exit
    // code 2.
    if (!parser.parse(arguments)) {
        // One line, whatever the argument held, and nothing the terminal
        // would act on.
        QString message = shownInTerminal(parser.errorText().trimmed());
        // The format below adds its own full stop, so those at the end of the message go first.
        while (message.endsWith(u'.'))
            message.chop(1);
        // Both values go in through one arg() call, which does not look for markers in inserted
        // text; a %1 typed by the user stays as it is.
        result.Error = QStringLiteral("%1: %2. Try '%1 --help'.\n").arg(program, message);
        result.ExitCode = 2;
        return result;
    }
    // Help is tested before version, so giving both prints the help alone.
    if (parser.isSet(help)) {
        result.Output = QStringLiteral("Usage: %1 [options] [font files or folders...]\n%2\n\n"
                                       "Font files named are compared beside the installed "
                                       "fonts; they are read, never installed.\n\nOptions:\n"
                                       "  -h, --help     Shows this help and exits.\n"
                                       "  -v, --version  Shows the version and exits.\n"
                                       "\nQt's own options, such as -platform, are accepted too.\n")
                            .arg(program, parser.applicationDescription());
        result.ExitCode = 0;
        return result;
    }
    // Filled in before the version test, so a version result carries the files as well; help and
    // error results leave the list empty.
    result.Files = parser.positionalArguments();
    if (parser.isSet(version)) {
        result.Output = QStringLiteral("Glyphmere %1\n").arg(QStringLiteral(GLYPHMERE_VERSION));
        result.ExitCode = 0;
    }
    return result;
}

QString shownInTerminal(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text.at(k).unicode();
        switch (c) {
        case u'\a':
            shown += QStringLiteral("\\a");
            continue;
        case u'\b':
            shown += QStringLiteral("\\b");
            continue;
        case u'\t':
            shown += QStringLiteral("\\t");
            continue;
        case u'\n':
            shown += QStringLiteral("\\n");
            continue;
        case u'\v':
            shown += QStringLiteral("\\v");
            continue;
        case u'\f':
            shown += QStringLiteral("\\f");
            continue;
        case u'\r':
            shown += QStringLiteral("\\r");
            continue;
        case 0x1B:
            shown += QStringLiteral("\\e");
            continue;
        default:
            break;
        }
        // The control characters without a short name get two hexadecimal digits: 1 becomes \x01
        // and DEL becomes \x7f.
        if (c < 0x20 || c == 0x7F) {
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
            continue;
        }
        // C1 controls, bidi controls and other format characters, line and
        // paragraph separators, lone surrogates: invisible or acted on.
        char32_t code = c;
        // A proper surrogate pair is judged as the one character it stands for. A half without its
        // partner keeps its own code, and its category then sends it to the escape below.
        if (QChar::isHighSurrogate(c) && k + 1 < text.size() && text.at(k + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(k + 1).unicode());
        const QChar::Category category = QChar::category(code);
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph
            || category == QChar::Other_Surrogate) {
            // Four is the least number of digits, not the most: U+202E has four, while U+E0001
            // shows all five.
            shown += QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        } else {
            shown += text.mid(k, code > 0xFFFF ? 2 : 1);
        }
        // The low half was dealt with together with the high one; without this step the next round
        // would take it for a lone surrogate.
        if (code > 0xFFFF)
            ++k;
    }
    return shown;
}

std::optional<int> handleCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    // The program name goes in too, because the parser skips the first entry.
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    const CommandLineResult result = parseCommandLine(arguments);
    // --help > /dev/full must not look like it worked.
    if (!Print(stdout, result.Output)) {
        // errno is saved at once, since building and printing the message could overwrite it.
        const int error = errno;
        Print(stderr, QStringLiteral("glyphmere: write error: %1\n").arg(qt_error_string(error)));
        return 1;
    }
    // A failure here is ignored, as there is no other stream to report it on; the exit code still
    // tells the shell.
    Print(stderr, result.Error);
    return result.ExitCode;
}

} // namespace Glyphmere
