#pragma once

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QRgb>

class QTimer;

namespace Glyphmere {

// The key that asks for the fonts with the selected characters, in the
// editor and in the glyph map.
QKeySequence fontsWithCharactersKey();

// The detail window's editor; tells the window each time a style has been
// applied to it, after the style has done its part.
// It holds at most Tovi::MaxTextLength characters: what would go past it
// is cut, with the notice. A paste or drop of more than
// Tovi::BigEditLength characters starts its undo history afresh, so the
// history holds at most one such edit. While a paragraph is too long to
// lay out at once quickly, a burst of width changes lays it out once, when
// the burst ends.
class DetailMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DetailMemo(QWidget *parent = nullptr);

    // Characters more may go in, in place of the selection.
    qsizetype Room() const;
    // Whether the width changes wait for the burst to end now.
    bool isRelayoutPending() const;

    // How long the width must rest before a long paragraph is laid out.
    static constexpr int RelayoutDelayMs = 150;

    // A box outline in this colour over each missing-glyph shape on screen,
    // for fonts whose own shape draws nothing; fully transparent (the
    // default) for none. Text and caret stay where they are.
    QRgb missingBoxColor() const { return m_missingBoxColor; }
    void setMissingBoxColor(QRgb color);
    // The boxes on screen now, in the viewport's coordinates.
    QList<QRectF> MissingBoxes(const QRect &area) const;

Q_SIGNALS:
    void styleLookupApplied();
    // The fonts that have every selected character are asked for.
    void fontsWithCharsRequested(const QString &characters);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasLongBlock() const;
    void relayout();

    QTimer *m_relayoutTimer = nullptr;
    QRgb m_missingBoxColor = 0;
};

} // namespace Glyphmere
