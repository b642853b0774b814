#pragma once

#include <QtGlobal>

namespace Tovi {

// Four-byte tags of the font file formats the readers tell apart.
constexpr quint32 sfntTag(char a, char b, char c, char d)
{
    return (quint32(quint8(a)) << 24) | (quint32(quint8(b)) << 16) | (quint32(quint8(c)) << 8)
        | quint32(quint8(d));
}

inline constexpr quint32 kTrueType = 0x00010000;
inline constexpr quint32 kAppleTrueType = sfntTag('t', 'r', 'u', 'e');
inline constexpr quint32 kOpenTypeCff = sfntTag('O', 'T', 'T', 'O');
inline constexpr quint32 kCollection = sfntTag('t', 't', 'c', 'f');
inline constexpr quint32 kWoff = sfntTag('w', 'O', 'F', 'F');
inline constexpr quint32 kWoff2 = sfntTag('w', 'O', 'F', '2');

} // namespace Tovi
