#include "WrapGuard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace Glyphmere {

namespace {

// Longer words are rare in any language; the search per line stays short.
constexpr qsizetype kMaxRun = 1000;
// Far more than a wrapped editor shows at once at any usable size.
constexpr int kLongBlock = 20000;

bool IsBreak(QChar ch)
{
    return ch.isSpace() || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator;
}

bool documentHasLongRun(const QTextDocument *document, int from, int to)
{
    for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (hasLongUnbrokenRun(text, 0, text.size()))
            return true;
        if (block.position() + block.length() > to)
            break;
    }
    return false;
}

bool documentHasLongBlock(const QTextDocument *document, int from, int to)
{
    for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() > kLongBlock)
            return true;
        if (block.position() + block.length() > to)
            break;
    }
    return false;
}

// A paragraph too long to fit needs the scroll bar anyway; with it there
// from the start, its appearing does not narrow the editor and make the
// paragraph laid out a second time.
void updateScrollBar(QPlainTextEdit *editor, int from, int to)
{
    const QTextDocument *document = editor->document();
    const bool always = editor->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool needed = always ? documentHasLongBlock(document, 0, document->characterCount())
                               : documentHasLongBlock(document, from, to);
    if (needed != always)
        editor->setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

bool IsRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

bool hasRightToLeft(QStringView text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        char32_t c = text[k].unicode();
        if (QChar::isHighSurrogate(c) && k + 1 < text.size() && text[k + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++k].unicode());
        if (IsRightToLeft(c))
            return true;
    }
    return false;
}

bool documentHasRightToLeft(const QTextDocument *document, int from, int to)
{
    for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
        if (hasRightToLeft(block.text()))
            return true;
        if (block.position() + block.length() > to)
            break;
    }
    return false;
}

constexpr auto kFixedDirection = "wrapGuardFixedDirection";

bool directionFixed(const QPlainTextEdit *editor)
{
    return editor->property(kFixedDirection).toBool();
}

void fixDirection(QPlainTextEdit *editor, bool fixed)
{
    QTextDocument *document = editor->document();
    QTextOption option = document->defaultTextOption();
    // A direction someone else chose stays.
    if (option.textDirection()
        != (directionFixed(editor) ? Qt::LeftToRight : Qt::LayoutDirectionAuto))
        return;
    if (fixed == directionFixed(editor))
        return;
    editor->setProperty(kFixedDirection, fixed);
    option.setTextDirection(fixed ? Qt::LeftToRight : Qt::LayoutDirectionAuto);
    document->setDefaultTextOption(option);
}

bool inputLeftToRight()
{
    const QInputMethod *input = QGuiApplication::inputMethod();
    return !input || input->inputDirection() != Qt::RightToLeft;
}

// Left to itself, the editor looks for a paragraph's first strong character
// at every caret query, through the whole paragraph when it has none
// (digits, signs). A long paragraph is told the direction that search would
// find, left to right, when nothing in the text goes right to left; an empty
// paragraph would follow the keyboard, so only while that writes left to
// right too.
void UpdateDirection(QPlainTextEdit *editor, int from, int to)
{
    const QTextDocument *document = editor->document();
    const int all = document->characterCount();
    bool wanted = inputLeftToRight() && documentHasLongBlock(document, 0, all);
    if (wanted)
        wanted = directionFixed(editor) ? !documentHasRightToLeft(document, from, to)
                                        : !documentHasRightToLeft(document, 0, all);
    fixDirection(editor, wanted);
}

// Laid out, a paragraph's shaping and character analysis are dropped, and
// each caret query after it (several per paint) redoes them for the whole
// paragraph. A long one keeps them; the caret queries rebuilt them anyway,
// so it holds no more memory. An edit still drops them.
void keepLongLayouts(QTextDocument *document, int from, int to)
{
    for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() > kLongBlock)
            block.layout()->setCacheEnabled(true);
        if (block.position() + block.length() > to)
            break;
    }
}

void updateWrapMode(QPlainTextEdit *editor, int from, int to)
{
    const QTextDocument *document = editor->document();
    const bool anywhere = editor->wordWrapMode() == QTextOption::WrapAnywhere;
    // A change can only add a long run where it happened; taking one away
    // needs the whole text looked at.
    const bool needed = anywhere ? documentHasLongRun(document, 0, document->characterCount())
                                 : documentHasLongRun(document, from, to);
    if (needed != anywhere)
        editor->setWordWrapMode(needed ? QTextOption::WrapAnywhere
                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace

bool hasLongUnbrokenRun(const QString &text, qsizetype from, qsizetype to)
{
    qsizetype run = 0;
    for (qsizetype k = std::max<qsizetype>(0, from), end = std::min(to, text.size()); k < end;
         ++k) {
        run = IsBreak(text.at(k)) ? 0 : run + 1;
        if (run > kMaxRun)
            return true;
    }
    return false;
}

void prepareWrapping(QPlainTextEdit *editor, const QString &text)
{
    if (!editor)
        return;
    // Changing either later makes the editor lay out what it holds again.
    if (hasLongUnbrokenRun(text, 0, text.size())
        && editor->wordWrapMode() != QTextOption::WrapAnywhere)
        editor->setWordWrapMode(QTextOption::WrapAnywhere);
    qsizetype paragraph = 0;
    for (const QChar c : text) {
        const bool ends = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
        paragraph = ends ? 0 : paragraph + 1;
        if (paragraph > kLongBlock) {
            editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            if (inputLeftToRight() && !hasRightToLeft(text))
                fixDirection(editor, true);
            break;
        }
    }
}

void guardWrapping(QPlainTextEdit *editor)
{
    if (!editor)
        return;
    QTextDocument *document = editor->document();
    // Connected ahead of the editor's own layout, which runs on the same
    // signal later: the new mode is in place before any line is laid out.
    QObject::connect(document, &QTextDocument::contentsChange, editor,
                     [editor](int position, int, int added) {
                         // Replacing the text empties the editor first; the
                         // settings wait for the text, or they flip there
                         // and back and the new text is laid out again.
                         if (editor->document()->isEmpty())
                             return;
                         updateWrapMode(editor, position, position + added);
                         updateScrollBar(editor, position, position + added);
                         keepLongLayouts(editor->document(), position, position + added);
                         UpdateDirection(editor, position, position + added);
                     });
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        QObject::connect(input, &QInputMethod::inputDirectionChanged, editor, [editor] {
            UpdateDirection(editor, 0, editor->document()->characterCount());
        });
    }
}

} // namespace Glyphmere
