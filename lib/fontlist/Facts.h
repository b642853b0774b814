#pragma once

#include "Faces.h"
#include "PlatformServices.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Tovi {

// What the platform's font cache knows about one face of a family.
struct FontFacts
{
    QString Family;
    QString Style;
    // The file itself, not a link to it.
    QString FilePath;
    // The face's place in its file, and how many faces the file holds
    // (more than one for a collection).
    int FaceIndex = 0;
    int FacesInFile = 1;
    // The outline format as the cache names it: "TrueType", "CFF", ...
    QString Format;
    // Every style of the family, lightest upright first.
    QStringList FamilyStyles;
    // How many characters the face has a glyph for.
    int CharacterCount = 0;
    // The languages the face covers, as codes ("en", "ja", "zh-tw"), sorted.
    QStringList Languages;
};

// Reads facts from the platform's font cache; never opens a font file.
class IFontFacts : public IInterface
{
public:
    static constexpr const char *IID = "{6B0E8C1D-2F4A-4E57-9C3B-8D1A7F2E5B90}";
    // The face of the family (matched exactly) nearest to the style asked
    // for, or nothing when the family is unknown.
    virtual std::optional<FontFacts> getFontFacts(const QString &family, bool bold,
                                                  bool italic) = 0;
    // The facts of that face of the family's file (a link or the file it
    // points to), whichever style the cache would pick; nothing when the
    // cache does not know it.
    virtual std::optional<FontFacts> getFaceFacts(const QString &family, const FaceFile &face) = 0;
};

// This platform's facts reader; each platform's file defines it, CMake
// picks the file. Platforms without a font cache return one that knows nothing.
std::shared_ptr<IFontFacts> createFontFacts();

} // namespace Tovi
