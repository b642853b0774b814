/*
 * Forwards each call to the Tovi function of the same name with the face loader's resolver, so all
 * three resolve a family alike.
 */
#include "SampleFont.h"

#include "FaceLoader.h"

namespace Glyphmere {

QFont SampleFont(const Tovi::TTextSettings &settings)
{
    return Tovi::SampleFont(settings, FaceLoader::sampleResolver());
}

Tovi::DrawnFace sampleFace(const Tovi::TTextSettings &settings)
{
    return Tovi::sampleFace(settings, FaceLoader::sampleResolver());
}

QString sampleFamily(const QString &family)
{
    return Tovi::sampleFamily(family, FaceLoader::sampleResolver());
}

} // namespace Glyphmere
