#pragma once

#include <QWidget>

class QTimer;

namespace Tovi {

// A spinning ring of dots that says "busy". It turns only while animating
// and visible; otherwise no timer runs.
class AniIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit AniIndicator(QWidget *parent = nullptr);

    bool Animating() const { return m_animating; }
    void setAnimating(bool animating);

    // True while the timer that turns the ring is running.
    bool isSpinning() const;

    // Which dot leads, 0 .. dotCount() - 1.
    int Step() const { return m_step; }
    static constexpr int dotCount() { return 12; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateTimer();
    void Advance();

    bool m_animating = false;
    // From show and hide events, which also tell of a minimised window.
    bool m_shown = false;
    int m_step = 0;
    QTimer *m_timer = nullptr; // child
};

} // namespace Tovi
