// Without HarfBuzz nothing is shaped: every text is drawn by Qt alone, at
// the fonts' defaults.
#include "Shaper.h"

namespace Glyphmere {

struct Shaper::Face
{
};

bool FaceLayout::HasFeature(OpenTypeTag) const { return false; }
const FaceAxis *FaceLayout::Axis(OpenTypeTag) const { return nullptr; }

Shaper &Shaper::Instance()
{
    static Shaper shaper;
    return shaper;
}

Shaper::~Shaper() = default;
void Shaper::Clear() { }
Shaper::Face *Shaper::faceOf(const QFont &) { return nullptr; }
FaceLayout Shaper::Layout(const QFont &) { return {}; }
ShapedText Shaper::Shape(const QFont &, QStringView, const FeatureSettings &) { return {}; }
void Shaper::Draw(QPainter &, const ShapedText &, const QPointF &, const QFont &) { }

} // namespace Glyphmere
