#pragma once

#include <QWidget>

namespace Tovi {

// A grip between two docked controls that resizes the one at its left by
// dragging, never below a minimum width.
class Splitter : public QWidget
{
    Q_OBJECT

public:
    explicit Splitter(QWidget *parent = nullptr);

    void setControl(QWidget *control) { m_control = control; }
    QWidget *Control() const { return m_control; }
    int MinSize() const { return m_minSize; }
    void setMinSize(int minSize) { m_minSize = minSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_control = nullptr;
    int m_minSize = 0;
    int m_pressX = 0;
    int m_pressWidth = 0;
    bool m_dragging = false;
};

} // namespace Tovi
