#pragma once

#include <QString>
#include <QWidget>

namespace Tovi {
class CircleButton;
}

namespace Glyphmere {

// A picture drawn on a circle button in place of a caption. It fades with
// the button and lets the pointer through to it.
class IconPath : public QWidget
{
public:
    IconPath(const QString &resource, Tovi::CircleButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resource;
    Tovi::CircleButton *m_button;
};

} // namespace Glyphmere
