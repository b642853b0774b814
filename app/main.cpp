#include "uMain.h"

#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Platform services first, then the catalogue, all before the
    // application object and any window exist.
    Tovi::RegisterFontListFactory();
    Tovi::InitializeFontList();

    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Glyphmere"));
        QApplication::setApplicationVersion(QStringLiteral(GLYPHMERE_VERSION));

        Glyphmere::TfrmMain frmMain;
        frmMain.show();
        result = QApplication::exec();
    }
    // Every window is gone by now; the catalogue goes last.
    Tovi::FinalizeFontList();
    return result;
}
