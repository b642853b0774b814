#pragma once

#include <QFont>
#include <QWidget>

#include <vector>

class QLabel;

namespace Glyphmere {

// One line of text in one face at a ladder of pixel sizes, each labelled
// with its size, on a background of its own.
class TWaterfall : public QWidget
{
    Q_OBJECT

public:
    static const std::vector<int> &Sizes();

    explicit TWaterfall(QWidget *iParent = nullptr);

    // The face the lines draw; fallback is turned off here.
    void SetFaceFont(const QFont &iFont);
    void SetColors(const QColor &iText, const QColor &iBack);
    // The line shown; breaks end it.
    void SetText(const QString &iText);
    QString Text() const { return FText; }

    QLabel *SizeLabel(int iIndex) const { return FSizeLabels.at(size_t(iIndex)); }
    QLabel *LineLabel(int iIndex) const { return FLineLabels.at(size_t(iIndex)); }

protected:
    void paintEvent(QPaintEvent *iEvent) override;

private:
    QColor FBack = Qt::white;
    std::vector<QLabel *> FSizeLabels;
    std::vector<QLabel *> FLineLabels;
    QString FText;
};

} // namespace Glyphmere
