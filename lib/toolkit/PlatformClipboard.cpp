/*
 * Puts Qt's clipboard behind IClipboardService and registers it with PlatformServices under the
 * interface's IID. The service holds no state: each call asks QGuiApplication for the clipboard
 * and does nothing, or returns an empty text, when there is none.
 */
#include "PlatformClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace Tovi {

namespace {

class QtClipboardService : public IClipboardService
{
public:
    QString getClipboard() override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    }
    void SetClipboard(const QString &text) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }
    void setClipboardImage(const QImage &image, const QByteArray &png) override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A null picture leaves the clipboard's present content in place.
        if (!clipboard || image.isNull())
            return;
        auto data = std::make_unique<QMimeData>();
        data->setImageData(image);
        // Offered as PNG on every platform, whatever its own conversions.
        if (!png.isEmpty())
            data->setData(QStringLiteral("image/png"), png);
        // The clipboard takes ownership of the data, hence release().
        clipboard->setMimeData(data.release());
    }
};

} // namespace

void registerClipboardService()
{
    PlatformServices::Current().addPlatformService(QString::fromLatin1(IClipboardService::IID),
                                                   std::make_shared<QtClipboardService>());
}

} // namespace Tovi
