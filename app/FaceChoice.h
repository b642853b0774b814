#pragma once

#include <QObject>
#include <QString>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QWidget;

namespace Glyphmere {

struct MainWindowParts;

// The face every row is asked for: a weight from 100 to 900, a width in
// percent (fontconfig's steps, 50 to 200) and upright or italic.
struct FaceChoice
{
    int Weight = 400;
    int Stretch = 100;
    bool Italic = false;

    bool operator==(const FaceChoice &) const = default;
};

// The weights and widths offered, in order.
inline constexpr int kFaceWeights[] = {100, 200, 300, 400, 500, 600, 700, 800, 900};
inline constexpr int kFaceWidths[] = {50, 63, 75, 87, 100, 113, 125, 150, 200};

// English names, the translation table's keys: "Thin (100)", "Condensed".
QString weightCaption(int weight);
QString widthCaption(int stretch);
// The choice as a style name would say it, in context's language:
// "Condensed SemiBold Italic", "Regular".
QString askedFaceName(const FaceChoice &choice, const QWidget *context);

// The style box's entry for a choice (0 regular, 1 bold, 2 italic, 3 bold
// and italic), or -1 when it is none of them; and the reverse.
int styleEntryFor(const FaceChoice &choice);
FaceChoice choiceForStyleEntry(int entry);

// The weight box, the width box and the italic check box beside the style
// box. Choosing a style entry sets them as that style means; changing
// them shows the entry they amount to, or none.
class FaceChoiceControls : public QObject
{
    Q_OBJECT

public:
    FaceChoiceControls(QComboBox *styleBox, QWidget *parent);
    // Lays the three controls out in box, where they are to follow the style box.
    void dockInto(QBoxLayout *box);

    // Widths that fit every entry in the interface language.
    void fitToCaptions();

    FaceChoice Choice() const;
    void setChoice(const FaceChoice &choice);

Q_SIGNALS:
    // A change of weight, width or slant made in these controls; a style
    // entry's change is the style box's own.
    void changed();

private:
    void styleEntryChosen(int entry);
    void controlChanged();

    // The window's access set-up names these and puts them in the tab
    // order; nothing else reaches them.
    friend void setUpMainWindowAccess(const MainWindowParts &parts);

    QComboBox *cmbbxFontWeight = nullptr;
    QComboBox *cmbbxFontWidth = nullptr;
    QCheckBox *chbxFontItalic = nullptr;
    QComboBox *m_styleBox = nullptr;
};

} // namespace Glyphmere
