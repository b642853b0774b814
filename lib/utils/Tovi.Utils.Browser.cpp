#include "Tovi.Utils.Browser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace Tovi {

namespace {

// The program the desktop opens addresses with.
#if defined(Q_OS_WIN)
constexpr auto KUrlOpener = "explorer";
#elif defined(Q_OS_MACOS)
constexpr auto KUrlOpener = "open";
#else
constexpr auto KUrlOpener = "xdg-open";
#endif

QString &ChosenOpener()
{
    static QString chosen;
    return chosen;
}

QString UrlOpener()
{
    const QString &chosen = ChosenOpener();
    return chosen.isEmpty() ? QString::fromLatin1(KUrlOpener) : chosen;
}

} // namespace

void SetUrlOpener(const QString &iProgram)
{
    ChosenOpener() = iProgram;
}

void OpenBrowser(const QString &iURL)
{
    if (QDesktopServices::openUrl(QUrl(iURL)))
        return;
    // An address that reads as an option would steer the opener: dropped.
    if (iURL.isEmpty() || iURL.startsWith(QLatin1Char('-')))
        return;
    // No shell in between: the address stays one argument, never a command.
    QProcess::startDetached(UrlOpener(), {iURL});
}

} // namespace Tovi
