#include "Tovi.FontList.Faces.h"

namespace Tovi {

TFontFaces &TFontFaces::Instance()
{
    static TFontFaces faces;
    return faces;
}

void TFontFaces::Add(const QString &iRealName, const QString &iFile, int iIndex)
{
    if (iRealName.isEmpty() || iFile.isEmpty())
        return;
    QList<TFaceFile> &faces = FFaces[iRealName];
    const TFaceFile face{iFile, iIndex};
    if (!faces.contains(face))
        faces.append(face);
}

} // namespace Tovi
