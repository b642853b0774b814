#include "Startup.h"

#include "FaceLoader.h"
#include "FontFileOpener.h"

#include "QtConfig.h"

#include "PlatformClipboard.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.Platform.h"
#include "Tovi.FontList.h"
#include "Tovi.LimitSize.Platform.h"

#include <QFile>

namespace Glyphmere {

namespace {

// Every text the interface may draw from the catalogue or the translation
// table; the fonts that cover them are what Qt's database starts with.
QStringList interfaceTexts()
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
    Tovi::registerLimitSizeFactory();
    Tovi::registerFontListFactory();
    if (fontConfigs == SplitFontConfig)
        Tovi::prepareInterfaceOnlyConfig();
    Tovi::initializeFontList();
    // Qt reads its font configuration when it first needs a font, after this.
    if (fontConfigs == SplitFontConfig)
        Tovi::useInterfaceOnlyConfig(interfaceTexts());
}

Startup::Catalogue::~Catalogue() { Tovi::finalizeFontList(); }

Startup::Startup(int &argc, char **argv, FontConfigs fontConfigs)
    : m_catalogue(fontConfigs)
    , m_application(std::make_unique<QApplication>(argc, argv))
{
    if (Tovi::interfaceOnlyConfigInForce())
        FaceLoader::Instance().handOverInterfaceFont();
    // The clipboard needs the application object.
    Tovi::registerClipboardService();
}

Startup::~Startup()
{
    // A load still running ends here rather than outliving the windows.
    Tovi::stopLoads();
    FontFileOpener::stopReads();
    m_application.reset();
}

} // namespace Glyphmere
