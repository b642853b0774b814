#pragma once

#include "Tovi.Shapes.h"

class QLineEdit;
class QPushButton;

namespace Tovi {
class TColorPanel;
} // namespace Tovi

namespace Glyphmere {

// The colour popup's panel, "rectColorPopup": a white card holding the
// colour picker, the edit for its eight hexadecimal digits and the close
// button, which answers Escape and Enter while the popup shows. The
// popup's logic is TColorDialog's; this only builds the parts.
class ColorPopup : public Tovi::TRectangle
{
    Q_OBJECT

public:
    explicit ColorPopup(QWidget *parent);

    Tovi::TColorPanel *colorColorPopup = nullptr;
    QLineEdit *edtColorPopupCode = nullptr;
    QPushButton *btnColorPupupClose = nullptr;
};

} // namespace Glyphmere
