/*
 * Takes over the ways text is pasted into a character-code edit, so that a paste goes in whole,
 * loses leading zeros, or is refused. The key, the middle button and the context menu meet in
 * PasteFrom, which reads the clipboard and hands its text to PasteText; that asks
 * CharCodeAfterPaste for the resulting text and puts it in.
 */
#include "uCharCodeEdit.h"

#include "Tovi.HexDigits.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <memory>

namespace Glyphmere {

QString CharCodeAfterPaste(const QString &iText, qsizetype iStart, qsizetype iLength,
                           const QString &iPasted, qsizetype iMaxLength)
{
    const qsizetype start = std::clamp<qsizetype>(iStart, 0, iText.size());
    const qsizetype length = std::clamp<qsizetype>(iLength, 0, iText.size() - start);
    const qsizetype total = iText.size() - length + iPasted.size();
    // Within the limit nothing is checked, so text that is not hexadecimal goes in too.
    if (total <= iMaxLength) {
        QString result = iText;
        result.replace(start, length, iPasted);
        return result;
    }
    // Too long: only leading zeros may go, and only from a hexadecimal whole.
    const auto at = [&](qsizetype k) -> QChar {
        if (k < start)
            return iText.at(k);
        if (k < start + iPasted.size())
            return iPasted.at(k - start);
        // Behind the paste the index moves back into iText: with "ABCD", start 1, length 2 and
        // "xyz" pasted, k = 4 gives 4 - 3 + 2 = 3, the D.
        return iText.at(k - iPasted.size() + length);
    };
    qsizetype zeros = 0;
    // Drops no more zeros than needed: at a limit of 16, twelve zeros and 1F60 with a 0 pasted
    // behind make 17 characters, so one zero goes and 1F600 keeps eleven.
    while (zeros < total - iMaxLength && at(zeros) == u'0')
        ++zeros;
    if (total - zeros > iMaxLength)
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

TCharCodeEdit::TCharCodeEdit(QWidget *iParent)
    : QLineEdit(iParent)
{
    setMaxLength(kMaxLength);
    // A drop would cut a long code like a paste; the clipboard does it whole.
    setAcceptDrops(false);
}

void TCharCodeEdit::PasteText(const QString &iPasted)
{
    if (isReadOnly() || iPasted.isEmpty())
        return;
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    const QString result = CharCodeAfterPaste(text(), start, length, iPasted, maxLength());
    if (result.isNull())
        return;
    // An equal length means no zero was dropped, so a plain insert over the selection does it and
    // leaves the caret behind the paste.
    if (result.size() == text().size() - length + iPasted.size()) {
        insert(iPasted);
        return;
    }
    // Shortened: the whole text is replaced, still as one undo step.
    selectAll();
    insert(result);
}

void TCharCodeEdit::PasteFrom(QClipboard::Mode iMode)
{
    const QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    const QMimeData *data = clipboard->mimeData(iMode);
    if (data && data->hasText())
        PasteText(data->text());
}

void TCharCodeEdit::keyPressEvent(QKeyEvent *iEvent)
{
    // Caught before the base class, whose own paste cuts at maxLength.
    if (iEvent->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        iEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(iEvent);
}

void TCharCodeEdit::mouseReleaseEvent(QMouseEvent *iEvent)
{
    if (iEvent->button() == Qt::MiddleButton && QApplication::clipboard()
        && QApplication::clipboard()->supportsSelection()) {
        PasteFrom(QClipboard::Selection);
        iEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(iEvent);
}

void TCharCodeEdit::contextMenuEvent(QContextMenuEvent *iEvent)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!menu)
        return;
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // Without this the menu entry would run the built-in paste as well.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->exec(iEvent->globalPos());
}

} // namespace Glyphmere
