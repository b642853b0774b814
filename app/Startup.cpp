#include "Startup.h"

#include "uFaceLoader.h"
#include "uFontFileOpener.h"

#include "Tovi.FontList.QtConfig.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "Tovi.LimitSize.Platform.h"
#include "Tovi.Platform.Clipboard.h"

#include <QFile>

namespace Glyphmere {

namespace {

// Every text the interface may draw from the catalogue or the translation
// table; the fonts that cover them are what Qt's database starts with.
QStringList InterfaceTexts()
{
    QStringList texts;
    QString ascii;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        ascii += QChar(c);
    texts << ascii;
    for (int k = 0; k < Tovi::FontList->Count(); ++k) {
        const Tovi::TFontProperty *property = Tovi::FontList->Items(k);
        texts << property->DisplayName() << property->RealName();
    }
    QFile table(QStringLiteral(":/glyphmere/lang/ja.lang"));
    if (table.open(QIODevice::ReadOnly))
        texts << QString::fromUtf8(table.readAll());
    return texts;
}

} // namespace

Startup::Catalogue::Catalogue(FontConfigs fontConfigs)
{
    Tovi::RegisterLimitSizeFactory();
    Tovi::RegisterFontListFactory();
    if (fontConfigs == SplitFontConfig)
        Tovi::PrepareInterfaceOnlyConfig();
    Tovi::InitializeFontList();
    // Qt reads its font configuration when it first needs a font, after this.
    if (fontConfigs == SplitFontConfig)
        Tovi::UseInterfaceOnlyConfig(InterfaceTexts());
}

Startup::Catalogue::~Catalogue() { Tovi::FinalizeFontList(); }

Startup::Startup(int &argc, char **argv, FontConfigs fontConfigs)
    : m_catalogue(fontConfigs)
    , m_application(std::make_unique<QApplication>(argc, argv))
{
    if (Tovi::InterfaceOnlyConfigInForce())
        TFaceLoader::Instance().HandOverInterfaceFont();
    // The clipboard needs the application object.
    Tovi::RegisterClipboardService();
}

Startup::~Startup()
{
    // A load still running ends here rather than outliving the windows.
    Tovi::StopLoads();
    TFontFileOpener::StopReads();
    m_application.reset();
}

} // namespace Glyphmere
