#pragma once

#include <QImage>
#include <QWidget>

namespace Tovi {

// A picture drawn from an SVG resource, kept in proportion and faded as
// one layer. It lets the pointer through unless hit testing is on; then a
// left-button press and release over it is a click, and so are Space and
// Enter while it has the focus.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)

public:
    explicit TImage(const QString &resource = {}, QWidget *parent = nullptr);

    QString Resource() const { return FResource; }
    void SetResource(const QString &resource);

    qreal Opacity() const { return FOpacity; }
    void SetOpacity(qreal opacity);

    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool hitTest);

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString FResource;
    qreal FOpacity = 1;
    bool FHitTest = false;
    bool FPressed = false;
    QImage FImage; // the picture at the current size, drawn once
};

} // namespace Tovi
