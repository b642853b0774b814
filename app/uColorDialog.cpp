/*
 * Keeps a colour panel and a hexadecimal edit in step inside a popup. Typing passes through
 * HexValidator to editEdited, which sets the panel; the panel's colorChanged leads to
 * colorPanelChange, which rewrites the edit unless the typing caused it, and then emits OnPick.
 * Show takes the colour from its button and Hide can return the focus there. The panel, edit and
 * button are held by QPointer, so the methods check them for null before use.
 */
#include "uColorDialog.h"

#include "ColorButton.h"
#include "ColorPanel.h"
#include "HexDigits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace Glyphmere {

namespace {

// Keeps the hexadecimal digits of whatever the edit is about to take.
class HexValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        // The caret moves back by the characters dropped before it: "#12" with the caret at 3
        // becomes "12" with it at 2.
        const QString before = input.left(pos);
        input = TColorDialog::HexDigits(input);
        pos = std::min<int>(TColorDialog::HexDigits(before).size(), input.size());
        return Acceptable;
    }
};

} // namespace

TColorDialog::TColorDialog(QWidget *base, QWidget *disabler, Tovi::TColorPanel *colorPanel,
                           QLineEdit *edit, QAbstractButton *closeButton)
    : Tovi::TRectDialog(base, disabler, closeButton)
    , FEdit(edit)
    , FColorPanel(colorPanel)
{
    if (FEdit) {
        FEdit->setValidator(new HexValidator(FEdit));
        // textEdited, not textChanged: UpdateEdit's setText must not come back as typing.
        connect(FEdit, &QLineEdit::textEdited, this, &TColorDialog::editEdited);
    }
    if (FColorPanel)
        connect(FColorPanel, &Tovi::TColorPanel::colorChanged, this,
                &TColorDialog::colorPanelChange);
    // Tab stays inside the popup while it shows.
    for (QWidget *stop : focusStops())
        stop->installEventFilter(this);
    UpdateEdit();
}

TColorDialog::~TColorDialog() = default;

QString TColorDialog::HexDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (digits.size() >= 8)
            break;
        if (Tovi::isHexDigit(c))
            digits += c;
    }
    return digits;
}

QString TColorDialog::colorCode(QRgb color) { return Tovi::colorHex(color); }

QRgb TColorDialog::colorFromDigits(const QString &digits, QRgb current)
{
    if (digits.isEmpty())
        return current;
    const QRgb value = digits.toUInt(nullptr, 16);
    // "#00ff00" pasted from anywhere else means green, not nothing at all.
    if (digits.size() == 6)
        return 0xFF000000u | value;
    if (digits.size() == 3) {
        const auto doubled = [value](int shift) { return ((value >> shift) & 0xFu) * 0x11u; };
        // F80 gives FF, 88 and 00; qRgb sets the alpha to FF.
        return qRgb(int(doubled(8)), int(doubled(4)), int(doubled(0)));
    }
    return value;
}

void TColorDialog::UpdateEdit()
{
    if (FEdit && FColorPanel)
        FEdit->setText(colorCode(FColorPanel->Color()));
}

void TColorDialog::editEdited(const QString &text)
{
    if (!FColorPanel)
        return;
    const QRgb color = colorFromDigits(HexDigits(text), FColorPanel->Color());
    // Covers a colorChanged emitted during SetColor; without it the typed digits 0F0 would turn
    // into FF00FF00 under the user's caret.
    m_inValidation = true;
    FColorPanel->SetColor(color);
    m_inValidation = false;
}

void TColorDialog::colorPanelChange(QRgb color)
{
    // While the user types, the edit keeps what was typed.
    if (!m_inValidation)
        UpdateEdit();
    Q_EMIT OnPick(this, color);
}

void TColorDialog::Show(Tovi::TColorButton *button)
{
    // Set before SetColor below, whose change can reach OnPick handlers that read Sender().
    FButton = button;
    if (button && Base()) {
        int x = 0;
        // Adds up the offsets to the window: a button at 10 in a pane at 200 gives 210. Only x
        // changes; y stays.
        for (const QWidget *w = button; w && !w->isWindow(); w = w->parentWidget())
            x += w->x();
        Base()->move(x, Base()->y());
        if (FColorPanel)
            FColorPanel->SetColor(button->Color());
    }
    Tovi::TRectDialog::Show();
    if (FColorPanel && Base() && Base()->isVisible())
        FColorPanel->setFocus(Qt::PopupFocusReason);
}

void TColorDialog::Hide()
{
    // Read before hiding, which takes the focus out of the popup.
    const QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && Base() && Base()->isAncestorOf(focus);
    Tovi::TRectDialog::Hide();
    if (hadFocus && FButton)
        FButton->setFocus(Qt::PopupFocusReason);
}

QList<QWidget *> TColorDialog::focusStops() const
{
    QList<QWidget *> stops;
    // The order here is the Tab order; missing widgets are skipped.
    for (QWidget *w :
         {static_cast<QWidget *>(FColorPanel.data()), static_cast<QWidget *>(FEdit.data()),
          static_cast<QWidget *>(CloseButton())}) {
        if (w)
            stops << w;
    }
    return stops;
}

bool TColorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const QList<QWidget *> stops = focusStops();
            const qsizetype at = stops.indexOf(static_cast<QWidget *>(watched));
            if (at >= 0 && !stops.isEmpty()) {
                const bool back = key->key() == Qt::Key_Backtab
                    || (key->modifiers() & Qt::ShiftModifier);
                // Going back adds size - 1, so the index never turns negative: of three stops, 0
                // goes to (0 + 2) % 3 = 2.
                const qsizetype step = back ? stops.size() - 1 : 1;
                stops.at((at + step) % stops.size())->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return Tovi::TRectDialog::eventFilter(watched, event);
}

} // namespace Glyphmere
