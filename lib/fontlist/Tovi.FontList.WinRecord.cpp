#include "Tovi.FontList.WinRecord.h"

namespace Tovi {

QString WinFixedString(const char16_t *iField, int iCapacity)
{
    int length = 0;
    while (length < iCapacity && iField[length] != 0)
        ++length;
    return QString::fromUtf16(iField, length);
}

std::unique_ptr<TFontProperty> FontPropertyFromWinRecord(const TWinFontRecord &iRecord)
{
    if (iRecord.FontType == RASTER_FONTTYPE_VALUE)
        return nullptr;
    const QString face = WinFixedString(iRecord.FaceName, 32);
    const QString full = WinFixedString(iRecord.FullName, 64);
    if (face.startsWith(QLatin1Char('@')) || face.startsWith(QLatin1Char('$')))
        return nullptr;
    const QString script = WinFixedString(iRecord.Script, 32);
    const bool isJapanese = script.contains(QStringLiteral(u"日本"));
    const bool isFixed = (iRecord.PitchAndFamily & 0x01) != 0;
    return std::make_unique<TFontProperty>(face, full, isFixed, isJapanese, DefaultMonospaceStr(),
                                           DefaultJapaneseStr());
}

int AddWinFontRecord(const TWinFontRecord &iRecord, TFontPropertyList &iList)
{
    if (auto property = FontPropertyFromWinRecord(iRecord))
        iList.Add(std::move(property));
    return 1;
}

} // namespace Tovi
