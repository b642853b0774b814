#pragma once

#include <QLineEdit>

#include <memory>

class QTextLayout;

namespace Tovi {

// A line edit that stays quick with a huge text. QLineEdit measures and
// draws its whole text on every paint, a caret blink included; past
// LongTextLength characters this edit draws only the part around the caret
// (and maps clicks to it), so a pasted megabyte costs no more to show than
// a line. The text itself, undo and every key stay QLineEdit's.
// QLineEdit still lays its whole line out on every change; while the text is
// long that layout serves positions only, so it is made without shaping
// (half the time) and what shows is shaped as always.
class TLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TLineEdit(QWidget *parent = nullptr);
    ~TLineEdit() override;

    // Below this QLineEdit paints on its own, and it is quick.
    static constexpr qsizetype LongTextLength = 20000;
    // Characters laid out for one paint: far more than fit in any edit.
    static constexpr qsizetype ShownLength = 4096;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isLong() const;
    // Whether a paste, undo or redo may make the text long.
    bool mayGrowLong(bool pasting) const;
    // QLineEdit's own layout unshaped exactly while `quick`.
    void setQuick(bool quick);
    void followLength() { setQuick(isLong()); }
    // The font the shown part is drawn in: the edit's, shaped.
    QFont shownFont() const;
    // Lays out up to ShownLength characters of the text from `from`.
    void layOut(const QString &text, qsizetype from);
    // The text position under x, from what was painted last.
    int positionAt(int x) const;

    std::unique_ptr<QTextLayout> m_layout;
    // Where the part painted last starts in the text, and where it was drawn.
    qsizetype m_from = 0;
    int m_textLeft = 0;
    // The first character at the left edge, and how much of it is cut off.
    qsizetype m_first = 0;
    int m_shift = 0;
    int m_anchor = 0;
    bool m_quick = false;
    // Whether the font was the edit's own (not inherited) before it went quick.
    bool m_ownFont = false;
    bool m_wasLong = false;
    bool m_followPending = false;
};

} // namespace Tovi
