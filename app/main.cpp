#include "uCommandLine.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "Tovi.LimitSize.Platform.h"
#include "Tovi.Platform.Clipboard.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // --help, --version and mistakes need no display and no catalogue.
    if (const auto exitCode = Glyphmere::HandleCommandLine(argc, argv))
        return *exitCode;

    // Platform services first, then the catalogue, all before the
    // application object and any window exist.
    Tovi::RegisterLimitSizeFactory();
    Tovi::RegisterFontListFactory();
    Tovi::InitializeFontList();

    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Glyphmere"));
        QApplication::setApplicationVersion(QStringLiteral(GLYPHMERE_VERSION));
        QApplication::setDesktopFileName(QStringLiteral(GLYPHMERE_APP_ID));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/glyphmere/icons/glyphmere.svg")));
        Tovi::RegisterClipboardService();

        Glyphmere::TfrmMain frmMain;
        frmMain.show();
        result = QApplication::exec();
        // A load still running ends here rather than outliving the windows.
        Tovi::StopLoads();
    }
    // Every window is gone by now; the catalogue goes last.
    Tovi::FinalizeFontList();
    return result;
}
