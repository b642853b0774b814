#pragma once

#include <QString>

class QPlainTextEdit;

namespace Glyphmere {

// Keeps a wrapping editor's layout linear in its text: a long run without
// a space makes word wrapping search the rest of the run for every line,
// so while the text holds one the editor wraps anywhere instead. A long
// paragraph keeps its layout's analysis between paints, and is told its
// direction when the editor would search the whole paragraph for it.
void guardWrapping(QPlainTextEdit *editor);

// Sets the guarded editor up for the text before it goes in, so that a long
// text is laid out once, not again when the guard or the scroll bar acts.
void prepareWrapping(QPlainTextEdit *editor, const QString &text);

// Whether the text at [from, to) holds a run longer than the editor lays
// out by words.
bool hasLongUnbrokenRun(const QString &text, qsizetype from, qsizetype to);

} // namespace Glyphmere
