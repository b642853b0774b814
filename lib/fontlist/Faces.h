#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace Tovi {

// One face of a family: its file and its index in a collection.
struct FaceFile
{
    QString File;
    int Index = 0;

    bool operator==(const FaceFile &) const = default;
};

// A face as the enumeration hands it over: the UTF-8 path of its file.
struct FaceRef
{
    QByteArrayView File;
    int Index = 0;
};

// The files of every catalogue family's faces, as the enumeration found
// them, so a family can be handed to the toolkit when it is first drawn.
// The paths are kept as their UTF-8 bytes, side by side in large blocks:
// they are read once per family drawn, and held for every family listed.
class FontFaces
{
public:
    static FontFaces &Instance();

    // Each file and index pair not yet known for realName, appended in order;
    // faces without a file are skipped.
    void Add(const QString &realName, std::span<const FaceRef> faces);
    QList<FaceFile> Faces(const QString &realName) const;
    void Clear();
    qsizetype Count() const { return m_families.size(); }
    void Reserve(qsizetype count);

private:
    struct Entry
    {
        const char *File;
        int Size;
        int Index;
    };
    struct Range
    {
        qsizetype First;
        qsizetype Count;
    };

    bool Holds(const Range &range, QByteArrayView file, int index) const;
    const char *Keep(QByteArrayView file);

    QHash<QString, Range> m_families;
    std::vector<Entry> m_entries;
    // Filled one after another and never moved, so a growing table never
    // holds its paths twice.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    qsizetype m_left = 0;
};

} // namespace Tovi
