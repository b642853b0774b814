#pragma once

#include <QWidget>

namespace Tovi {

// A grip between two docked controls that resizes the one at its left by
// dragging, never below a minimum width.
class TSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit TSplitter(QWidget *parent = nullptr);

    void SetControl(QWidget *control) { FControl = control; }
    QWidget *Control() const { return FControl; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int minSize) { FMinSize = minSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *FControl = nullptr;
    int FMinSize = 0;
    int FPressX = 0;
    int FPressWidth = 0;
    bool FDragging = false;
};

} // namespace Tovi
