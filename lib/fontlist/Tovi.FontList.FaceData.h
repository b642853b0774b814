#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace Tovi {

// Whether a font file's bytes are whole: for sfnt data (TrueType,
// OpenType, a collection of either) every table of every face lies within
// them, for WOFF and WOFF2 the length their header gives; other formats
// pass when not empty. A file being written, or cut short, fails.
bool IsCompleteFont(QByteArrayView data);

// The number of faces sfnt data holds (a collection's count, else 1); 0
// for data that is not sfnt.
int SfntFaceCount(QByteArrayView data);

// The data with the family names of some faces (index in the file →
// family) replaced, their other names kept: each such face gets a name
// table of its own after the data. Faces that cannot be renamed (not sfnt,
// no name table, out of range) keep theirs.
QByteArray WithFamilyNames(const QByteArray &data, const QHash<int, QString> &families);

} // namespace Tovi
