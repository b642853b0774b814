/*
 * Turns the values read from a font's tables into the display strings of a facts list. Captions go
 * through Tr, numbers through a locale fixed by the interface language, and free text from the
 * font through Text, which shortens and isolates it before it is put into a pattern. Tags, feature
 * names and colour format names are inserted as they come. Apart from the language picked up by
 * the constructor there is no state, so the methods can be called in any order.
 */
#include "FaceFactsText.h"

#include "Lang.h"
#include "OneLine.h"

#include <QStringList>
#include <QUrl>

namespace Glyphmere {

namespace {

constexpr int kInstallable = 0x0000;
constexpr int kRestricted = 0x0002;
constexpr int kPreviewPrint = 0x0004;
constexpr int kEditable = 0x0008;
constexpr int kNoSubsetting = 0x0100;
constexpr int kBitmapOnly = 0x0200;

// A licence may be pages long; the section shows its start.
constexpr int kMaxShownLength = 600;

} // namespace

// The language is sampled once here, so number formats and separators stay as they are if it
// changes later, while Tr asks m_lang on each call. The pointer is kept without ownership and must
// outlive this object.
FaceFactsText::FaceFactsText(const Tovi::Lang *lang)
    : m_lang(lang)
    , m_japanese(lang && lang->isInForce() && lang->language() == QLatin1String("ja"))
{
}

QString FaceFactsText::Tr(const char *caption) const
{
    const QString text = QString::fromUtf8(caption);
    return m_lang ? m_lang->Translate(text) : text;
}

QLocale FaceFactsText::Locale() const
{
    // Any language other than Japanese gets English number formats.
    return QLocale(m_japanese ? QLocale::Japanese : QLocale::English);
}

QString FaceFactsText::Separator() const
{
    return m_japanese ? QStringLiteral(u"、") : QStringLiteral(", ");
}

// Six significant digits: 62.5 stays 62.5, and 0.12345678 becomes 0.123457.
QString FaceFactsText::Number(double value) const { return Locale().toString(value, 'g', 6); }

QString FaceFactsText::Text(const QString &value)
{
    if (value.size() <= kMaxShownLength)
        return Tovi::shownIsolated(value);
    // The cut comes before the isolation, so nothing shownIsolated adds can be cut off; the
    // ellipsis stands outside it.
    return Tovi::shownIsolated(value.left(kMaxShownLength)) + QChar(0x2026);
}

QString FaceFactsText::webUrl(const QString &value)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    // The scheme must be written out: a bare host name parses as a relative path with no host and
    // gives an empty result, as do mail and file addresses.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url.toString();
}

QString FaceFactsText::Manufacturer(const Tovi::FaceTables &tables) const
{
    QString vendor = tables.VendorId.isEmpty()
        ? QString()
        : Tr("vendor code %1").arg(Tovi::shownIsolated(tables.VendorId));
    if (tables.Manufacturer.isEmpty())
        return vendor;
    if (vendor.isEmpty())
        return Text(tables.Manufacturer);
    // Both values go in through one arg call, so a "%2" inside a font's own text is not taken for
    // a placeholder.
    return QStringLiteral("%1 (%2)").arg(Text(tables.Manufacturer), vendor);
}

QString FaceFactsText::Embedding(const Tovi::FaceTables &tables) const
{
    // Unset flags differ from flags of zero, which read "Installable (fsType 0x0000)".
    if (!tables.EmbeddingFlags)
        return {};
    const int flags = *tables.EmbeddingFlags;
    // Several permission bits: the least restrictive one holds.
    QString text = Tr("Installable");
    // Only the low four bits choose the permission. The tests run from least to most restrictive,
    // so 0x000A (editable and restricted) reads "Editable".
    if ((flags & 0x000F) != kInstallable) {
        if (flags & kEditable)
            text = Tr("Editable");
        else if (flags & kPreviewPrint)
            text = Tr("Preview and print");
        else if (flags & kRestricted)
            text = Tr("Restricted, not to be embedded");
    }
    if (flags & kNoSubsetting)
        text = Tr("%1, no subsetting").arg(text);
    if (flags & kBitmapOnly)
        text = Tr("%1, bitmaps only").arg(text);
    // 0x0104 gives "Preview and print, no subsetting (fsType 0x0104)" in English.
    return QStringLiteral("%1 (fsType 0x%2)").arg(text).arg(flags, 4, 16, QLatin1Char('0'));
}

