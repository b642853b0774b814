#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Tovi {

// Shows and hides an in-window panel, optionally with a cover (the
// disabler) that fills the panel's window underneath it and hides the panel
// when clicked, and a close button. Owns none of the widgets.
class TRectDialog : public QObject
{
    Q_OBJECT

public:
    TRectDialog(QWidget *base, QWidget *disabler, QAbstractButton *closeButton);
    ~TRectDialog() override;

    virtual void Show();
    virtual void Hide();

    QWidget *Base() const { return FBase; }
    QWidget *Disabler() const { return FDisabler; }
    QAbstractButton *CloseButton() const { return FCloseButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitDisabler();

    QPointer<QWidget> FBase;
    QPointer<QWidget> FDisabler;
    QPointer<QAbstractButton> FCloseButton;
    QPointer<QWidget> m_covered;
    bool m_disablerBound = false;
    bool m_disablerPressed = false;
};

} // namespace Tovi
