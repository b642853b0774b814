/*
 * Routes the keyboard, middle-click and menu pastes of a line edit through one path that inserts a
 * code whole or not at all. The event handlers call pasteFrom, which fetches the clipboard text
 * for pasteText; that asks charCodeAfterPaste for the resulting text and applies it. Every other
 * event goes on to QLineEdit.
 */
#include "CharCodeEdit.h"

#include "HexDigits.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <memory>

namespace Glyphmere {

QString charCodeAfterPaste(const QString &text, qsizetype start, qsizetype length,
                           const QString &pasted, qsizetype maxLength)
{
    // Both values are forced into range, the length against what is left after begin: with four
    // characters, start 3 and length 5, one character is replaced.
    const qsizetype begin = std::clamp<qsizetype>(start, 0, text.size());
    const qsizetype replaced = std::clamp<qsizetype>(length, 0, text.size() - begin);
    const qsizetype total = text.size() - replaced + pasted.size();
    if (total <= maxLength) {
        QString result = text;
        result.replace(begin, replaced, pasted);
        return result;
    }
    // Too long: only leading zeros may go, and only from a hexadecimal whole.
    const auto at = [&](qsizetype k) -> QChar {
        // Reads character k of the joined text without building it: the part before the paste, the
        // paste, then the old text behind the replaced stretch.
        if (k < begin)
            return text.at(k);
        if (k < begin + pasted.size())
            return pasted.at(k - begin);
        return text.at(k - pasted.size() + replaced);
    };
    qsizetype zeros = 0;
    // No more zeros go than the excess: 18 characters starting with 000 and a limit of 16 lose two
    // zeros and keep the third.
    while (zeros < total - maxLength && at(zeros) == u'0')
        ++zeros;
    if (total - zeros > maxLength)
        return {};
    QString result;
    result.reserve(total - zeros);
    for (qsizetype k = zeros; k < total; ++k) {
        const QChar ch = at(k);
        if (!Tovi::isHexDigit(ch))
            return {};
        result.append(ch);
    }
    return result;
}

CharCodeEdit::CharCodeEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(kMaxLength);
    // A drop would cut a long code like a paste; the clipboard does it whole.
    setAcceptDrops(false);
}

void CharCodeEdit::pasteText(const QString &pasted)
{
    if (isReadOnly() || pasted.isEmpty())
        return;
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    const QString result = charCodeAfterPaste(text(), start, length, pasted, maxLength());
    if (result.isNull())
        return;
    // Equal lengths mean that no zero was dropped, so a plain insert does the work and leaves the
    // caret behind the pasted text.
    if (result.size() == text().size() - length + pasted.size()) {
        insert(pasted);
        return;
    }
    // Shortened: the whole text is replaced, still as one undo step.
    selectAll();
    insert(result);
}

void CharCodeEdit::pasteFrom(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    const QMimeData *mime = clipboard->mimeData(mode);
    if (mime && mime->hasText())
        pasteText(mime->text());
}

void CharCodeEdit::keyPressEvent(QKeyEvent *event)
{
    // Caught before the base class, whose own paste would cut the text at the maximum length.
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CharCodeEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()
        && QApplication::clipboard()->supportsSelection()) {
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CharCodeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The caller owns a standard context menu, so it is freed when this handler returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!menu)
        return;
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // The built-in paste is unhooked first; otherwise one click would paste twice.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->exec(event->globalPos());
}

} // namespace Glyphmere
