#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace Glyphmere {

// The bar between the editor and the side panel. It takes the keyboard
// focus, and the arrow keys move it a cell's width at a time (Home and
// End as far as it goes), so the panel's width is not the mouse's alone.
class TPanelSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    static constexpr int kStep = 40;

    TPanelSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// A splitter whose handles are TPanelSplitterHandle.
class TPanelSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit TPanelSplitter(QWidget *parent = nullptr);

    // The first handle that shows, the one a user moves.
    TPanelSplitterHandle *PanelHandle() const;

protected:
    QSplitterHandle *createHandle() override;
};

} // namespace Glyphmere
