#pragma once

#include "GlyphCoverage.h"

namespace Glyphmere {

// The toolkit's sample font and face, their family resolved by the face
// loader, which hands Qt a family's faces the first time it is drawn.
QFont SampleFont(const Tovi::TTextSettings &settings);
Tovi::DrawnFace sampleFace(const Tovi::TTextSettings &settings);
QString sampleFamily(const QString &family);

} // namespace Glyphmere
