#pragma once

#include <QByteArrayView>
#include <QLatin1Char>
#include <QString>
#include <QtGlobal>

namespace Tovi {

// Bounds-checked big-endian reads over font data that something else owns:
// a read that does not fit gives 0, so a reader asks has() where 0 could be
// a value.
class SfntView
{
public:
    SfntView() = default;
    SfntView(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    qint64 size() const { return m_bytes.size(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    QByteArrayView bytes() const { return m_bytes; }
    bool has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
    }
    quint8 u8(qint64 offset) const { return has(offset, 1) ? quint8(m_bytes[offset]) : 0; }
    quint16 u16(qint64 offset) const
    {
        return has(offset, 2) ? quint16((u8(offset) << 8) | u8(offset + 1)) : 0;
    }
    qint16 s16(qint64 offset) const { return qint16(u16(offset)); }
    quint32 u32(qint64 offset) const
    {
        return has(offset, 4) ? (quint32(u16(offset)) << 16) | u16(offset + 2) : 0;
    }
    double fixed(qint64 offset) const { return qint32(u32(offset)) / 65536.0; }
    // Four printable ASCII characters, or nothing.
    QString tag(qint64 offset) const
    {
        if (!has(offset, 4))
            return {};
        QString text;
        for (int k = 0; k < 4; ++k) {
            const quint8 c = u8(offset + k);
            if (c < 0x20 || c > 0x7E)
                return {};
            text += QLatin1Char(char(c));
        }
        return text;
    }
    // The bytes from offset on, nothing when they do not fit.
    SfntView sliced(qint64 offset, qint64 count) const
    {
        return has(offset, count) ? SfntView(m_bytes.sliced(offset, count)) : SfntView();
    }

private:
    QByteArrayView m_bytes;
};

} // namespace Tovi
