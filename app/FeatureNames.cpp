/*
 * Turns OpenType tags into captions in the window's language, sort ranks and yes-or-no answers
 * about features. A tag is first made text by tagToString and then compared with constant tables,
 * so nothing is remembered between calls. FeaturesPanel asks isOffered and the two ranks what to
 * list and in which order, and takes its captions from Feature and Axis.
 */
#include "FeatureNames.h"

#include "Lang.h"

#include <array>

namespace Glyphmere::FeatureNames {

namespace {

// Name is the English text handed to the translation, so rewording it also changes what is looked
// up there.
struct Known
{
    const char *Tag;
    const char *Name;
};

// Features a user compares faces by; the rest show their tag alone.
constexpr std::array<Known, 38> kFeatures = {{
    {"aalt", "Access all alternates"},
    {"afrc", "Vertical fractions"},
    {"c2sc", "Small capitals from capitals"},
    {"calt", "Contextual alternates"},
    {"case", "Case-sensitive forms"},
    {"ccmp", "Glyph composition"},
    {"clig", "Contextual ligatures"},
    {"cpsp", "Capital spacing"},
    {"cswh", "Contextual swash"},
    {"dlig", "Discretionary ligatures"},
    {"dnom", "Denominators"},
    {"expt", "Expert forms"},
    {"frac", "Fractions"},
    {"fwid", "Full widths"},
    {"halt", "Alternate half widths"},
    {"hist", "Historical forms"},
    {"hlig", "Historical ligatures"},
    {"hwid", "Half widths"},
    {"jp78", "JIS78 forms"},
    {"jp90", "JIS90 forms"},
    {"kern", "Kerning"},
    {"liga", "Standard ligatures"},
    {"lnum", "Lining figures"},
    {"locl", "Localized forms"},
    {"numr", "Numerators"},
    {"onum", "Old-style figures"},
    {"ordn", "Ordinals"},
    {"palt", "Proportional alternate widths"},
    {"pcap", "Petite capitals"},
    {"pnum", "Proportional figures"},
    {"salt", "Stylistic alternates"},
    {"sinf", "Scientific inferiors"},
    {"smcp", "Small capitals"},
    {"subs", "Subscript"},
    {"sups", "Superscript"},
    {"swsh", "Swash"},
    {"tnum", "Tabular figures"},
    {"zero", "Slashed zero"},
}};

// The order matters: axisRank returns the index, 0 for wght up to 4 for ital.
constexpr std::array<Known, 5> kAxes = {{
    {"wght", "Weight"},
    {"wdth", "Width"},
    {"opsz", "Optical size"},
    {"slnt", "Slant"},
    {"ital", "Italic"},
}};

// The text is read as Latin-1, one character per byte, so the captions passed here must keep to
// that range.
QString Tr(const QWidget *context, const char *text)
{
    return Tovi::Lang::translateFor(context, QString::fromLatin1(text));
}

// The number of "ss07" or "cv12", else -1.
int Numbered(const QString &tag, const char *prefix)
{
    if (!tag.startsWith(QLatin1String(prefix)))
        return -1;
    bool ok = false;
    const int number = tag.mid(2).toInt(&ok);
    // toInt alone would also take a sign, as in "ss+1", so both places must be digits. Reading
    // places 2 and 3 relies on tagToString giving four characters.
    return ok && tag.at(2).isDigit() && tag.at(3).isDigit() ? number : -1;
}

} // namespace

QString Feature(OpenTypeTag tag, const QString &fontName, const QWidget *context)
{
    const QString text = tagToString(tag);
    QString name;
    // Numbers start at 1: "ss07" becomes "Stylistic set 7", while "ss00" gives 0 and goes on
    // without a name.
    if (const int set = Numbered(text, "ss"); set > 0)
        name = Tr(context, "Stylistic set %1").arg(set);
    else if (const int variant = Numbered(text, "cv"); variant > 0)
        name = Tr(context, "Character variant %1").arg(variant);
    for (const Known &known : kFeatures) {
        if (text == QLatin1String(known.Tag))
            name = Tr(context, known.Name);
    }
    // The font's name is joined on, not put in through arg(), so a "%1" inside it stays plain
    // text. Without a readable name it stands alone before the tag.
    if (!fontName.isEmpty())
        name = name.isEmpty() ? fontName : name + QStringLiteral(": ") + fontName;
    return name.isEmpty() ? text : name + QStringLiteral(" (") + text + u')';
}

// The five registered axes keep their translated name even when the font brings its own; fontName
// counts just for the others, and without one the bare tag is shown.
QString Axis(OpenTypeTag tag, const QString &fontName, const QWidget *context)
{
    const QString text = tagToString(tag);
    for (const Known &known : kAxes) {
        if (text == QLatin1String(known.Tag))
            return Tr(context, known.Name) + QStringLiteral(" (") + text + u')';
    }
    return fontName.isEmpty() ? text : fontName + QStringLiteral(" (") + text + u')';
}

// A smaller rank sorts first: "smcp" gives 0, "ss01" 1, "cv01" 2, and an unnamed tag or "ss00" 3.
int featureRank(OpenTypeTag tag)
{
    const QString text = tagToString(tag);
    for (const Known &known : kFeatures) {
        if (text == QLatin1String(known.Tag))
            return 0;
    }
    if (Numbered(text, "ss") > 0)
        return 1;
    if (Numbered(text, "cv") > 0)
        return 2;
    return 3;
}

int axisRank(OpenTypeTag tag)
{
    const QString text = tagToString(tag);
    for (int i = 0; i < int(kAxes.size()); ++i) {
        if (text == QLatin1String(kAxes[size_t(i)].Tag))
            return i;
    }
    // One past the last index, so an axis outside the table sorts after all five.
    return int(kAxes.size());
}

QString colorKeptMarker(const QWidget *context) { return Tr(context, "features not shown"); }

QString colorKeptTip(const QWidget *context)
{
    return Tr(context,
              "This colour font is drawn as it is: the chosen features and axes cannot be "
              "drawn in colour");
}

QString lackingMarkerFormat(const QWidget *context) { return Tr(context, "no %1"); }

QString lackingMarker(OpenTypeTag tag, const QWidget *context)
{
    return lackingMarkerFormat(context).arg(tagToString(tag));
}

QString lackingFeatureTip(OpenTypeTag tag, const QWidget *context)
{
    // An empty font name leaves the general one: "This font has no Small capitals (smcp)".
    return Tr(context, "This font has no %1").arg(Feature(tag, QString(), context));
}

QString lackingAxisTip(OpenTypeTag tag, const QWidget *context)
{
    return Tr(context, "This font has no %1 axis and is drawn unchanged")
        .arg(Axis(tag, QString(), context));
}

// The list names what is held back, so an unknown or private tag is offered. "locl" and "ccmp" are
// refused here though kFeatures has names for them.
bool isOffered(OpenTypeTag tag)
{
    const QString text = tagToString(tag);
    for (const char *needed :
         {"aalt", "abvf", "abvm", "abvs", "akhn", "blwf", "blwm", "blws", "ccmp", "cfar",
          "cjct", "curs", "dist", "fin2", "fin3", "fina", "half", "haln", "init", "isol",
          "ljmo", "locl", "ltra", "ltrm", "mark", "med2", "medi", "mkmk", "mset", "nukt",
          "pref", "pres", "pstf", "psts", "rclt", "rkrf", "rlig", "rphf", "rtla", "rtlm",
          "rvrn", "tjmo", "vatu", "vert", "vjmo", "vrt2"}) {
        if (text == QLatin1String(needed))
            return false;
    }
    return true;
}

// Independent of isOffered: "liga" is on and offered, "mark" is on but not offered.
bool isOnByDefault(OpenTypeTag tag)
{
    const QString text = tagToString(tag);
    for (const char *on :
         {"calt", "ccmp", "clig", "kern", "liga", "locl", "mark", "mkmk", "rlig"}) {
        if (text == QLatin1String(on))
            return true;
    }
    return false;
}

} // namespace Glyphmere::FeatureNames
