#pragma once

#include <QAbstractButton>
#include <QMargins>
#include <QPixmap>
#include <QRgb>

class QVariantAnimation;

namespace Tovi {

// The round transparent button ("transparentcirclebuttonstyle"): invisible at
// rest, a translucent grey disc under the pointer, with a picture on top.
class TCircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TCircleButton(QWidget *parent = nullptr);
    ~TCircleButton() override;

    // An SVG resource such as ":/glyphmere/icons/clear.svg"; empty for none.
    void SetIconPath(const QString &iResourcePath);
    QString IconPath() const;

    // Room left free around the picture, per side.
    void SetIconMargins(const QMargins &iMargins);
    QMargins IconMargins() const;

    // The hover fade: 0 at rest, 1 under the pointer.
    qreal HoverLevel() const;
    QRgb FillColor() const;
    qreal Opacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *iEvent) override;
    void keyPressEvent(QKeyEvent *iEvent) override;
    void enterEvent(QEnterEvent *iEvent) override;
    void leaveEvent(QEvent *iEvent) override;
    void changeEvent(QEvent *iEvent) override;
    bool hitButton(const QPoint &iPos) const override;

private:
    void FadeTo(qreal iTarget);
    const QPixmap &IconPixmap(const QSize &iSize, qreal iRatio);

    QString FIconPath;
    QMargins FIconMargins;
    qreal FHover = 0;
    QVariantAnimation *FFade = nullptr;
    QPixmap FIconCache;
    QString FIconCacheKey;
};

} // namespace Tovi
