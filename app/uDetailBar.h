#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSizeGrip;

namespace Tovi {
class TCircleButton;
}

namespace Glyphmere {

// The detail window's bottom bar (`layoutBottom`): the character-code input
// at its left, the close button centred, the missing count and the glyph
// map's toggle towards the right, the size grip at the right end. It
// places its parts whenever it is resized; the window wires them.
class TDetailBar : public QWidget
{
public:
    explicit TDetailBar(QWidget *parent);

    // The glyph panel's toggle, which lives in the bar.
    void SetGlyphMapButton(QWidget *button);

    // Why the code field's code puts nothing in the editor, in the
    // window's language; empty when it puts a character in or is empty.
    QString CodeRefusalText() const;
    // Shows that reason at the field at once (a code was just refused).
    void ShowCodeRefusal();

    // Controls, named as in the layout (each is also its objectName).
    QLabel *Label1 = nullptr;
    QLineEdit *edtInputUnicode = nullptr;
    Tovi::TCircleButton *btnInputUnicode = nullptr;
    QWidget *Path1 = nullptr;
    QPushButton *btnDetailClose = nullptr;
    QLabel *lblMissing = nullptr;
    QWidget *Layout1 = nullptr;
    QSizeGrip *SizeGrip1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceParts();
    // The field's tooltip and description: what it does, or why its code
    // puts nothing in.
    void UpdateCodeHint();

    QWidget *m_glyphMapButton = nullptr;
};

} // namespace Glyphmere
