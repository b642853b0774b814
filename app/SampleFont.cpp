#include "SampleFont.h"

#include "uFaceLoader.h"

namespace Glyphmere {

QFont SampleFont(const Tovi::TTextSettings &settings)
{
    return Tovi::SampleFont(settings, TFaceLoader::SampleResolver());
}

Tovi::TDrawnFace SampleFace(const Tovi::TTextSettings &settings)
{
    return Tovi::SampleFace(settings, TFaceLoader::SampleResolver());
}

QString SampleFamily(const QString &family)
{
    return Tovi::SampleFamily(family, TFaceLoader::SampleResolver());
}

} // namespace Glyphmere
