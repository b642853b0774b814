/*
 * Extends QLineEdit for very long texts and very large edits. Past LongTextLength, painting lays
 * out one part of the text near the caret and records where it was drawn, and the mouse handlers
 * map clicks through that record. Edits that may make the text long switch to an unshaped font
 * beforehand, and followLength settles the font afterwards. Replacements over BigEditLength bypass
 * Qt's editing: replaceBig keeps a single undo record in m_big and apply sets the whole text,
 * which empties Qt's history. Undo and redo therefore try Qt's history first and the record
 * second.
 */
#include "LineEdit.h"

#include "TextCap.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace Tovi {

namespace {

// QLineEdit's own space between the text area and the text.
constexpr int kHorizontalMargin = 2;
// Characters laid out left of the first one shown, for a caret moving left.
constexpr qsizetype kLeftContext = 64;

// Never between the halves of a surrogate pair.
qsizetype charStart(const QString &text, qsizetype at)
{
    // Positions outside the text are clamped first, so callers may pass negative ones. With one
    // surrogate pair after "a", position 2 falls between the halves and becomes 1.
    at = std::clamp<qsizetype>(at, 0, text.size());
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate()
        && text.at(at - 1).isHighSurrogate())
        --at;
    return at;
}

} // namespace

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit repaints where its own layout puts the caret; with a long
    // text that is not where this edit shows it.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (isLong())
            update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (isLong())
            update();
    });
    // Changes by code or input method: the font follows afterwards.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Set by code (Qt's history empty), or a new edit after the big
        // one was undone: the big edit no longer fits the text.
        if (m_big && !m_applying
            && (m_bigUndone || (!QLineEdit::isUndoAvailable() && !QLineEdit::isRedoAvailable())))
            m_big.reset();
        // Stays set once the text has been long, because Qt's history may then still hold the long
        // text; mayGrowLong relies on it.
        m_wasLong = m_wasLong || isLong();
        if (m_quick == isLong() || m_followPending)
            return;
        // Several changes before the event loop runs share one queued call. It reads the length
        // when it runs, so the last state decides.
        m_followPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_followPending = false;
                followLength();
            },
            Qt::QueuedConnection);
    });
}

LineEdit::~LineEdit() = default;

bool LineEdit::isLong() const { return text().size() > LongTextLength; }

bool LineEdit::mayGrowLong(bool pasting) const
{
    // Whether an undo or redo will bring a long text back is not known beforehand, so having been
    // long once is enough.
    if (isLong() || m_wasLong)
        return true;
    if (!pasting)
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && text().size() + clipboard->text().size() > LongTextLength;
}

void LineEdit::setQuick(bool quick)
{
    if (quick == m_quick)
        return;
    QFont changed = font();
    // A font that already avoids shaping leaves m_quick false, so the way back never strips a flag
    // the edit's font had by itself.
    if (quick) {
        // Nothing to gain, nothing to undo later.
        if (changed.styleStrategy() & QFont::PreferNoShaping)
            return;
        m_ownFont = testAttribute(Qt::WA_SetFont);
        changed.setStyleStrategy(
            QFont::StyleStrategy(changed.styleStrategy() | QFont::PreferNoShaping));
        m_quick = true;
        setFont(changed);
        return;
    }
    m_quick = false;
    if (!m_ownFont) {
        // Inherited again, so it follows the window's font as before.
        setFont(QFont());
        return;
    }
    // Starts from the current font and clears one flag, so a size or family set while the text was
    // long is kept.
    changed.setStyleStrategy(
        QFont::StyleStrategy(changed.styleStrategy() & ~QFont::PreferNoShaping));
    setFont(changed);
}

// The flag is removed only if setQuick added it; a font that was unshaped from the start is drawn
// unshaped.
QFont LineEdit::shownFont() const
{
    QFont shown = font();
    if (m_quick)
        shown.setStyleStrategy(
            QFont::StyleStrategy(shown.styleStrategy() & ~QFont::PreferNoShaping));
    return shown;
}

