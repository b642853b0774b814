/*
 * A line edit that stays quick with very long texts by painting them itself. Up to LongTextLength
 * characters, painting and the mouse are left to QLineEdit; beyond that, paintEvent lays out just
 * a piece of the text around the caret, and the mouse handlers turn positions in that piece into
 * positions in the whole text. m_from, m_textLeft and m_layout carry this from the last paint to
 * the mouse handlers. QLineEdit still holds the text, the caret and the selection, and gets a font
 * without shaping while the text is long, so that its own layout costs less.
 */
#include "Tovi.LineEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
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
qsizetype CharStart(const QString &text, qsizetype at)
{
    // Accepts positions outside the text: a negative one becomes 0, one past the end becomes the
    // end.
    at = std::clamp<qsizetype>(at, 0, text.size());
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate()
        && text.at(at - 1).isHighSurrogate())
        --at;
    return at;
}

} // namespace

TLineEdit::TLineEdit(QWidget *parent)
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
        // Stays set once the text has been long, because undo or redo can bring the long text
        // back.
        m_wasLong = m_wasLong || isLong();
        // Nothing to do when the font already fits the length, and one queued call is enough for
        // several changes in a row.
        if (m_quick == isLong() || m_followPending)
            return;
        m_followPending = true;
        // Queued, so the font is not changed while QLineEdit is still busy with the change it
        // reports.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_followPending = false;
                followLength();
            },
            Qt::QueuedConnection);
    });
}

TLineEdit::~TLineEdit() = default;

bool TLineEdit::isLong() const { return text().size() > LongTextLength; }

bool TLineEdit::mayGrowLong(bool pasting) const
{
    // Undo and redo do not tell their result ahead, so having been long once counts as a yes; a
    // paste can be measured on the clipboard.
    if (isLong() || m_wasLong)
        return true;
    if (!pasting)
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && text().size() + clipboard->text().size() > LongTextLength;
}

