#pragma once

#include <QString>

namespace Glyphmere {

// The leading spaces a sample in realName needs so that its first letter
// does not hang out further left than a "z" times factor: measured once
// per family and measuring size, then taken from a small cache.
QString padSpacesFor(const QString &realName, float factor);

// How many times a family was actually measured (the cache missed).
int padSpaceMeasurements();

} // namespace Glyphmere
