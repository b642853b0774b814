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
    const TFaceFile face {iFile, iIndex};
    if (!faces.contains(face))
        faces.append(face);
}

void TFontFaces::Add(const QString &iRealName, QList<TFaceFile> iFaces)
{
    if (iRealName.isEmpty() || iFaces.isEmpty())
        return;
    QList<TFaceFile> &faces = FFaces[iRealName];
    if (faces.isEmpty()) {
        faces = std::move(iFaces);
        return;
    }
    for (TFaceFile &face : iFaces) {
        if (!face.File.isEmpty() && !faces.contains(face))
            faces.append(std::move(face));
    }
}

} // namespace Tovi
