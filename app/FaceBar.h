#pragma once

#include "FaceChoice.h"

#include "DrawnFace.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace Glyphmere {

class FavoriteListItemParts;

// The colour a row's name bar says the drawn face in.
inline constexpr QRgb kFaceTextColor = 0xFF9AD3FF;

// The family's own named styles as the toolkit has them, upright before
// italic, each lighter before heavier.
QStringList namedStylesOf(const QString &qtFamily);

// What a row's name bar says of the face it drew, in context's language:
// the face's own style name when it is not the face asked for, and what
// Qt made up ("Light", "Regular, synthetic bold"); empty when the face is
// the one asked for and nothing is made up.
QString drawnFaceText(const Tovi::DrawnFace &face, const FaceChoice &asked, const QWidget *context);

// The face asked for, the face drawn and the family's named styles, one
// line each.
QString drawnFaceToolTip(const Tovi::DrawnFace &face, const FaceChoice &asked,
                         const QStringList &namedStyles, const QWidget *context);

// Shows on the bar and in the row's tooltip which face the row drew; a
// null face (no font) shows nothing.
void showFaceOnBar(FavoriteListItemParts &parts, const Tovi::DrawnFace *face,
                   const FaceChoice &asked, const QStringList &namedStyles, QWidget *row);

} // namespace Glyphmere
