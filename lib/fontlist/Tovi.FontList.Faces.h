#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace Tovi {

// One face of a family: its file and its index in a collection.
struct TFaceFile
{
    QString File;
    int Index = 0;

    bool operator==(const TFaceFile &) const = default;
};

// The files of every catalogue family's faces, as the enumeration found
// them, so a family can be handed to the toolkit when it is first drawn.
class TFontFaces
{
public:
    static TFontFaces &Instance();

    void Add(const QString &iRealName, const QString &iFile, int iIndex);
    // Several faces at once, those not yet known appended in order.
    void Add(const QString &iRealName, QList<TFaceFile> iFaces);
    QList<TFaceFile> Faces(const QString &iRealName) const { return FFaces.value(iRealName); }
    void Clear() { FFaces.clear(); }
    qsizetype Count() const { return FFaces.size(); }
    void Reserve(qsizetype iCount) { FFaces.reserve(iCount); }

private:
    QHash<QString, QList<TFaceFile>> FFaces;
};

} // namespace Tovi
