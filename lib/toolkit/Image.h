#pragma once

#include <QImage>
#include <QWidget>

namespace Tovi {

// A picture drawn from an SVG resource, kept in proportion and faded as
// one layer. It lets the pointer through unless hit testing is on; then a
// left-button press and release over it is a click, and so are Space and
// Enter while it has the focus.
class Image : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ Opacity WRITE SetOpacity)

public:
    explicit Image(const QString &resource = {}, QWidget *parent = nullptr);

    QString Resource() const { return m_resource; }
    void SetResource(const QString &resource);

    qreal Opacity() const { return m_opacity; }
    void SetOpacity(qreal opacity);

    bool HitTest() const { return m_hitTest; }
    void setHitTest(bool hitTest);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_resource;
    qreal m_opacity = 1;
    bool m_hitTest = false;
    bool FPressed = false;
    QImage m_image; // the picture at the current size, drawn once
};

} // namespace Tovi
