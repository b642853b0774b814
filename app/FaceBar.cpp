/*
 * Puts into words which face a row was drawn with and shows it on the row's bar and tooltip.
 * showFaceOnBar gets the short text from drawnFaceText and the full one from drawnFaceToolTip.
 * Style names go through Shown untranslated, while the words around them are looked up in the
 * language of the given widget.
 */
#include "FaceBar.h"

#include "FavoriteListItemParts.h"

#include "Lang.h"
#include "OneLine.h"
#include "Shapes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace Glyphmere {

namespace {

QString Tr(const QWidget *context, const char *text)
{
    return Tovi::Lang::translateFor(context, QString::fromLatin1(text));
}

// Names come from font files: shown on one line, never trusted to be short.
QString Shown(const QString &name) { return Tovi::shownOnOneLine(name).left(80); }

} // namespace

QStringList namedStylesOf(const QString &qtFamily)
{
    if (qtFamily.isEmpty())
        return {};
    QStringList styles = QFontDatabase::styles(qtFamily);
    // Stable, so styles equal in slant and weight keep the database's order. Bold, Italic, Light,
    // Regular becomes Light, Regular, Bold, Italic.
    std::stable_sort(styles.begin(), styles.end(), [&](const QString &a, const QString &b) {
        const bool italicA = QFontDatabase::italic(qtFamily, a);
        const bool italicB = QFontDatabase::italic(qtFamily, b);
        if (italicA != italicB)
            return !italicA;
        return QFontDatabase::weight(qtFamily, a) < QFontDatabase::weight(qtFamily, b);
    });
    return styles;
}

// The name depends on weight and slant alone; asked.Stretch plays no part. The synthetic notes are
// added either way, so the text can be just "synthetic bold".
QString drawnFaceText(const Tovi::DrawnFace &face, const FaceChoice &asked, const QWidget *context)
{
    QStringList parts;
    if (!face.StyleName.isEmpty() && !face.isAsAsked(asked.Weight, asked.Italic))
        parts << Shown(face.StyleName);
    if (face.SyntheticBold)
        parts << Tr(context, "synthetic bold");
    if (face.SyntheticItalic)
        parts << Tr(context, "synthetic italic");
    return parts.join(QStringLiteral(", "));
}

QString drawnFaceToolTip(const Tovi::DrawnFace &face, const FaceChoice &asked,
                         const QStringList &namedStyles, const QWidget *context)
{
    QString drawn = face.StyleName.isEmpty() ? QStringLiteral("?") : Shown(face.StyleName);
    QStringList made;
    if (face.SyntheticBold)
        made << Tr(context, "synthetic bold");
    if (face.SyntheticItalic)
        made << Tr(context, "synthetic italic");
    if (!made.isEmpty())
        drawn += QStringLiteral(" (") + made.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList named;
    for (const QString &style : namedStyles)
        named << Shown(style);
    QStringList lines {Tr(context, "Asked for: %1").arg(askedFaceName(asked, context)),
                       Tr(context, "Drawn: %1").arg(drawn)};
    if (!named.isEmpty())
        lines << Tr(context, "Named styles: %1").arg(named.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

void showFaceOnBar(FavoriteListItemParts &parts, const Tovi::DrawnFace *face,
                   const FaceChoice &asked, const QStringList &namedStyles, QWidget *row)
{
    Tovi::TText *label = parts.textFace;
    // Without a face both texts are empty, which clears what the bar and the row showed before.
    const QString text = face ? drawnFaceText(*face, asked, row) : QString();
    const QString tip = face ? drawnFaceToolTip(*face, asked, namedStyles, row) : QString();
    label->SetText(text);
    label->setToolTip(tip);
    label->setAccessibleName(text);
    // Text 100 pixels wide gets 108; from 252 on the width stays at 260.
    label->setFixedWidth(std::min(260, QFontMetrics(label->font()).horizontalAdvance(text) + 8));
    label->setVisible(!text.isEmpty());
    // Set even while the bar is hidden, so a row drawn as asked still tells its face.
    row->setToolTip(tip);
}

} // namespace Glyphmere
