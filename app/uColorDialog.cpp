#include "uColorDialog.h"

#include "Tovi.ColorButton.h"
#include "Tovi.ColorPanel.h"
#include "Tovi.HexDigits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace Glyphmere {

namespace {

// Keeps the hexadecimal digits of whatever the edit is about to take.
class THexValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString before = input.left(pos);
        input = TColorDialog::HexDigits(input);
        pos = std::min<int>(TColorDialog::HexDigits(before).size(), input.size());
        return Acceptable;
    }
};

} // namespace

TColorDialog::TColorDialog(QWidget *iBase, QWidget *iDisabler, Tovi::TColorPanel *iColorPanel,
                           QLineEdit *iEdit, QAbstractButton *iCloseButton)
    : Tovi::TRectDialog(iBase, iDisabler, iCloseButton)
    , FEdit(iEdit)
    , FColorPanel(iColorPanel)
{
    if (FEdit) {
        FEdit->setValidator(new THexValidator(FEdit));
        connect(FEdit, &QLineEdit::textEdited, this, &TColorDialog::EditEdited);
    }
    if (FColorPanel)
        connect(FColorPanel, &Tovi::TColorPanel::ColorChanged, this, &TColorDialog::ColorPanelChange);
    // Tab stays inside the popup while it shows.
    for (QWidget *stop : FocusStops())
        stop->installEventFilter(this);
    UpdateEdit();
}

TColorDialog::~TColorDialog() = default;

QString TColorDialog::HexDigits(const QString &iText)
{
    QString digits;
    for (QChar c : iText) {
        if (digits.size() >= 8)
            break;
        if (Tovi::isHexDigit(c))
            digits += c;
    }
    return digits;
}

QString TColorDialog::ColorCode(quint32 iColor)
{
    return Tovi::colorHex(iColor);
}

void TColorDialog::UpdateEdit()
{
    if (FEdit && FColorPanel)
        FEdit->setText(ColorCode(FColorPanel->Color()));
}

void TColorDialog::EditEdited(const QString &iText)
{
    if (!FColorPanel)
        return;
    const QString digits = HexDigits(iText);
    // Fewer than eight digits leave the high ones 0; none keeps the colour.
    const quint32 color = digits.isEmpty() ? FColorPanel->Color() : digits.toUInt(nullptr, 16);
    FInValidation = true;
    FColorPanel->SetColor(color);
    FInValidation = false;
}

void TColorDialog::ColorPanelChange(quint32 iColor)
{
    // While the user types, the edit keeps what was typed.
    if (!FInValidation)
        UpdateEdit();
    Q_EMIT OnPick(this, iColor);
}

void TColorDialog::Show(Tovi::TColorButton *iButton)
{
    FButton = iButton;
    if (iButton && Base()) {
        int x = 0;
        for (const QWidget *w = iButton; w && !w->isWindow(); w = w->parentWidget())
            x += w->x();
        Base()->move(x, Base()->y());
        if (FColorPanel)
            FColorPanel->SetColor(iButton->Color());
    }
    Tovi::TRectDialog::Show();
    if (FColorPanel && Base() && Base()->isVisible())
        FColorPanel->setFocus(Qt::PopupFocusReason);
}

void TColorDialog::Hide()
{
    const QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && Base() && Base()->isAncestorOf(focus);
    Tovi::TRectDialog::Hide();
    if (hadFocus && FButton)
        FButton->setFocus(Qt::PopupFocusReason);
}

QList<QWidget *> TColorDialog::FocusStops() const
{
    QList<QWidget *> stops;
    for (QWidget *w : {static_cast<QWidget *>(FColorPanel.data()), static_cast<QWidget *>(FEdit.data()),
                       static_cast<QWidget *>(CloseButton())}) {
        if (w)
            stops << w;
    }
    return stops;
}

bool TColorDialog::eventFilter(QObject *iWatched, QEvent *iEvent)
{
    if (iEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(iEvent);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const QList<QWidget *> stops = FocusStops();
            const qsizetype at = stops.indexOf(static_cast<QWidget *>(iWatched));
            if (at >= 0 && !stops.isEmpty()) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                const qsizetype step = back ? stops.size() - 1 : 1;
                stops.at((at + step) % stops.size())->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return Tovi::TRectDialog::eventFilter(iWatched, iEvent);
}

} // namespace Glyphmere
