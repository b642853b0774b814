#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace Glyphmere {

// The text a paste of pasted over [start, start + length) of text
// leaves, at most maxLength characters long: leading zeros go when the
// whole is hexadecimal and too long, so a code keeps its value. A null
// string when the paste does not fit.
QString charCodeAfterPaste(const QString &text, qsizetype start, qsizetype length,
                           const QString &pasted, qsizetype maxLength);

// The detail window's character-code edit: short, and a paste never cut
// into another code.
class CharCodeEdit : public QLineEdit
{
public:
    // Eight significant digits with room for leading zeros.
    static constexpr int kMaxLength = 16;

    explicit CharCodeEdit(QWidget *parent = nullptr);

    void pasteText(const QString &pasted);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void pasteFrom(QClipboard::Mode mode);
};

} // namespace Glyphmere
