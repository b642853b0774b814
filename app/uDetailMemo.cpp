/*
 * Extends a plain text editor with a signal after style changes and with one request, carrying the
 * selected text, that the key press and the context menu both emit.
 */
#include "uDetailMemo.h"

#include "Tovi.Lang.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

namespace Glyphmere {

bool TDetailMemo::event(QEvent *event)
{
    const bool result = QPlainTextEdit::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::StyleChange)
        Q_EMIT OnApplyStyleLookup();
    return result;
}

QKeySequence FontsWithCharactersKey() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F); }

void TDetailMemo::keyPressEvent(QKeyEvent *event)
{
    if (QKeySequence(event->keyCombination()) == FontsWithCharactersKey()) {
        // A selection over several lines arrives with U+2029 between them, not a newline. Without
        // a selection the key is still consumed.
        if (textCursor().hasSelection())
            Q_EMIT FontsWithCharsRequested(textCursor().selectedText());
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDetailMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The caller owns the standard menu, so it is freed on return together with the added action.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    QAction *fonts = menu->addAction(
        Tovi::TLang::TranslateFor(this, QStringLiteral("Fonts with these characters")));
    fonts->setShortcut(FontsWithCharactersKey());
    fonts->setEnabled(textCursor().hasSelection());
    // Dismissing the menu yields null, which never equals the action.
    if (menu->exec(event->globalPos()) == fonts)
        Q_EMIT FontsWithCharsRequested(textCursor().selectedText());
}

} // namespace Glyphmere
