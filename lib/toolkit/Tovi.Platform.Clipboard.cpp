/*
 * Puts Qt's clipboard behind IClipboardService and registers it with the platform services, where
 * the first registration under an ID wins, so a different implementation has to be registered
 * before this one.
 */
#include "Tovi.Platform.Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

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
    void SetClipboardImage(const QImage &iImage, const QByteArray &iPng) override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A null image leaves the present clipboard content alone.
        if (!clipboard || iImage.isNull())
            return;
        auto data = std::make_unique<QMimeData>();
        data->setImageData(iImage);
        // Offered as PNG on every platform, whatever its own conversions.
        if (!iPng.isEmpty())
            data->setData(QStringLiteral("image/png"), iPng);
        // The clipboard takes ownership, hence release(). Both formats travel in one object
        // because a second setMimeData would replace the first.
        clipboard->setMimeData(data.release());
    }
};

} // namespace

void RegisterClipboardService()
{
    TPlatformServices::Current().AddPlatformService(QString::fromLatin1(IClipboardService::IID),
                                                    std::make_shared<TQtClipboardService>());
}

} // namespace Tovi
