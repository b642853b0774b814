#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <memory>
#include <optional>

class QMenu;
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
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget *parent = nullptr);
    ~LineEdit() override;

    // Below this QLineEdit paints on its own, and it is quick.
    static constexpr qsizetype LongTextLength = 20000;
    // Characters laid out for one paint: far more than fit in any edit.
    static constexpr qsizetype ShownLength = 4096;

    // Qt's undo and redo, then the big edit's.
    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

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

    // What an edit replacing `replaced` characters may add under maxLength.
    qsizetype room(qsizetype replaced) const;
    // Whether replacing the selection with `inserted` is a big edit.
    bool isBig(qsizetype inserted) const;
    void paste(QClipboard::Mode mode);
    void cutSelection();
    void removeSelection();
    // Replaces [from, from + length) with inserted, cut to fit, as the one
    // big edit undo keeps.
    void replaceBig(qsizetype from, qsizetype length, const QString &inserted);
    // Sets the text, leaving Qt's history empty, with the cursor after
    // `cursor` characters and `selected` of them selected before it.
    void apply(const QString &changed, qsizetype cursor, qsizetype selected);
    // Makes the standard menu's undo, redo, cut, paste and delete ours.
    void takeOverMenu(QMenu *menu);

    struct BigEdit
    {
        qsizetype Position;
        QString Removed;
        QString Inserted;
    };
    std::optional<BigEdit> m_big;
    // Whether the text is as it was before the big edit.
    bool m_bigUndone = false;
    bool m_applying = false;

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
