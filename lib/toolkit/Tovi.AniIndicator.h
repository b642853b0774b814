#pragma once

#include <QWidget>

class QTimer;

namespace Tovi {

// A spinning ring of dots that says "busy". It turns only while animating
// and visible; otherwise no timer runs.
class TAniIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit TAniIndicator(QWidget *parent = nullptr);

    bool Animating() const { return FAnimating; }
    void SetAnimating(bool animating);

    // True while the timer that turns the ring is running.
    bool IsSpinning() const;

    // Which dot leads, 0 .. DotCount() - 1.
    int Step() const { return FStep; }
    static constexpr int DotCount() { return 12; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateTimer();
    void Advance();

    bool FAnimating = false;
    // From show and hide events, which also tell of a minimised window.
    bool FShown = false;
    int FStep = 0;
    QTimer *FTimer = nullptr; // child
};

} // namespace Tovi
