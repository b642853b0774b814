#pragma once

#include <QString>

class QWidget;

namespace Tovi {

// The most text any field of the program holds, in UTF-16 units. A field
// with this much shows it in about half a second (rows, detail window,
// filter); ten times as much froze the window for seconds and Qt's
// undo kept about 20 bytes for each character. Whatever would go past it
// is cut, and the field says so.
constexpr qsizetype MaxTextLength = (qsizetype(1) << 20) + (qsizetype(1) << 16);

// Edits that add or remove more than this do not go through Qt's own
// undo, which keeps about 20 bytes per character they touch: a field
// keeps the last such edit alone as one step, and forgets what was before
// it.
constexpr qsizetype BigEditLength = 20000;

// The caption of the notice, with "%1" for the number of characters kept.
extern const char TextCutCaption[];

// text cut to at most room units, never between the halves of a pair.
QString cutToRoom(const QString &text, qsizetype room);

// Hands what a big edit freed back to the system once the edit's
// repaints are done; the allocator would keep the pages of every text it
// replaced.
void returnFreedPagesSoon();

// Shows for a few seconds under the field, in its window, that what went
// into it was cut to MaxTextLength, and has it read out.
void showTextCut(QWidget *field);

} // namespace Tovi
