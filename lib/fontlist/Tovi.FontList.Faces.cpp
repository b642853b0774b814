#include "Tovi.FontList.Faces.h"

namespace Tovi {

TFontFaces &TFontFaces::Instance()
{
    static TFontFaces faces;
    return faces;
}

void TFontFaces::Add(const QString &realName, const QString &file, int index)
{
    if (realName.isEmpty() || file.isEmpty())
        return;
    QList<TFaceFile> &faces = FFaces[realName];
    const TFaceFile face {file, index};
    if (!faces.contains(face))
        faces.append(face);
}

void TFontFaces::Add(const QString &realName, QList<TFaceFile> faces)
{
    if (realName.isEmpty() || faces.isEmpty())
        return;
    QList<TFaceFile> &kept = FFaces[realName];
    if (kept.isEmpty()) {
        kept = std::move(faces);
        return;
    }
    for (TFaceFile &face : faces) {
        if (!face.File.isEmpty() && !kept.contains(face))
            kept.append(std::move(face));
    }
}

} // namespace Tovi
