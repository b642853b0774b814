#pragma once

#include "Shapes.h"

class QLabel;
class QLineEdit;

namespace Glyphmere {

// What the About window shows when a link finds no web browser: a short
// line saying so and the address in a read-only field, where it can be
// read, selected and copied. Hidden until a link needs it; nothing waits
// for it, and it goes with its window.
class BrowserNotice : public Tovi::TRectangle
{
    Q_OBJECT

public:
    explicit BrowserNotice(QWidget *parent);

    // Shows the notice for url, the address selected in its field, and has
    // it read out.
    void showFor(const QString &url);

private:
    QLabel *lblNoBrowser = nullptr;
    QLineEdit *edtNoBrowserAddress = nullptr;
};

} // namespace Glyphmere
