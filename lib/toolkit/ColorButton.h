#pragma once

#include <QAbstractButton>
#include <QRgb>

namespace Tovi {

// A button that shows its colour as a swatch on a dark face.
class TColorButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QRgb color READ Color WRITE SetColor NOTIFY colorChanged)

public:
    explicit TColorButton(QWidget *parent = nullptr);

    QRgb Color() const { return m_color; }
    void SetColor(QRgb color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void colorChanged(QRgb color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateDescription();

    QRgb m_color = 0xFF000000u;
};

} // namespace Tovi
