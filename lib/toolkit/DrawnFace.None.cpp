#include "DrawnFace.h"

#include <QFontInfo>

namespace Tovi {

// Without FreeType's engine Qt tells the face it matched, not what it
// makes up.
DrawnFace drawnFace(const QFont &font)
{
    DrawnFace drawn;
    drawn.Font = font;
    const QFontInfo info(font);
    drawn.StyleName = info.styleName();
    drawn.Weight = info.weight();
    drawn.Italic = info.italic();
    return drawn;
}

} // namespace Tovi
