#pragma once

#include <QLabel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

namespace Tovi {

// Turns a label into a link: hand cursor, hover and pressed colours with an
// underline, and the address opened when a press (any button) ends over
// the text. The label stays its creator's; whoever creates this frees it.
class TWebLabel : public QObject
{
    Q_OBJECT

public:
    TWebLabel(QLabel *iText, quint32 iNormal, quint32 iOver, quint32 iPressed,
              const QString &iURL);
    ~TWebLabel() override;

protected:
    bool eventFilter(QObject *iWatched, QEvent *iEvent) override;

private:
    void TextMouseDown();
    void TextMouseMove(const QPointF &iPos);
    void TextMouseUp(const QPointF &iPos);
    void TextLeave();

    void CapturePointer(bool iOn);
    void ApplyStateColor(quint32 iColor);
    bool ContainsPointer(const QPointF &iPos) const;

    QString FURL;
    QPointer<QLabel> FText;
    quint32 FNormal;
    quint32 FOver;
    quint32 FPressed;
    bool FDowned = false;
};

} // namespace Tovi
