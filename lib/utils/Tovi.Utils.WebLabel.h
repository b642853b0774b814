#pragma once

#include <QLabel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRgb>
#include <QString>

namespace Tovi {

// Turns a label into a link: hand cursor, hover and pressed colours with an
// underline, a frame round the text while it has the keyboard focus, and
// the address opened when a press (any button) ends over the text, or by
// Enter or Space. The label stays its creator's; whoever creates this
// frees it.
class TWebLabel : public QObject
{
    Q_OBJECT

public:
    TWebLabel(QLabel *text, QRgb normal, QRgb over, QRgb pressed, const QString &url);
    ~TWebLabel() override;

    QString Url() const { return FURL; }

Q_SIGNALS:
    // A click or key asked for the address and no browser took it.
    void noBrowser(const QString &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TextMouseDown();
    void TextMouseMove(const QPointF &pos);
    void TextMouseUp(const QPointF &pos);
    void textLeave();
    void Open();
    void paintFocusFrame();

    void CapturePointer(bool on);
    void ApplyStateColor(QRgb color);
    bool ContainsPointer(const QPointF &pos) const;

    QString FURL;
    QPointer<QLabel> FText;
    QRgb FNormal;
    QRgb FOver;
    QRgb FPressed;
    bool FDowned = false;
};

} // namespace Tovi
