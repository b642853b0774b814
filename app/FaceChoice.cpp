/*
 * Maps weights, widths and slant to captions and style box entries, and keeps three controls in
 * step with that box. A new style entry runs styleEntryChosen, which sets the controls silently; a
 * change in a control runs controlChanged, which sets the style box silently and then emits
 * changed. Blocking signals in both directions is what stops the two sides from answering each
 * other.
 */
#include "FaceChoice.h"

#include "Controls.h"
#include "DockLayout.h"

#include "Lang.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace Glyphmere {

namespace {

// In the order of kFaceWeights, since one index reads both; the two width tables follow
// kFaceWidths in the same way. A step added to one must be added to its partners.
constexpr const char *kWeightNames[] = {"Thin",     "ExtraLight", "Light",     "Regular", "Medium",
                                        "SemiBold", "Bold",       "ExtraBold", "Black"};
constexpr const char *kWidthNames[] = {"Ultra-condensed", "Extra-condensed", "Condensed",
                                       "Semi-condensed",  "Normal width",    "Semi-expanded",
                                       "Expanded",        "Extra-expanded",  "Ultra-expanded"};
// How a style name puts a width ("Condensed Bold").
constexpr const char *kWidthWords[] = {
    "UltraCondensed", "ExtraCondensed", "Condensed",     "SemiCondensed", "",
    "SemiExpanded",   "Expanded",       "ExtraExpanded", "UltraExpanded"};

// Rounds to the nearest hundred, halves upwards, then clamps to the table: 449 gives index 3
// (400), 450 gives 4 (500), 0 gives 0 and 1000 gives 8.
int weightIndex(int weight)
{
    return std::clamp((weight + 50) / 100 - 1, 0, int(std::size(kFaceWeights)) - 1);
}

// The strict comparison leaves a tie with the narrower width: 81 is 6 away from both 75 and 87 and
// gives 75.
int widthIndex(int stretch)
{
    int best = 0;
    for (int k = 1; k < int(std::size(kFaceWidths)); ++k) {
        if (std::abs(kFaceWidths[k] - stretch) < std::abs(kFaceWidths[best] - stretch))
            best = k;
    }
    return best;
}

QString Tr(const QWidget *context, const char *text)
{
    return Tovi::Lang::translateFor(context, QString::fromLatin1(text));
}

} // namespace

QString weightCaption(int weight)
{
    const int k = weightIndex(weight);
    return QStringLiteral("%1 (%2)").arg(QLatin1String(kWeightNames[k])).arg(kFaceWeights[k]);
}

QString widthCaption(int stretch) { return QString::fromLatin1(kWidthNames[widthIndex(stretch)]); }

// The words are translated one by one but joined in this fixed order: 75, 400 and italic give
// "Condensed Italic".
QString askedFaceName(const FaceChoice &choice, const QWidget *context)
{
    QStringList words;
    const int width = widthIndex(choice.Stretch);
    if (*kWidthWords[width])
        words << Tr(context, kWidthWords[width]);
    const int weight = weightIndex(choice.Weight);
    // "Italic" alone, as fonts name their regular italic.
    if (!(choice.Italic && kFaceWeights[weight] == 400))
        words << Tr(context, kWeightNames[weight]);
    if (choice.Italic)
        words << Tr(context, "Italic");
    return words.join(QLatin1Char(' '));
}

// Compares exactly, without rounding: 700 italic at width 100 is 1 + 2 = 3, while weight 600 or
// width 75 gives -1.
int styleEntryFor(const FaceChoice &choice)
{
    if (choice.Stretch != 100 || (choice.Weight != 400 && choice.Weight != 700))
        return -1;
    return (choice.Weight == 700 ? 1 : 0) + (choice.Italic ? 2 : 0);
}

// Width stays at the default 100, and an entry outside 1 to 3 gives upright regular.
FaceChoice choiceForStyleEntry(int entry)
{
    FaceChoice choice;
    choice.Weight = entry == 1 || entry == 3 ? 700 : 400;
    choice.Italic = entry == 2 || entry == 3;
    return choice;
}

