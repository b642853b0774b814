#pragma once

#include "PlatformServices.h"

#include <QImage>
#include <QString>

namespace Tovi {

// Plain-text and picture clipboard, reached through the service registry so that a
// platform without one simply has none.
class IClipboardService : public IInterface
{
public:
    static constexpr const char *IID = "{9E3F0B55-0E0D-4C8B-9B1C-6A4F4B7B2C31}";
    virtual QString getClipboard() = 0;
    virtual void SetClipboard(const QString &text) = 0;
    // The picture as an image, replacing the content; png, when not
    // empty, is the same picture encoded as PNG and offered as such.
    virtual void setClipboardImage(const QImage &image, const QByteArray &png) = 0;
};

// Registers the application's clipboard; needs the application object.
void registerClipboardService();

} // namespace Tovi
