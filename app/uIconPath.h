#pragma once

#include <QString>
#include <QWidget>

namespace Tovi {
class TCircleButton;
}

namespace Glyphmere {

// A picture drawn on a circle button in place of a caption. It fades with
// the button and lets the pointer through to it.
class TIconPath : public QWidget
{
public:
    TIconPath(const QString &resource, Tovi::TCircleButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resource;
    Tovi::TCircleButton *m_button;
};

} // namespace Glyphmere
