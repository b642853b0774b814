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

    void Add(const QString &realName, const QString &file, int index);
    // Several faces at once, those not yet known appended in order.
    void Add(const QString &realName, QList<TFaceFile> faces);
    QList<TFaceFile> Faces(const QString &realName) const { return FFaces.value(realName); }
    void Clear() { FFaces.clear(); }
    qsizetype Count() const { return FFaces.size(); }
    void Reserve(qsizetype count) { FFaces.reserve(count); }

private:
    QHash<QString, QList<TFaceFile>> FFaces;
};

} // namespace Tovi