FaceChoiceControls::FaceChoiceControls(QComboBox *styleBox, QWidget *parent)
    : QObject(parent)
    , m_styleBox(styleBox)
{
    setObjectName(QStringLiteral("faceChoice"));
    cmbbxFontWeight = Named(new QComboBox(parent), "cmbbxFontWeight");
    for (int weight : kFaceWeights)
        cmbbxFontWeight->addItem(weightCaption(weight), weight);
    cmbbxFontWidth = Named(new QComboBox(parent), "cmbbxFontWidth");
    for (int stretch : kFaceWidths)
        cmbbxFontWidth->addItem(widthCaption(stretch), stretch);
    chbxFontItalic = Named(new QCheckBox(QStringLiteral("Italic"), parent), "chbxFontItalic");
    for (QWidget *control :
         {static_cast<QWidget *>(cmbbxFontWeight), static_cast<QWidget *>(cmbbxFontWidth),
          static_cast<QWidget *>(chbxFontItalic)}) {
        control->setFixedHeight(Scaled(29));
        control->setFocusPolicy(Qt::StrongFocus);
    }
    // Needs a non-null style box; one with no current entry (-1) starts the controls at regular.
    setChoice(choiceForStyleEntry(std::max(0, styleBox->currentIndex())));

    connect(styleBox, &QComboBox::currentIndexChanged, this, &FaceChoiceControls::styleEntryChosen);
    connect(cmbbxFontWeight, &QComboBox::currentIndexChanged, this,
            &FaceChoiceControls::controlChanged);
    connect(cmbbxFontWidth, &QComboBox::currentIndexChanged, this,
            &FaceChoiceControls::controlChanged);
    connect(chbxFontItalic, &QCheckBox::toggled, this, &FaceChoiceControls::controlChanged);
}

void FaceChoiceControls::dockInto(QBoxLayout *box)
{
    dock(box, cmbbxFontWeight, Scaled(QMargins(0, 0, 4, 2)));
    dock(box, cmbbxFontWidth, Scaled(QMargins(0, 0, 4, 2)));
    dock(box, chbxFontItalic, Scaled(QMargins(4, 0, 4, 2)));
}

// Fixed widths do not follow later caption changes, so this has to run after the captions have
// been translated.
void FaceChoiceControls::fitToCaptions()
{
    for (QWidget *control :
         {static_cast<QWidget *>(cmbbxFontWeight), static_cast<QWidget *>(cmbbxFontWidth),
          static_cast<QWidget *>(chbxFontItalic)})
        control->setFixedWidth(control->sizeHint().width());
}

// Reads the numbers kept as item data, so translated captions do not matter.
FaceChoice FaceChoiceControls::Choice() const
{
    FaceChoice choice;
    choice.Weight = cmbbxFontWeight->currentData().toInt();
    choice.Stretch = cmbbxFontWidth->currentData().toInt();
    choice.Italic = chbxFontItalic->isChecked();
    return choice;
}

// Values snap to the nearest step, so 430 and 81 read back from Choice as 400 and 75. Neither
// changed nor an update of the style box follows; a caller from outside sets that box itself.
void FaceChoiceControls::setChoice(const FaceChoice &choice)
{
    const QSignalBlocker weight(cmbbxFontWeight);
    const QSignalBlocker width(cmbbxFontWidth);
    const QSignalBlocker italic(chbxFontItalic);
    cmbbxFontWeight->setCurrentIndex(weightIndex(choice.Weight));
    cmbbxFontWidth->setCurrentIndex(widthIndex(choice.Stretch));
    chbxFontItalic->setChecked(choice.Italic);
}

void FaceChoiceControls::styleEntryChosen(int entry)
{
    // "None" is what these controls set; only a chosen entry sets them.
    if (entry >= 0)
        setChoice(choiceForStyleEntry(entry));
}

void FaceChoiceControls::controlChanged()
{
    {
        // Keeps the style box's listeners from taking this for a chosen entry. The block ends
        // before changed is emitted, so handlers find the box already matching and its signals
        // working again. Going from 700 to 600 leaves it with no entry.
        const QSignalBlocker blocker(m_styleBox);
        m_styleBox->setCurrentIndex(styleEntryFor(Choice()));
    }
    Q_EMIT changed();
}

} // namespace Glyphmere
