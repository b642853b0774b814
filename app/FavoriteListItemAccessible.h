#pragma once

namespace Glyphmere {

// Lets a screen reader read each favorites row as one list item: the font's
// name with its markers, then the sample the row shows.
void installFavoriteListItemAccessibility();

} // namespace Glyphmere
