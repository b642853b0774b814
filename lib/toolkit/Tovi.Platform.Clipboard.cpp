#include "Tovi.Platform.Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Tovi {

namespace {

class TQtClipboardService : public IClipboardService
{
public:
    QString GetClipboard() override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    }
    void SetClipboard(const QString &iText) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(iText);
    }
};

} // namespace

void RegisterClipboardService()
{
    TPlatformServices::Current().AddPlatformService(QString::fromLatin1(IClipboardService::IID),
                                                    std::make_shared<TQtClipboardService>());
}

} // namespace Tovi