void LineEdit::layOut(const QString &text, qsizetype from)
{
    // Sets m_from, which turns layout offsets into text positions: position = m_from + offset.
    // From 10000 in a text of 30000, the part runs to 14096. Both ends avoid splitting a surrogate
    // pair, so the part may differ from ShownLength by a character.
    m_from = charStart(text, from);
    const qsizetype end = charStart(text, m_from + ShownLength);
    QString shown = text.mid(m_from, end - m_from);
    // As QLineEdit shows them: no boxes for breaks and control characters.
    for (QChar &c : shown) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    m_layout = std::make_unique<QTextLayout>(shown, shownFont());
    QTextOption option = m_layout->textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout->setTextOption(option);
    // The layout outlives this call: painting draws it and the mouse handlers query it later.
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    // The line is given no width, so the whole part stays on one line and is scrolled rather than
    // wrapped.
    m_layout->createLine();
    m_layout->endLayout();
}

void LineEdit::paintEvent(QPaintEvent *event)
{
    const QString all = text();
    // Dropping the layout also sends the mouse handlers back to QLineEdit until a long text is
    // painted again.
    if (all.size() <= LongTextLength) {
        m_layout.reset();
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins());
    painter.setClipRect(area);
    const int width = area.width() - 2 * kHorizontalMargin;

    // Scrolled as QLineEdit scrolls: the caret kept inside, by as little as
    // needed; a caret far to the right of what was shown goes to the edge.
    const qsizetype cursor = cursorPosition();
    // Also catches a text that became shorter than the old scroll position. With m_first 0 and the
    // caret at 30000, m_first becomes 27952, which keeps the caret well inside the 4096 characters
    // laid out below.
    if (m_first > all.size() || cursor - m_first > ShownLength / 2) {
        m_first = std::max<qsizetype>(0, cursor - ShownLength / 2);
        m_shift = 0;
    }
    layOut(all, std::min(m_first, cursor) - kLeftContext);
    const QTextLine line = m_layout->lineAt(0);
    const int caretX = qRound(line.cursorToX(int(cursor - m_from)));
    // While more text follows the part, its true end is unknown; the huge value keeps the last
    // scrolling case below from applying.
    const bool toEnd = m_from + m_layout->text().size() >= all.size();
    const int used = toEnd ? qRound(line.naturalTextWidth()) + 2 : std::numeric_limits<int>::max();
    int left = qRound(line.cursorToX(int(m_first - m_from))) + m_shift;
    // With a width of 200, a caret at 250 and left 0, left becomes 51 and the caret lands on 199,
    // the last pixel. The third case pulls the text back when its end leaves a gap at the right:
    // used 300 and left 150 give left 101. A text narrower than the edit would give a negative
    // left, which is then raised to 0.
    if (caretX - left >= width)
        left = caretX - width + 1;
    else if (caretX - left < 0)
        left = caretX;
    else if (used - left < width)
        left = used - width + 1;
    left = std::max(0, left);
    // The scroll is stored as a character and a pixel remainder, since pixel offsets lose their
    // meaning when the next paint starts its layout elsewhere. With characters 10 wide and left
    // 51, the sixth is first and m_shift is 1.
    const int firstShown = line.xToCursor(left, QTextLine::CursorOnCharacter);
    m_first = m_from + firstShown;
    m_shift = left - qRound(line.cursorToX(firstShown));

    const QFontMetrics metrics(shownFont());
    const int height = std::max(metrics.boundingRect(m_layout->text()).height(), metrics.height());
    // The ascent difference keeps the baseline where the edit's font puts it: if a fallback font
    // raises the line's ascent from 11 to 14, the line starts 3 higher.
    const QPoint topLeft(area.x() + kHorizontalMargin - left,
                         area.y() + (area.height() - height + 1) / 2
                             - (qRound(line.ascent()) - metrics.ascent()));
    m_textLeft = topLeft.x();

    const QPalette colors = palette();
    painter.setPen(colors.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // Clips the selection to the part laid out and makes it relative to it. A selection wholly
        // outside gives to <= from and adds no range.
        const qsizetype from = std::max<qsizetype>(selectionStart(), m_from) - m_from;
        const qsizetype to = std::min<qsizetype>(selectionEnd(), m_from + m_layout->text().size())
            - m_from;
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = int(from);
            range.length = int(to - from);
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            selections << range;
        }
    }
    m_layout->draw(&painter, topLeft, selections, area);
    // Drawn steadily: QLineEdit's blink repaints where its own caret would be.
    if (hasFocus() && !isReadOnly())
        m_layout->drawCursor(&painter, topLeft, int(cursor - m_from),
                             style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

// Undoes the offset used for drawing, so x is in widget coordinates and m_layout must exist; the
// callers check that first.
int LineEdit::positionAt(int x) const
{
    return int(m_from + m_layout->lineAt(0).xToCursor(x - m_textLeft));
}

void LineEdit::mousePressEvent(QMouseEvent *event)
{
    if (!isLong() || !m_layout || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int at = positionAt(qRound(event->position().x()));
    // Shift extends from the caret if nothing is selected, otherwise from the anchor already kept.
    // The length may be negative: anchor 100 and a click at 40 give -60, selecting 40 to 100 with
    // the caret at 40.
    if (event->modifiers() & Qt::ShiftModifier) {
        if (!hasSelectedText())
            m_anchor = cursorPosition();
        setSelection(m_anchor, at - m_anchor);
    } else {
        m_anchor = at;
        setCursorPosition(at);
    }
    event->accept();
}

void LineEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!isLong() || !m_layout || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int at = positionAt(qRound(event->position().x()));
    setSelection(m_anchor, at - m_anchor);
    event->accept();
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isLong() || !m_layout || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, as QLineEdit picks it.
    const QString &shown = m_layout->text();
    const int at = positionAt(qRound(event->position().x())) - int(m_from);
    // Searching back from at + 1 makes a click right before a word pick that word, not the one
    // before it. In "one two" a click at 1 gives start 0 and end 4, and trimming the space brings
    // end to 3.
    const int start = m_layout->previousCursorPosition(std::min(at + 1, int(shown.size())),
                                                       QTextLayout::SkipWords);
    int end = m_layout->nextCursorPosition(start, QTextLayout::SkipWords);
    while (end > at && end > start && shown.at(end - 1).isSpace())
        --end;
    m_anchor = int(m_from) + start;
    setSelection(m_anchor, end - start);
    event->accept();
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        const auto done = [this, event] {
            event->accept();
            followLength();
        };
        // QLineEdit's own key handling would call its own undo, redo and paste, which are not
        // virtual and know nothing of m_big, so these keys are taken here first.
        if (event->matches(QKeySequence::Undo)) {
            undo();
            return done();
        }
        if (event->matches(QKeySequence::Redo)) {
            redo();
            return done();
        }
        if (event->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return done();
        }
        // Passing 0 asks about the selection alone; smaller selections stay with QLineEdit and its
        // history.
        const bool bigSelection = hasSelectedText() && isBig(0);
        if (bigSelection && event->matches(QKeySequence::Cut)) {
            cutSelection();
            return done();
        }
        if (bigSelection
            && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                || event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace)
                || event->matches(QKeySequence::DeleteStartOfWord)
                || event->matches(QKeySequence::DeleteEndOfWord))) {
            removeSelection();
            return done();
        }
        // Typed over a big selection, as QLineEdit inserts typed text.
        const QString typed = event->text();
        if (bigSelection && !typed.isEmpty() && typed.at(0).isPrint()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            replaceBig(selectionStart(), selectedText().size(), typed);
            return done();
        }
        // QLineEdit drops what does not fit without a word.
        if (!typed.isEmpty() && typed.at(0).isPrint() && room(selectedText().size()) < typed.size()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            QLineEdit::keyPressEvent(event);
            showTextCut(this);
            return done();
        }
    }
    if ((event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        && mayGrowLong(false))
        setQuick(true);
    QLineEdit::keyPressEvent(event);
    followLength();
}

