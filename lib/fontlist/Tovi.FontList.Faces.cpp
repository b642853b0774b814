/*
 * Stores the faces of each family as one contiguous run of entries in a shared vector, with the
 * paths in separately owned byte blocks. Add extends a family's run and copies each new path
 * through Keep, and Faces reads the run back as a list. Entries point straight into the blocks, so
 * Clear must drop both together. Nothing here locks, so a call that changes the store must not
 * overlap another.
 */
#include "Tovi.FontList.Faces.h"

#include <algorithm>

namespace Tovi {

TFontFaces &TFontFaces::Instance()
{
    static TFontFaces faces;
    return faces;
}

bool TFontFaces::Holds(const TRange &range, QByteArrayView file, int index) const
{
    for (qsizetype k = range.First; k < range.First + range.Count; ++k) {
        const TEntry &entry = FEntries[size_t(k)];
        if (entry.Index == index && QByteArrayView(entry.File, entry.Size) == file)
            return true;
    }
    return false;
}

const char *TFontFaces::Keep(QByteArrayView file)
{
    constexpr qsizetype blockSize = 64 * 1024;
    // A path is never split: with 100 bytes left, a 150-byte path starts a new block and the 100
    // stay unused.
    if (file.size() > FLeft) {
        const qsizetype size = std::max(blockSize, file.size());
        FBlocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        FFree = FBlocks.back().get();
        FLeft = size;
    }
    char *kept = FFree;
    std::copy(file.begin(), file.end(), kept);
    FFree += file.size();
    FLeft -= file.size();
    return kept;
}

void TFontFaces::Add(const QString &realName, std::span<const TFaceRef> faces)
{
    if (realName.isEmpty() || faces.empty())
        return;
    TRange &range = FFamilies[realName];
    const auto end = qsizetype(FEntries.size());
    // With five entries, a family at 0 and 1 is copied to 5 and 6; the old slots stay,
    // unreferenced.
    if (range.Count > 0 && range.First + range.Count != end) {
        // A family's faces stay side by side: its earlier ones move behind
        // the rest (their paths stay where they are).
        const qsizetype first = range.First;
        for (qsizetype k = 0; k < range.Count; ++k)
            FEntries.push_back(FEntries[size_t(first + k)]);
        range.First = end;
    } else if (range.Count == 0) {
        range.First = end;
    }
    for (const TFaceRef &face : faces) {
        // Count grows with each append, so Holds also catches duplicates within this call.
        if (face.File.isEmpty() || Holds(range, face.File, face.Index))
            continue;
        FEntries.push_back({Keep(face.File), int(face.File.size()), face.Index});
        ++range.Count;
    }
    // The lookup above inserted an empty range; left in, it would be counted as a family.
    if (range.Count == 0)
        FFamilies.remove(realName);
}

QList<TFaceFile> TFontFaces::Faces(const QString &realName) const
{
    const auto found = FFamilies.constFind(realName);
    if (found == FFamilies.constEnd())
        return {};
    QList<TFaceFile> faces;
    faces.reserve(found->Count);
    for (qsizetype k = found->First; k < found->First + found->Count; ++k) {
        const TEntry &entry = FEntries[size_t(k)];
        faces.append({QString::fromUtf8(entry.File, entry.Size), entry.Index});
    }
    return faces;
}

void TFontFaces::Clear()
{
    FFamilies.clear();
    FEntries = {};
    FBlocks.clear();
    FBlocks.shrink_to_fit();
    FFree = nullptr;
    FLeft = 0;
}

void TFontFaces::Reserve(qsizetype count)
{
    FFamilies.reserve(count);
    FEntries.reserve(size_t(count));
}

} // namespace Tovi
