#include "Tovi.Utils.Browser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QThread>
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

QString &chosenOpener()
{
    static QString chosen;
    return chosen;
}

QString urlOpener()
{
    const QString &chosen = chosenOpener();
    return chosen.isEmpty() ? QString::fromLatin1(KUrlOpener) : chosen;
}

} // namespace

void setUrlOpener(const QString &program) { chosenOpener() = program; }

namespace {

// Qt tells stderr when the desktop finds no browser; the fallback below
// follows, and the program reports nothing. Only this thread's messages
// during the attempt are dropped.
QtMessageHandler gPreviousHandler = nullptr;
Qt::HANDLE gQuietThread = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QThread::currentThreadId() != gQuietThread && gPreviousHandler)
        gPreviousHandler(type, context, message);
}

bool openUrlQuietly(const QUrl &url)
{
    gQuietThread = QThread::currentThreadId();
    gPreviousHandler = qInstallMessageHandler(QuietHandler);
    const bool opened = QDesktopServices::openUrl(url);
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    gQuietThread = nullptr;
    return opened;
}

} // namespace

bool OpenBrowser(const QString &url)
{
    if (openUrlQuietly(QUrl(url)))
        return true;
    // An address that reads as an option would steer the opener: dropped.
    if (url.isEmpty() || url.startsWith(QLatin1Char('-')))
        return false;
    // No shell in between: the address stays one argument, never a command.
    return QProcess::startDetached(urlOpener(), {url});
}

} // namespace Tovi
