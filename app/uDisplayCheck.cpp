/*
 * Returns nothing when a display can be reached; otherwise writes one translated line to stderr
 * and returns 1.
 */
#include "uDisplayCheck.h"

#include "Tovi.Lang.h"
#include "Tovi.Platform.Locale.h"

#include <cstdio>

namespace Glyphmere {

std::optional<int> HandleNoDisplay(int argc, char *argv[])
{
    if (DisplayReachable(argc, argv))
        return std::nullopt;
    Tovi::TLang lang;
    lang.LoadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang"));
    lang.SetLang(Tovi::UserLanguage());
    const QString line = QStringLiteral("glyphmere: %1\n")
                             .arg(lang.Translate(QStringLiteral(
                                 "cannot open the window: no display could be reached")));
    // stderr takes raw bytes, so the text is put in the locale's encoding first; its byte count
    // can exceed its character count.
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    return 1;
}

} // namespace Glyphmere
