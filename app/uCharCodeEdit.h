#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace Glyphmere {

// The text a paste of iPasted over [iStart, iStart + iLength) of iText
// leaves, at most iMaxLength characters long: leading zeros go when the
// whole is hexadecimal and too long, so a code keeps its value. A null
// string when the paste does not fit.
QString CharCodeAfterPaste(const QString &iText, qsizetype iStart, qsizetype iLength,
                           const QString &iPasted, qsizetype iMaxLength);

// The detail window's character-code edit: short, and a paste never cut
// into another code.
class TCharCodeEdit : public QLineEdit
{
public:
    // Eight significant digits with room for leading zeros.
    static constexpr int kMaxLength = 16;

    explicit TCharCodeEdit(QWidget *iParent = nullptr);

    void PasteText(const QString &iPasted);

protected:
    void keyPressEvent(QKeyEvent *iEvent) override;
    void mouseReleaseEvent(QMouseEvent *iEvent) override;
    void contextMenuEvent(QContextMenuEvent *iEvent) override;

private:
    void PasteFrom(QClipboard::Mode iMode);
};

} // namespace Glyphmere
