#pragma once

#include <QFont>
#include <QString>

namespace Tovi {

// Which of its family's faces Qt draws a font with, and what Qt makes up
// on top of it.
struct DrawnFace
{
    // The font to draw: the requested one, or, where Qt would squeeze or
    // widen a face to reach a width the family lacks, the nearest face at
    // its own width.
    QFont Font;
    // The face's own style name ("Light", "Condensed Bold"); empty when
    // the toolkit does not say.
    QString StyleName;
    int Weight = QFont::Normal;
    bool Italic = false;
    // The face has the width asked for (or none was asked).
    bool WidthAsAsked = true;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;

    // The face matches the weight, slant and width asked for.
    bool isAsAsked(int weight, bool italic) const
    {
        return Weight == weight && Italic == italic && WidthAsAsked;
    }
};

// The face a font draws with, the font's own family only (the caller
// turns font merging off).
DrawnFace drawnFace(const QFont &font);

} // namespace Tovi
