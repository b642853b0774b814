#pragma once

#include "FeatureSettings.h"

#include <QString>

class QWidget;

namespace Glyphmere {

// Readable names of OpenType features and variation axes, in the language
// of a widget's window.
namespace FeatureNames {

// "Small capitals (smcp)"; a stylistic set the font names itself gets that
// name too: "Stylistic set 1: Open a (ss01)".
QString Feature(OpenTypeTag tag, const QString &fontName, const QWidget *context);
// "Weight (wght)"; an axis of the font's own by its name: "Bounce (BNCE)".
QString Axis(OpenTypeTag tag, const QString &fontName, const QWidget *context);
// Named features first, then stylistic sets, character variants and the
// rest: the long runs of numbered ones come after what a user looks for.
int featureRank(OpenTypeTag tag);
// Registered axes first, in the order wght, wdth, opsz, slnt, ital.
int axisRank(OpenTypeTag tag);

// A row's marker for a chosen feature or axis its font lacks: "no smcp".
QString lackingMarker(OpenTypeTag tag, const QWidget *context);
// A colour font drawn without the chosen features and axes: "features not shown".
QString colorKeptMarker(const QWidget *context);
QString colorKeptTip(const QWidget *context);
// The same as LackingMarker with "%1" for the tag, for what is drawn away from any widget.
QString lackingMarkerFormat(const QWidget *context);
QString lackingFeatureTip(OpenTypeTag tag, const QWidget *context);
QString lackingAxisTip(OpenTypeTag tag, const QWidget *context);

// Whether the feature is one a user chooses, not one a script's shaping
// needs (positional forms, marks, composition).
bool isOffered(OpenTypeTag tag);

// Whether a font applies the feature unless told otherwise.
bool isOnByDefault(OpenTypeTag tag);

} // namespace FeatureNames

} // namespace Glyphmere
