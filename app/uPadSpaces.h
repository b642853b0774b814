#pragma once

#include <QString>

namespace Glyphmere {

// The leading spaces a sample in iRealName needs so that its first letter
// does not hang out further left than a "z" times iFactor: measured once
// per family and measuring size, then taken from a small cache.
QString PadSpacesFor(const QString &iRealName, float iFactor);

// How many times a family was actually measured (the cache missed).
int PadSpaceMeasurements();

} // namespace Glyphmere
