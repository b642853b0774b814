/*
 * Turns an unreachable display into one translated line on stderr and exit status 1, or returns an
 * empty optional when a display answers.
 */
#include "DisplayCheck.h"

#include "Lang.h"
#include "PlatformLocale.h"

#include <cstdio>

namespace Glyphmere {

std::optional<int> handleNoDisplay(int argc, char *argv[])
{
    if (displayReachable(argc, argv))
        return std::nullopt;
    Tovi::Lang lang;
    lang.loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang"));
    lang.setLang(Tovi::userLanguage());
    const QString line = QStringLiteral("glyphmere: %1\n")
                             .arg(lang.Translate(QStringLiteral(
                                 "cannot open the window: no display could be reached")));
    // In the locale's own encoding, which a terminal expects; the byte count sets the length
    // written.
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    return 1;
}

} // namespace Glyphmere
