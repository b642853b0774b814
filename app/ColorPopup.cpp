/*
 * Builds the colour popup's parts at fixed, scaled places and hands them to a TColorDialog. The
 * panel owns its widgets as their Qt parent, while the caller of makeDialog owns the dialog.
 */
#include "ColorPopup.h"

#include "Controls.h"
#include "uColorDialog.h"

#include "ColorPanel.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace Glyphmere {

ColorPopup::ColorPopup(QWidget *parent)
    : Tovi::TRectangle(parent)
{
    setObjectName(QStringLiteral("rectColorPopup"));
    // Opened under the title row; Show moves it across to its button.
    setGeometry(Scaled(QRect(756, 33, 208, 241)));
    setFillColor(0xFFFFFFFF);
    colorColorPopup = Named(new Tovi::TColorPanel(this), "colorColorPopup");
    colorColorPopup->setGeometry(Scaled(QRect(4, 4, 200, 200)));
    colorColorPopup->SetColor(0xFFFFFFFF);
    btnColorPupupClose = Named(new QPushButton(QStringLiteral("&Close"), this),
                               "btnColorPupupClose");
    btnColorPupupClose->setGeometry(Scaled(QRect(120, 209, 82, 22)));
    edtColorPopupCode = Named(new QLineEdit(this), "edtColorPopupCode");
    edtColorPopupCode->setGeometry(Scaled(QRect(8, 210, 105, 22)));
    edtColorPopupCode->setMaxLength(8);
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
                                    QKeySequence(Qt::Key_Enter)}) {
        // The shortcuts belong to the close button, so they answer only while it is visible, and
        // they go through click(), the same path as the mouse. Both Return and Enter are listed
        // because Qt gives the main key and the keypad key different codes.
        auto *shortcut = new QShortcut(key, btnColorPupupClose);
        connect(shortcut, &QShortcut::activated, btnColorPupupClose, &QPushButton::click);
    }
}

std::unique_ptr<TColorDialog> ColorPopup::makeDialog(QWidget *disabler)
{
    return std::make_unique<TColorDialog>(this, disabler, colorColorPopup, edtColorPopupCode,
                                          btnColorPupupClose);
}

} // namespace Glyphmere
