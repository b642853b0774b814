#pragma once

#include "Shapes.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Tovi {
class TColorPanel;
} // namespace Tovi

namespace Glyphmere {

class TColorDialog;
struct MainWindowParts;

// The colour popup's panel, "rectColorPopup": a white card holding the
// colour picker, the edit for its eight hexadecimal digits and the close
// button, which answers Escape and Enter while the popup shows. The
// popup's logic is TColorDialog's; this only builds the parts.
class ColorPopup : public Tovi::TRectangle
{
    Q_OBJECT

public:
    explicit ColorPopup(QWidget *parent);

    // The popup's logic over these parts; disabler covers the window
    // while the popup shows.
    std::unique_ptr<TColorDialog> makeDialog(QWidget *disabler);

private:
    // The window's access set-up names these and puts them in the tab
    // order; nothing else reaches them.
    friend void setUpMainWindowAccess(const MainWindowParts &parts);

    Tovi::TColorPanel *colorColorPopup = nullptr;
    QLineEdit *edtColorPopupCode = nullptr;
    QPushButton *btnColorPupupClose = nullptr;
};

} // namespace Glyphmere
