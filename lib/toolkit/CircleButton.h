#pragma once

#include <QAbstractButton>
#include <QMargins>
#include <QPixmap>
#include <QRgb>

class QVariantAnimation;

namespace Tovi {

// The round transparent button ("transparentcirclebuttonstyle"): invisible at
// rest, a translucent grey disc under the pointer, with a picture on top.
class CircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CircleButton(QWidget *parent = nullptr);
    ~CircleButton() override;

    // An SVG resource such as ":/glyphmere/icons/clear.svg"; empty for none.
    void SetIconPath(const QString &resourcePath);
    QString iconPath() const;

    // Room left free around the picture, per side.
    void setIconMargins(const QMargins &margins);
    QMargins iconMargins() const;

    // The hover fade: 0 at rest, 1 under the pointer.
    qreal HoverLevel() const;
    QRgb FillColor() const;
    qreal Opacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void fadeTo(qreal target);
    const QPixmap &IconPixmap(const QSize &size, qreal ratio);

    QString m_iconPath;
    QMargins m_iconMargins;
    qreal m_hover = 0;
    QVariantAnimation *m_fade = nullptr;
    QPixmap m_iconCache;
    QString m_iconCacheKey;
};

} // namespace Tovi
