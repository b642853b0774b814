#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Tovi {

// One design axis of a variable face, from 'fvar'.
struct FaceAxis
{
    QString Tag;
    // The name table's name for the axis; empty when it has none.
    QString Name;
    double Minimum = 0;
    double Default = 0;
    double Maximum = 0;
    bool Hidden = false;
};

// The OpenType layout of one script, GSUB and GPOS together.
struct FaceScript
{
    QString Tag;
    // Language systems besides the default one, as tagged ("TRK", "ROM").
    QStringList Languages;
    // Every feature any of its language systems lists, sorted, once each.
    QStringList Features;
};

// What a face says about itself in its own tables. Empty strings and
// unset values stand for facts the face does not give.
struct FaceTables
{
    // From 'name', the English (else the first usable) record of each.
    QString Copyright;
    QString Version;
    QString Trademark;
    QString Manufacturer;
    QString Designer;
    QString VendorUrl;
    QString DesignerUrl;
    QString Licence;
    QString LicenceUrl;
    // OS/2: the vendor's four-letter code, trailing blanks dropped.
    QString VendorId;
    std::optional<int> EmbeddingFlags;
    std::optional<int> UnitsPerEm;
    std::optional<int> XHeight;
    std::optional<int> CapHeight;
    // OS/2's typographic values, else 'hhea''s.
    std::optional<int> Ascender;
    std::optional<int> Descender;
    bool Variable = false;
    QList<FaceAxis> Axes;
    QStringList namedInstances;
    // 'DFLT' first, then by tag.
    QList<FaceScript> Scripts;
    // The colour tables the face has: "COLRv0", "COLRv1", "CPAL", "CBDT",
    // "sbix", "SVG".
    QStringList colorFormats;
};

// Reads the tables of one face of an sfnt file (or collection). Every read
// is bounds-checked; a table that does not add up is left out, nothing for
// a file that is not sfnt. Opens the file, so never call it on the
// window's thread. faceIndex as fontconfig gives it; the upper bits (a
// named instance) are ignored.
std::optional<FaceTables> readFaceTables(const QString &path, int faceIndex);

} // namespace Tovi
