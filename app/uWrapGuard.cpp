#include "uWrapGuard.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

namespace Glyphmere {

namespace {

// Longer words are rare in any language; the search per line stays short.
constexpr qsizetype kMaxRun = 1000;

bool IsBreak(QChar iChar)
{
    return iChar.isSpace() || iChar == QChar::ParagraphSeparator || iChar == QChar::LineSeparator;
}

bool DocumentHasLongRun(const QTextDocument *iDocument, int iFrom, int iTo)
{
    for (QTextBlock block = iDocument->findBlock(iFrom); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (HasLongUnbrokenRun(text, 0, text.size()))
            return true;
        if (block.position() + block.length() > iTo)
            break;
    }
    return false;
}

void UpdateWrapMode(QPlainTextEdit *iEditor, int iFrom, int iTo)
{
    const QTextDocument *document = iEditor->document();
    const bool anywhere = iEditor->wordWrapMode() == QTextOption::WrapAnywhere;
    // A change can only add a long run where it happened; taking one away
    // needs the whole text looked at.
    const bool needed = anywhere ? DocumentHasLongRun(document, 0, document->characterCount())
                                 : DocumentHasLongRun(document, iFrom, iTo);
    if (needed != anywhere)
        iEditor->setWordWrapMode(needed ? QTextOption::WrapAnywhere
                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace

bool HasLongUnbrokenRun(const QString &iText, qsizetype iFrom, qsizetype iTo)
{
    qsizetype run = 0;
    for (qsizetype k = std::max<qsizetype>(0, iFrom), end = std::min(iTo, iText.size()); k < end; ++k) {
        run = IsBreak(iText.at(k)) ? 0 : run + 1;
        if (run > kMaxRun)
            return true;
    }
    return false;
}

void GuardWrapping(QPlainTextEdit *iEditor)
{
    if (!iEditor)
        return;
    QTextDocument *document = iEditor->document();
    // Connected ahead of the editor's own layout, which runs on the same
    // signal later: the new mode is in place before any line is laid out.
    QObject::connect(document, &QTextDocument::contentsChange, iEditor,
                     [iEditor](int iPosition, int, int iAdded) {
                         UpdateWrapMode(iEditor, iPosition, iPosition + iAdded);
                     });
}

} // namespace Glyphmere
