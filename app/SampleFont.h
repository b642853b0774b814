#pragma once

#include "Tovi.GlyphCoverage.h"

namespace Glyphmere {

// The toolkit's sample font and face, their family resolved by the face
// loader, which hands Qt a family's faces the first time it is drawn.
QFont SampleFont(const Tovi::TTextSettings &settings);
Tovi::TDrawnFace SampleFace(const Tovi::TTextSettings &settings);
QString SampleFamily(const QString &family);

} // namespace Glyphmere
