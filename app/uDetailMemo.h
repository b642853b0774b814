#pragma once

#include <QKeySequence>
#include <QPlainTextEdit>

namespace Glyphmere {

// The key that asks for the fonts with the selected characters, in the
// editor and in the glyph map.
QKeySequence FontsWithCharactersKey();

// The detail window's editor; tells the window each time a style has been
// applied to it, after the style has done its part.
class TDetailMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

Q_SIGNALS:
    void OnApplyStyleLookup();
    // The fonts that have every selected character are asked for.
    void FontsWithCharsRequested(const QString &characters);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Glyphmere