void TLineEdit::setQuick(bool quick)
{
    if (quick == m_quick)
        return;
    QFont changed = font();
    if (quick) {
        // Nothing to gain, nothing to undo later.
        if (changed.styleStrategy() & QFont::PreferNoShaping)
            return;
        // Must be read before setFont() below, which sets this attribute itself and would make an
        // inherited font look like one set on purpose.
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
    changed.setStyleStrategy(
        QFont::StyleStrategy(changed.styleStrategy() & ~QFont::PreferNoShaping));
    setFont(changed);
}

QFont TLineEdit::shownFont() const
{
    // The font without shaping is meant for QLineEdit's layout of the whole text. The piece
    // painted here is short, so it is laid out with shaping again.
    QFont shown = font();
    if (m_quick)
        shown.setStyleStrategy(
            QFont::StyleStrategy(shown.styleStrategy() & ~QFont::PreferNoShaping));
    return shown;
}

void TLineEdit::layOut(const QString &text, qsizetype from)
{
    // The start may come in negative near the beginning of the text. Both ends are moved off the
    // middle of a surrogate pair, so the piece may be one unit longer or shorter than ShownLength.
    m_from = CharStart(text, from);
    const qsizetype end = CharStart(text, m_from + ShownLength);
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
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    m_layout->createLine();
    m_layout->endLayout();
}

void TLineEdit::paintEvent(QPaintEvent *event)
{
    const QString all = text();
    if (all.size() <= LongTextLength) {
        // Without a layout the mouse handlers fall back to QLineEdit, whose own painting is on
        // screen again.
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
    // m_first can lie past the end after the text was replaced by a shorter one. A caret far to
    // the right restarts half a piece before it, rather than laying out everything in between.
    if (m_first > all.size() || cursor - m_first > ShownLength / 2) {
        m_first = std::max<qsizetype>(0, cursor - ShownLength / 2);
        m_shift = 0;
    }
    // Starts from the smaller of the two, so a caret that moved left of the first shown character
    // is inside the piece as well.
    layOut(all, std::min(m_first, cursor) - kLeftContext);
    const QTextLine line = m_layout->lineAt(0);
    const int caretX = qRound(line.cursorToX(int(cursor - m_from)));
    const bool toEnd = m_from + m_layout->text().size() >= all.size();
    // Unless the piece reaches the end of the text, its width says nothing about where the text
    // ends; the largest int then keeps the last branch below from pulling the text right.
    const int used = toEnd ? qRound(line.naturalTextWidth()) + 2 : std::numeric_limits<int>::max();
    int left = qRound(line.cursorToX(int(m_first - m_from))) + m_shift;
    // With width 100 and left 0, a caret at 130 moves left to 31 and so stands on the last pixel,
    // 99. With left 50, a caret at 20 moves left to 20. With left 120 and a text ending at 180,
    // left goes back to 81 so no empty space stays on the right.
    if (caretX - left >= width)
        left = caretX - width + 1;
    else if (caretX - left < 0)
        left = caretX;
    else if (used - left < width)
        left = used - width + 1;
    left = std::max(0, left);
    const int firstShown = line.xToCursor(left, QTextLine::CursorOnCharacter);
    // The scroll is kept as a character and a pixel offset from it, because pixel positions count
    // from m_from, which can differ at the next paint.
    m_first = m_from + firstShown;
    m_shift = left - qRound(line.cursorToX(firstShown));

    const QFontMetrics metrics(shownFont());
    // Characters taken from other fonts can be taller than the edit's font, so the larger height
    // is centred.
    const int height = std::max(metrics.boundingRect(m_layout->text()).height(), metrics.height());
    const QPoint topLeft(area.x() + kHorizontalMargin - left,
                         area.y() + (area.height() - height + 1) / 2
                             - (qRound(line.ascent()) - metrics.ascent()));
    // Where the piece begins in widget coordinates, often left of the edit; positionAt() needs it
    // to read the pointer.
    m_textLeft = topLeft.x();

    const QPalette colors = palette();
    painter.setPen(colors.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // Cut to the piece and counted from its start: with m_from 936, a selection from 900 to
        // 950 becomes 0 to 14.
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

int TLineEdit::positionAt(int x) const
{
    // Needs the layout of the last paint, so callers check m_layout first.
    return int(m_from + m_layout->lineAt(0).xToCursor(x - m_textLeft));
}

void TLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (!isLong() || !m_layout || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int at = positionAt(qRound(event->position().x()));
    if (event->modifiers() & Qt::ShiftModifier) {
        // An existing selection keeps its anchor, so repeated shift-clicks move the same end.
        if (!hasSelectedText())
            m_anchor = cursorPosition();
        // The length is negative when the click lies before the anchor: from 25 to 10 it is -15,
        // and the caret ends up at 10.
        setSelection(m_anchor, at - m_anchor);
    } else {
        m_anchor = at;
        setCursorPosition(at);
    }
    event->accept();
}

void TLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!isLong() || !m_layout || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int at = positionAt(qRound(event->position().x()));
    // The anchor stays where the press put it, so dragging back across it turns the selection
    // round.
    setSelection(m_anchor, at - m_anchor);
    event->accept();
}

void TLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isLong() || !m_layout || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, as QLineEdit picks it.
    const QString &shown = m_layout->text();
    const int at = positionAt(qRound(event->position().x())) - int(m_from);
    // Looks back from one past the pointer, so a click on the first letter of a word finds that
    // word and not the one before.
    const int start = m_layout->previousCursorPosition(std::min(at + 1, int(shown.size())),
                                                       QTextLayout::SkipWords);
    int end = m_layout->nextCursorPosition(start, QTextLayout::SkipWords);
    // The next word start lies behind the spaces. In "foo bar" a click on the first "o" gives 0 to
    // 4, cut back to 3.
    while (end > at && end > start && shown.at(end - 1).isSpace())
        --end;
    m_anchor = int(m_from) + start;
    setSelection(m_anchor, end - start);
    event->accept();
}

void TLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool paste = event->matches(QKeySequence::Paste);
    // The font is switched before the base class acts, since that is where the long text would
    // first be laid out with shaping.
    if ((paste || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        && mayGrowLong(paste))
        setQuick(true);
    QLineEdit::keyPressEvent(event);
    followLength();
}

void TLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Not made quick ahead: the menu stays open after this returns and the
    // edit repaints meanwhile, so a short text must stay shaped; its paste,
    // undo and redo are followed once they are done.
    QLineEdit::contextMenuEvent(event);
    followLength();
}

void TLineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The same step ahead as for a paste, measured on the dropped text.
    if (data && text().size() + data->text().size() > LongTextLength)
        setQuick(true);
    QLineEdit::dropEvent(event);
    followLength();
}

} // namespace Tovi
