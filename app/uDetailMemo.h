#pragma once

#include <QPlainTextEdit>

namespace Glyphmere {

// The detail window's editor; tells the window each time a style has been
// applied to it, after the style has done its part.
class TDetailMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

Q_SIGNALS:
    void OnApplyStyleLookup();

protected:
    bool event(QEvent *event) override;
};

} // namespace Glyphmere