// With maxLength 100 and a text of 95, replacing 10 characters leaves room for 15.
qsizetype LineEdit::room(qsizetype replaced) const
{
    return qsizetype(maxLength()) - (text().size() - replaced);
}

bool LineEdit::isBig(qsizetype inserted) const
{
    return inserted > BigEditLength || (hasSelectedText() && selectedText().size() > BigEditLength);
}

// Big clips, or any clip over a big selection, become the single undo record; others go through
// QLineEdit and stay in its history. The font is made quick before the insertion so that the long
// layout is never made shaped.
void LineEdit::paste(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || isReadOnly())
        return;
    const QString clip = clipboard->text(mode);
    if (isBig(clip.size())) {
        const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
        replaceBig(from, hasSelectedText() ? selectedText().size() : 0, clip);
        return;
    }
    // Worked out before pasting, because the paste changes both the text and the selection it
    // depends on.
    const bool cut = clip.size() > room(selectedText().size());
    if (text().size() - selectedText().size() + clip.size() > LongTextLength || isLong())
        setQuick(true);
    // QLineEdit::paste reads only the clipboard, so the text of the mouse selection is inserted
    // directly.
    if (mode == QClipboard::Clipboard)
        QLineEdit::paste();
    else
        insert(clip);
    if (cut)
        showTextCut(this);
    followLength();
}

