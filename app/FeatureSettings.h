#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace Glyphmere {

// An OpenType tag, its first letter in the highest byte.
using OpenTypeTag = quint32;

// Four printable ASCII characters, else 0.
OpenTypeTag tagFromString(QStringView text);
QString tagToString(OpenTypeTag tag);

// The OpenType features and variation axes the rows of a list apply alike.
// What is not listed stays at each font's own default, so an empty set draws
// exactly as the toolkit alone does.
struct FeatureSettings
{
    struct Feature
    {
        OpenTypeTag Tag = 0;
        bool On = false;
        bool operator==(const Feature &) const = default;
    };
    struct Axis
    {
        OpenTypeTag Tag = 0;
        float Value = 0;
        bool operator==(const Axis &) const = default;
    };

    QList<Feature> Features;
    QList<Axis> Axes;

    bool IsDefault() const { return Features.isEmpty() && Axes.isEmpty(); }

    // No value: back to each font's default.
    void setFeature(OpenTypeTag tag, std::optional<bool> on);
    std::optional<bool> FeatureState(OpenTypeTag tag) const;
    void SetAxis(OpenTypeTag tag, std::optional<float> value);
    std::optional<float> axisValue(OpenTypeTag tag) const;

    bool operator==(const FeatureSettings &) const = default;
};

} // namespace Glyphmere
