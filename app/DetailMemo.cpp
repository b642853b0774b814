/*
 * A plain text editor that holds incoming text to a cap, puts off costly line layout while its
 * width changes, and marks missing glyphs with boxes. Typed keys, input method commits and pastes
 * are each measured against Room() before the base editor or a cursor inserts them, and
 * showTextCut reports what was dropped. A put-off resize lives only in the running timer, until
 * relayout carries it out. Painting lets the editor draw first and then adds boxes from the same
 * line layouts.
 */
#include "DetailMemo.h"

#include "Lang.h"
#include "MissingBoxes.h"
#include "TextCap.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace Glyphmere {

namespace {

// Laid out whole in well under the time of one resize step at any width.
constexpr int kLongBlock = 20000;

// Backspace and Ctrl shortcuts come out false, so they still reach the editor when the text is
// full.
bool isTyped(const QKeyEvent *event)
{
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

DetailMemo::DetailMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_relayoutTimer(new QTimer(this))
{
    m_relayoutTimer->setObjectName(QStringLiteral("timerRelayout"));
    m_relayoutTimer->setSingleShot(true);
    m_relayoutTimer->setInterval(RelayoutDelayMs);
    connect(m_relayoutTimer, &QTimer::timeout, this, &DetailMemo::relayout);
    // Bound to the document the editor has now; one set later with setDocument would not be
    // watched.
    connect(document(), &QTextDocument::contentsChange, this, [](int, int removed, int added) {
        if (removed > Tovi::BigEditLength || added > Tovi::BigEditLength)
            Tovi::returnFreedPagesSoon();
    });
}

bool DetailMemo::event(QEvent *event)
{
    // The base goes first, so listeners to the signal find the new style already applied.
    const bool result = QPlainTextEdit::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::StyleChange)
        Q_EMIT styleLookupApplied();
    return result;
}

QKeySequence fontsWithCharactersKey() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F); }

// characterCount includes the closing paragraph separator, hence the - 1. The selection counts as
// room because the insert replaces it: with a cap of 100, 95 held and 10 selected, 100 - (95 - 10)
// = 15. The result is negative if the document already holds more than the cap.
qsizetype DetailMemo::Room() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype held = document()->characterCount() - 1;
    return Tovi::MaxTextLength - (held - (cursor.selectionEnd() - cursor.selectionStart()));
}

bool DetailMemo::isRelayoutPending() const { return m_relayoutTimer->isActive(); }

void DetailMemo::keyPressEvent(QKeyEvent *event)
{
    if (QKeySequence(event->keyCombination()) == fontsWithCharactersKey()) {
        // selectedText parts paragraphs with U+2029, not a newline, and receivers of the signal
        // get it that way. Without a selection the key is still taken.
        if (textCursor().hasSelection())
            Q_EMIT fontsWithCharsRequested(textCursor().selectedText());
        event->accept();
        return;
    }
    // The editor would take it; the cap does not, and says so.
    if (!isReadOnly() && isTyped(event) && Room() < event->text().size()) {
        event->accept();
        Tovi::showTextCut(this);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DetailMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The caller owns the standard menu. exec blocks until it closes and returns null when nothing
    // was picked, which never equals fonts.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    QAction *fonts = menu->addAction(
        Tovi::Lang::translateFor(this, QStringLiteral("Fonts with these characters")));
    fonts->setShortcut(fontsWithCharactersKey());
    fonts->setEnabled(textCursor().hasSelection());
    if (menu->exec(event->globalPos()) == fonts)
        Q_EMIT fontsWithCharsRequested(textCursor().selectedText());
}

void DetailMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (isReadOnly() || commit.size() <= Room()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The rebuilt event keeps the preedit text, attributes and replacement range, so that only the
    // commit is shortened.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(Tovi::cutToRoom(commit, Room()), event->replacementStart(),
                         event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    Tovi::showTextCut(this);
}

void DetailMemo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    const QString text = source->text();
    QTextCursor cursor = textCursor();
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    const bool big = text.size() > Tovi::BigEditLength || selected > Tovi::BigEditLength;
    const QString kept = Tovi::cutToRoom(text, Room());
    if (!big && kept.size() == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // A big paste, or one over a big selection, gives up the earlier undo steps. Undo is on again
    // before the insert, so the paste itself can be undone.
    if (big) {
        // Off and on again: the stacks go, and the text they kept with them.
        document()->setUndoRedoEnabled(false);
        document()->setUndoRedoEnabled(true);
    }
    cursor.insertText(kept);
    // textCursor() returned a copy, so the editor's own caret moves only when it is set back.
    setTextCursor(cursor);
    ensureCursorVisible();
    if (kept.size() < text.size())
        Tovi::showTextCut(this);
}

bool DetailMemo::hasLongBlock() const
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // length() counts the paragraph separator too: 20000 characters make 20001 and are long,
        // 19999 are not.
        if (block.length() > kLongBlock)
            return true;
    }
    return false;
}

void DetailMemo::resizeEvent(QResizeEvent *event)
{
    // Each new width lays the whole paragraph out again: while the width
    // keeps changing, the old lines stay, and it is laid out once it rests.
    const bool widthChanged = event->oldSize().width() >= 0
        && event->oldSize().width() != event->size().width();
    // Once the timer runs, a change of height alone waits as well, and each start() begins the
    // delay anew. The first resize has an old width of -1 and is handled at once.
    if (m_relayoutTimer->isActive()
        || (widthChanged && lineWrapMode() != NoWrap && hasLongBlock())) {
        m_relayoutTimer->start();
        return;
    }
    QPlainTextEdit::resizeEvent(event);
}

void DetailMemo::relayout()
{
    // An old size of no width makes the editor take the width it has now.
    QResizeEvent resize(size(), QSize(-1, -1));
    // Calls the base directly; the override could start the timer again instead of laying out.
    QPlainTextEdit::resizeEvent(&resize);
    viewport()->update();
}

void DetailMemo::setMissingBoxColor(QRgb color)
{
    if (m_missingBoxColor == color)
        return;
    m_missingBoxColor = color;
    viewport()->update();
}

QList<QRectF> DetailMemo::MissingBoxes(const QRect &area) const
{
    QList<QRectF> boxes;
    if (qAlpha(m_missingBoxColor) == 0)
        return boxes;
    // The blocks and lines the editor itself paints there, and no others.
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (bounds.top() > area.bottom())
            break;
        if (block.isVisible() && bounds.bottom() >= area.top()) {
            const QTextLayout *layout = block.layout();
            const QPointF origin = offset + layout->position();
            for (int k = 0; k < layout->lineCount(); ++k) {
                const QTextLine line = layout->lineAt(k);
                const QRectF lineRect = line.rect().translated(origin);
                // One wrapped paragraph can reach far beyond the area, so its lines are tested one
                // by one.
                if (lineRect.bottom() < area.top() || lineRect.top() > area.bottom())
                    continue;
                boxes += Tovi::missingGlyphBoxes(line, origin);
            }
        }
        // Skipped blocks must move the offset too, or later boxes would sit too high: from 4,
        // heights of 18 and 36 give tops of 4, 22 and 58.
        offset.ry() += bounds.height();
    }
    return boxes;
}

void DetailMemo::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (qAlpha(m_missingBoxColor) == 0)
        return;
    // Opened only after the base has finished its own painting, as a widget takes one painter at a
    // time. The event's rectangle is in viewport coordinates, as MissingBoxes expects.
    QPainter painter(viewport());
    Tovi::drawMissingGlyphBoxes(&painter, MissingBoxes(event->rect()), m_missingBoxColor);
}

} // namespace Glyphmere