void LineEdit::cutSelection()
{
    if (!hasSelectedText())
        return;
    // Copied first, since removing the text also removes the selection.
    copy();
    removeSelection();
}

void LineEdit::removeSelection()
{
    if (hasSelectedText())
        replaceBig(selectionStart(), selectedText().size(), QString());
}

void LineEdit::replaceBig(qsizetype from, qsizetype length, const QString &inserted)
{
    const QString all = text();
    from = std::clamp<qsizetype>(from, 0, all.size());
    // Needs from already clamped, so that the range cannot run past the end.
    length = std::clamp<qsizetype>(length, 0, all.size() - from);
    // Room is taken from the old text, before apply changes it. Replacing "cde" in "abcdef" by
    // "XY" records {2, "cde", "XY"}, gives "abXYf" and puts the cursor at 4.
    BigEdit edit {from, all.mid(from, length), cutToRoom(inserted, room(length))};
    const bool cut = edit.Inserted.size() < inserted.size();
    QString changed = all;
    changed.replace(from, length, edit.Inserted);
    const qsizetype cursor = from + edit.Inserted.size();
    m_big = std::move(edit);
    m_bigUndone = false;
    apply(changed, cursor, 0);
    if (cut)
        showTextCut(this);
}

void LineEdit::apply(const QString &changed, qsizetype cursor, qsizetype selected)
{
    if (changed.size() > LongTextLength)
        setQuick(true);
    // setText emits textChanged with Qt's history empty, which the handler in the constructor
    // would otherwise take for a change by code and drop m_big.
    m_applying = true;
    setText(changed);
    if (selected > 0)
        setSelection(int(cursor - selected), int(selected));
    else
        setCursorPosition(int(cursor));
    m_applying = false;
    // setText does not emit textEdited, yet this is the user's edit. m_applying is already off, so
    // a slot that sets another text here makes m_big be dropped as for any change by code.
    Q_EMIT textEdited(changed);
    followLength();
    returnFreedPagesSoon();
}

void LineEdit::undo()
{
    if (isReadOnly())
        return;
    // What Qt's history holds was done after the last setText, so it is newer than the big edit
    // and has to be undone first.
    if (QLineEdit::isUndoAvailable()) {
        if (mayGrowLong(false))
            setQuick(true);
        QLineEdit::undo();
        followLength();
        return;
    }
    if (!m_big || m_bigUndone)
        return;
    const QString all = text();
    const BigEdit &edit = *m_big;
    // The record is usable only while the inserted text still stands at its position; if not, it
    // is dropped and the text stays as it is.
    if (edit.Position + edit.Inserted.size() > all.size()
        || QStringView(all).mid(edit.Position, edit.Inserted.size()) != edit.Inserted) {
        m_big.reset();
        return;
    }
    QString changed = all;
    changed.replace(edit.Position, edit.Inserted.size(), edit.Removed);
    m_bigUndone = true;
    // Selected, as Qt's undo selects what it brings back.
    apply(changed, edit.Position + edit.Removed.size(), edit.Removed.size());
}

