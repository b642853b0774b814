#pragma once

#include <QString>

namespace Tovi {

// Qt's name for a catalogue family, which may first have to be handed its
// faces. Whoever hands them over implements this; the toolkit only asks.
class FamilyResolver
{
public:
    virtual ~FamilyResolver() = default;
    virtual QString qtFamily(const QString &family) = 0;
};

} // namespace Tovi
