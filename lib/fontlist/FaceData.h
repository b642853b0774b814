#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>

namespace Tovi {

// Whether a font file's bytes are whole: for sfnt data (TrueType,
// OpenType, a collection of either) every table of every face lies within
// them, for WOFF and WOFF2 the length their header gives; other formats
// pass when not empty. A file being written, or cut short, fails.
bool isCompleteFont(QByteArrayView data);

// The number of faces sfnt data holds (a collection's count, else 1); 0
// for data that is not sfnt.
int sfntFaceCount(QByteArrayView data);

// The data with the family names of some faces (index in the file →
// family) replaced, their other names kept: each such face gets a name
// table of its own after the data. Faces that cannot be renamed (not sfnt,
// no name table, out of range) keep theirs.
QByteArray withFamilyNames(const QByteArray &data, const QHash<int, QString> &families);

// What tells one face from another whatever it is named: a digest of its
// header (whose checksum its maker computed over the whole file), metrics
// and character map. A copy of the face with other family names keeps it.
// Compared within one run only. Empty when the data is not sfnt, the face
// is out of range or has none of these tables.
QByteArray faceDigest(QByteArrayView data, int index);
// The same digest of a face whose tables table gives by their tag, as a
// drawn font hands them out.
QByteArray faceDigest(const std::function<QByteArray(quint32 tag)> &table);

} // namespace Tovi
