#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace Glyphmere {

// The bar between the editor and the side panel. It takes the keyboard
// focus, and the arrow keys move it a cell's width at a time (Home and
// End as far as it goes), so the panel's width is not the mouse's alone.
class PanelSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    static constexpr int kStep = 40;

    PanelSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// A splitter whose handles are PanelSplitterHandle.
class PanelSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit PanelSplitter(QWidget *parent = nullptr);

    // The first handle that shows, the one a user moves.
    PanelSplitterHandle *panelHandle() const;

protected:
    QSplitterHandle *createHandle() override;
};

} // namespace Glyphmere
