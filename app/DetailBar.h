#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSizeGrip;

namespace Tovi {
class CircleButton;
}

namespace Glyphmere {

// The detail window's bottom bar (`layoutBottom`): the character-code input
// at its left, the close button centred, the missing count and the glyph
// map's toggle towards the right, the size grip at the right end. It
// places its parts whenever it is resized and tells the window what was
// asked of it.
class DetailBar : public QWidget
{
    Q_OBJECT

public:
    explicit DetailBar(QWidget *parent);

    // The glyph panel's toggle, which lives in the bar.
    void setGlyphMapButton(QWidget *button);

    // Why the code field's code puts nothing in the editor, in the
    // window's language; empty when it puts a character in or is empty.
    QString codeRefusalText() const;
    // Shows that reason at the field at once (a code was just refused).
    void showCodeRefusal();

    // The code field's text, as typed.
    QString code() const;
    // The count of characters the font lacks, shown beside the close
    // button while shown is set.
    void setMissing(const QString &text, const QString &toolTip, bool shown);
    // What the window's default button does: closes, when the button can
    // be pressed.
    void pressClose();
    // Tab goes from after to the code field, its insert button and the
    // close button.
    void chainTabOrder(QWidget *after);
    QWidget *lastInTabOrder() const;

Q_SIGNALS:
    // Enter in the code field, or its insert button.
    void insertRequested();
    // The close button.
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();
    // The field's tooltip and description: what it does, or why its code
    // puts nothing in.
    void updateCodeHint();
    // Only hexadecimal digits are typed into the code field; Enter asks
    // for the insert.
    bool edtInputUnicodeKeyDown(QKeyEvent *event);

    // Controls, named as in the layout (each is also its objectName).
    QLabel *Label1 = nullptr;
    QLineEdit *edtInputUnicode = nullptr;
    Tovi::CircleButton *btnInputUnicode = nullptr;
    QWidget *Path1 = nullptr;
    QPushButton *btnDetailClose = nullptr;
    QLabel *lblMissing = nullptr;
    QWidget *Layout1 = nullptr;
    QSizeGrip *SizeGrip1 = nullptr;
    QWidget *m_glyphMapButton = nullptr;
};

} // namespace Glyphmere
