#pragma once

#include "Tovi.Utils.RectDialog.h"

#include "ColorButton.h"
#include "ColorPanel.h"

#include <QPointer>
#include <QRgb>

class QLineEdit;

namespace Glyphmere {

// The colour popup: a colour panel and an edit for the colour as eight
// hexadecimal digits, opened under the colour button it serves and
// reporting every change of colour at once.
class TColorDialog : public Tovi::TRectDialog
{
    Q_OBJECT

public:
    TColorDialog(QWidget *base, QWidget *disabler, Tovi::TColorPanel *colorPanel, QLineEdit *edit,
                 QAbstractButton *closeButton);
    ~TColorDialog() override;

    using Tovi::TRectDialog::Show;
    void Show(Tovi::TColorButton *button);
    // Hides the popup; the keyboard focus goes back to the button it was
    // shown for when it was inside the popup.
    void Hide() override;

    // The button the popup was last shown for.
    Tovi::TColorButton *Sender() const { return FButton; }

    // The hexadecimal digits of a text, at most eight, in their case.
    static QString HexDigits(const QString &text);
    // AARRGGBB, upper case.
    static QString colorCode(QRgb color);
    // The colour the edit's digits stand for: six digits (RRGGBB) and three
    // (RGB, each digit doubled) are opaque, as a web colour is; the other
    // lengths fill from the right, the missing high digits 0. current for
    // no digits.
    static QRgb colorFromDigits(const QString &digits, QRgb current);

Q_SIGNALS:
    // Every change of the panel's colour, by the user or by Show; the
    // button it is for is Sender().
    void OnPick(Glyphmere::TColorDialog *dialog, QRgb color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> focusStops() const;
    void UpdateEdit();
    void editEdited(const QString &text);
    void colorPanelChange(QRgb color);

    QPointer<QLineEdit> FEdit;
    QPointer<Tovi::TColorPanel> FColorPanel;
    QPointer<Tovi::TColorButton> FButton;
    bool m_inValidation = false;
};

} // namespace Glyphmere
