#include "CommandLine.h"
#include "DisplayCheck.h"
#include "Startup.h"
#include "uMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // --help, --version and mistakes need no display and no catalogue.
    if (const auto exitCode = Glyphmere::handleCommandLine(argc, argv))
        return *exitCode;
    // Without a display Qt would abort with advice that does not apply.
    if (const auto exitCode = Glyphmere::handleNoDisplay(argc, argv))
        return *exitCode;

    Glyphmere::Startup startup(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphmere"));
    QApplication::setApplicationVersion(QStringLiteral(GLYPHMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(GLYPHMERE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/glyphmere/icons/glyphmere.svg")));

    Glyphmere::TfrmMain frmMain;
    frmMain.show();
    // Qt has taken its own options out by now.
    frmMain.openFontFiles(Glyphmere::parseCommandLine(QApplication::arguments()).Files);
    return QApplication::exec();
}
