/*
 * Converts tags between text and number, and keeps the chosen features and axes as short lists
 * searched from the front. Each setter replaces or removes an existing entry before it would
 * append, which keeps one entry per tag.
 */
#include "FeatureSettings.h"

#include <algorithm>

namespace Glyphmere {

OpenTypeTag tagFromString(QStringView text)
{
    if (text.size() != 4)
        return 0;
    OpenTypeTag tag = 0;
    for (QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x20 || unit > 0x7E)
            return 0;
        // Each character moves the earlier ones up a byte: "wght" becomes 0x77676874. A valid tag
        // is thus never 0, which leaves 0 free to mean failure.
        tag = (tag << 8) | unit;
    }
    return tag;
}

QString tagToString(OpenTypeTag tag)
{
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char16_t unit = char16_t((tag >> shift) & 0xFF);
        // Untrusted tags from a font's tables: only what prints.
        text += (unit >= 0x20 && unit <= 0x7E) ? QChar(unit) : QChar(u'?');
    }
    return text;
}

void FeatureSettings::setFeature(OpenTypeTag tag, std::optional<bool> on)
{
    auto found = std::find_if(Features.begin(), Features.end(),
                              [tag](const Feature &feature) { return feature.Tag == tag; });
    // No value differs from false: it drops the entry, while false stores "off" as a choice.
    if (!on) {
        if (found != Features.end())
            Features.erase(found);
        return;
    }
    if (found != Features.end())
        found->On = *on;
    else
        Features.append({tag, *on});
}

std::optional<bool> FeatureSettings::FeatureState(OpenTypeTag tag) const
{
    for (const Feature &feature : Features) {
        if (feature.Tag == tag)
            return feature.On;
    }
    return std::nullopt;
}

void FeatureSettings::SetAxis(OpenTypeTag tag, std::optional<float> value)
{
    auto found = std::find_if(Axes.begin(), Axes.end(),
                              [tag](const Axis &axis) { return axis.Tag == tag; });
    if (!value) {
        if (found != Axes.end())
            Axes.erase(found);
        // Returning here also keeps *value below from being read while empty.
        return;
    }
    if (found != Axes.end())
        found->Value = *value;
    else
        Axes.append({tag, *value});
}

std::optional<float> FeatureSettings::axisValue(OpenTypeTag tag) const
{
    for (const Axis &axis : Axes) {
        if (axis.Tag == tag)
            return axis.Value;
    }
    return std::nullopt;
}

} // namespace Glyphmere