QString FaceFactsText::Metric(const std::optional<int> &value) const
{
    return value ? Locale().toString(*value) : QString();
}

QString FaceFactsText::ascenderDescender(const Tovi::FaceTables &tables) const
{
    // One value without the other would be misleading as a pair, so both must be present.
    if (!tables.Ascender || !tables.Descender)
        return {};
    return QStringLiteral("%1 / %2").arg(Metric(tables.Ascender), Metric(tables.Descender));
}

QString FaceFactsText::Variable(const Tovi::FaceTables &tables) const
{
    if (!tables.Variable)
        return Tr("No");
    const qsizetype axisCount = tables.Axes.size();
    const QString axes = axisCount == 1 ? Tr("1 axis") : Tr("%1 axes").arg(axisCount);
    const qsizetype instanceCount = tables.namedInstances.size();
    if (instanceCount == 0)
        return Tr("Yes, %1").arg(axes);
    const QString instances = instanceCount == 1 ? Tr("1 named instance")
                                                 : Tr("%1 named instances").arg(instanceCount);
    // Two axes and three instances give "Yes, 2 axes, 3 named instances"; the singular has
    // captions of its own because whole phrases are translated.
    return Tr("Yes, %1").arg(axes + Separator() + instances);
}

QString FaceFactsText::Axes(const Tovi::FaceTables &tables) const
{
    QStringList lines;
    for (const Tovi::FaceAxis &axis : tables.Axes) {
        const QString name = axis.Name.isEmpty()
            ? axis.Tag
            : QStringLiteral("%1 (%2)").arg(Text(axis.Name), axis.Tag);
        // A weight axis reads "Weight (wght): 100 to 900, default 400". All four values are filled
        // in at once, so a percent sign in the axis name does no harm.
        QString line = Tr("%1: %2 to %3, default %4")
                           .arg(name, Number(axis.Minimum), Number(axis.Maximum),
                                Number(axis.Default));
        if (axis.Hidden)
            line = Tr("%1, hidden").arg(line);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString FaceFactsText::namedInstances(const Tovi::FaceTables &tables) const
{
    QStringList names;
    for (const QString &name : tables.namedInstances)
        names << Text(name);
    return names.join(Separator());
}

QString FaceFactsText::Features(const Tovi::FaceTables &tables) const
{
    QStringList lines;
    for (const Tovi::FaceScript &script : tables.Scripts) {
        // A script without features gets no line, even when it lists languages.
        if (script.Features.isEmpty())
            continue;
        QString head = script.Tag;
        if (!script.Languages.isEmpty())
            head += QStringLiteral(" (%1)").arg(script.Languages.join(QStringLiteral(", ")));
        // Gives lines such as "latn (DEU, TRK): kern, liga", with plain commas in every language.
        lines << QStringLiteral("%1: %2").arg(head, script.Features.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

QString FaceFactsText::colorFormats(const Tovi::FaceTables &tables) const
{
    QStringList formats;
    for (const QString &format : tables.colorFormats) {
        if (format == QLatin1String("COLRv0"))
            formats << QStringLiteral("COLR v0");
        else if (format == QLatin1String("COLRv1"))
            formats << QStringLiteral("COLR v1");
        else if (format == QLatin1String("CBDT"))
            formats << QStringLiteral("CBDT/CBLC");
        else
            formats << format;
    }
    return formats.join(QStringLiteral(", "));
}

} // namespace Glyphmere
