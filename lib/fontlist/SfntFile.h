#pragma once

#include "SfntView.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <utility>

namespace Tovi {

// One face of an sfnt file (TrueType, OpenType/CFF, or a collection's face
// by its index): its table directory, and its tables read on demand and
// kept while this lives. A file that is not sfnt, or lacks that face, has
// no tables.
class SfntFile
{
public:
    SfntFile(const QString &path, int faceIndex);

    bool isValid() const { return m_valid; }
    bool has(quint32 tag) const { return m_tables.contains(tag); }
    // The table, empty when the face has none or it is longer than
    // maxLength: a claimed length is only a claim.
    SfntView table(quint32 tag, qint64 maxLength);

private:
    bool open(int faceIndex);
    QByteArray readAt(qint64 offset, qint64 length);

    QFile m_file;
    qint64 m_size = 0;
    bool m_valid = false;
    // Offset and length of each table that lies within the file; the last
    // record of a tag wins.
    QHash<quint32, std::pair<qint64, qint64>> m_tables;
    QHash<quint32, QByteArray> m_read;
};

} // namespace Tovi
