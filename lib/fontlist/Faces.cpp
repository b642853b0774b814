/*
 * Keeps the faces of each family as one unbroken run in a vector shared by all families, with the
 * family map holding only where a run starts and how long it is. Add extends a run, and Faces
 * copies it out into strings of its own. Entries point into the path blocks, so blocks have to
 * live as long as the entries do; Clear drops both together.
 */
#include "Faces.h"

#include <algorithm>

namespace Tovi {

FontFaces &FontFaces::Instance()
{
    static FontFaces faces;
    return faces;
}

bool FontFaces::Holds(const Range &range, QByteArrayView file, int index) const
{
    // The same file under another index is a different face, as in a collection.
    for (qsizetype k = range.First; k < range.First + range.Count; ++k) {
        const Entry &entry = m_entries[size_t(k)];
        if (entry.Index == index && QByteArrayView(entry.File, entry.Size) == file)
            return true;
    }
    return false;
}

const char *FontFaces::Keep(QByteArrayView file)
{
    constexpr qsizetype blockSize = 64 * 1024;
    // What is left of the old block is given up. A path longer than 64 KiB gets a block of exactly
    // its size.
    if (file.size() > m_left) {
        const qsizetype size = std::max(blockSize, file.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        m_free = m_blocks.back().get();
        m_left = size;
    }
    char *kept = m_free;
    std::copy(file.begin(), file.end(), kept);
    m_free += file.size();
    m_left -= file.size();
    return kept;
}

void FontFaces::Add(const QString &realName, std::span<const FaceRef> faces)
{
    if (realName.isEmpty() || faces.empty())
        return;
    Range &range = m_families[realName];
    const auto end = qsizetype(m_entries.size());
    // With A at 0 and 1 and B at 2, adding to A copies its entries to 3 and 4 and sets First to 3;
    // no range refers to the old slots afterwards.
    if (range.Count > 0 && range.First + range.Count != end) {
        // A family's faces stay side by side: its earlier ones move behind
        // the rest (their paths stay where they are).
        const qsizetype first = range.First;
        for (qsizetype k = 0; k < range.Count; ++k)
            m_entries.push_back(m_entries[size_t(first + k)]);
        range.First = end;
    } else if (range.Count == 0) {
        range.First = end;
    }
    for (const FaceRef &face : faces) {
        if (face.File.isEmpty() || Holds(range, face.File, face.Index))
            continue;
        m_entries.push_back({Keep(face.File), int(face.File.size()), face.Index});
        ++range.Count;
    }
    // The lookup above inserted the family, so one whose faces all lack a file has to go again or
    // Count would include it.
    if (range.Count == 0)
        m_families.remove(realName);
}

QList<FaceFile> FontFaces::Faces(const QString &realName) const
{
    const auto found = m_families.constFind(realName);
    if (found == m_families.constEnd())
        return {};
    QList<FaceFile> faces;
    faces.reserve(found->Count);
    for (qsizetype k = found->First; k < found->First + found->Count; ++k) {
        const Entry &entry = m_entries[size_t(k)];
        faces.append({QString::fromUtf8(entry.File, entry.Size), entry.Index});
    }
    return faces;
}

void FontFaces::Clear()
{
    m_families.clear();
    m_entries = {};
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    // Zero room left makes the next path start a new block instead of writing into a released one.
    m_free = nullptr;
    m_left = 0;
}

void FontFaces::Reserve(qsizetype count)
{
    // The count is of families; entries get room for one face each and grow beyond that as needed.
    m_families.reserve(count);
    m_entries.reserve(size_t(count));
}

} // namespace Tovi
