#include "uMain.h"

namespace Glyphmere {

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Glyphmere"));
    resize(1024, 640);
}

TfrmMain::~TfrmMain() = default;

} // namespace Glyphmere
