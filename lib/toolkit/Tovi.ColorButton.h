#pragma once

#include <QAbstractButton>

namespace Tovi {

// A button that shows its colour as a swatch on a dark face.
class TColorButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor NOTIFY ColorChanged)

public:
    explicit TColorButton(QWidget *iParent = nullptr);

    quint32 Color() const { return FColor; }
    void SetColor(quint32 iColor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ColorChanged(quint32 iColor);

protected:
    void paintEvent(QPaintEvent *iEvent) override;
    void keyPressEvent(QKeyEvent *iEvent) override;

private:
    void UpdateDescription();

    quint32 FColor = 0xFF000000u;
};

} // namespace Tovi