void LineEdit::redo()
{
    if (isReadOnly())
        return;
    // Qt's entries come first here too; the big edit is repeated only if it was undone, after
    // checking that the removed text is back in place.
    if (QLineEdit::isRedoAvailable()) {
        if (mayGrowLong(false))
            setQuick(true);
        QLineEdit::redo();
        followLength();
        return;
    }
    if (!m_big || !m_bigUndone)
        return;
    const QString all = text();
    const BigEdit &edit = *m_big;
    if (edit.Position + edit.Removed.size() > all.size()
        || QStringView(all).mid(edit.Position, edit.Removed.size()) != edit.Removed) {
        m_big.reset();
        return;
    }
    QString changed = all;
    changed.replace(edit.Position, edit.Removed.size(), edit.Inserted);
    m_bigUndone = false;
    apply(changed, edit.Position + edit.Inserted.size(), 0);
}

// Hides QLineEdit's function, which is not virtual: a call through a QLineEdit pointer sees Qt's
// history alone.
bool LineEdit::isUndoAvailable() const
{
    return QLineEdit::isUndoAvailable() || (!isReadOnly() && m_big && !m_bigUndone);
}

bool LineEdit::isRedoAvailable() const
{
    return QLineEdit::isRedoAvailable() || (!isReadOnly() && m_big && m_bigUndone);
}

void LineEdit::takeOverMenu(QMenu *menu)
{
    // QLineEdit connects its menu by slot names; what it connected to Qt's
    // own slots comes here, as the keys do.
    for (QAction *action : menu->actions()) {
        // disconnect returns true only if that connection existed, so it both identifies the
        // action, whatever its caption, and detaches it. Enabling is set again because Qt judged
        // by its own history, which is empty right after a big edit.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(undo()))) {
            connect(action, &QAction::triggered, this, &LineEdit::undo);
            action->setEnabled(isUndoAvailable());
        } else if (disconnect(action, SIGNAL(triggered()), this, SLOT(redo()))) {
            connect(action, &QAction::triggered, this, &LineEdit::redo);
            action->setEnabled(isRedoAvailable());
        } else if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        } else if (isBig(0) && disconnect(action, SIGNAL(triggered()), this, SLOT(cut()))) {
            connect(action, &QAction::triggered, this, &LineEdit::cutSelection);
        } else if (isBig(0) && action->text() == QLineEdit::tr("Delete")) {
            // Qt's caption in Qt's context: Qt 6.4 gives the action no name.
            action->disconnect();
            connect(action, &QAction::triggered, this, &LineEdit::removeSelection);
        }
    }
}

void LineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Not made quick ahead: the menu stays open after this returns and the
    // edit repaints meanwhile, so a short text must stay shaped; its paste,
    // undo and redo are followed once they are done.
    if (QMenu *menu = createStandardContextMenu()) {
        takeOverMenu(menu);
        // popup returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
    followLength();
}

void LineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    const QString dropped = mime ? mime->text() : QString();
    // Text dragged within this edit is left to QLineEdit, which treats it as a move. The selection
    // is cleared so that the drop inserts at its point and replaces nothing.
    if (!isReadOnly() && event->source() != this && dropped.size() > BigEditLength) {
        deselect();
        replaceBig(cursorPositionAt(event->position().toPoint()), 0, dropped);
        event->acceptProposedAction();
        return;
    }
    // A drop replaces no selection, hence the room for 0 replaced characters.
    const bool cut = event->source() != this && dropped.size() > room(0);
    if (text().size() + dropped.size() > LongTextLength)
        setQuick(true);
    QLineEdit::dropEvent(event);
    if (cut)
        showTextCut(this);
    followLength();
}

void LineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard
        && clipboard->supportsSelection()) {
        // As QLineEdit pastes the selection: at the caret, in place of nothing.
        deselect();
        paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Measured before the commit changes the text. The font needs no call here, as the textChanged
    // handler queues it.
    const bool cut = !isReadOnly()
        && event->commitString().size() > room(hasSelectedText() ? selectedText().size() : 0);
    QLineEdit::inputMethodEvent(event);
    if (cut)
        showTextCut(this);
}

} // namespace Tovi
