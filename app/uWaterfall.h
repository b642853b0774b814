#pragma once

#include <QFont>
#include <QWidget>

#include <vector>

class QLabel;

namespace Glyphmere {

// One line of text in one face at a ladder of pixel sizes, each labelled
// with its size and wrapped to the width, on a background of its own.
class TWaterfall : public QWidget
{
    Q_OBJECT

public:
    static const std::vector<int> &Sizes();

    explicit TWaterfall(QWidget *parent = nullptr);

    // The face the lines draw; fallback is turned off here.
    void SetFaceFont(const QFont &font);
    void SetColors(const QColor &text, const QColor &back);
    // The line shown; breaks end it.
    void SetText(const QString &text);
    QString Text() const { return FText; }

    QLabel *SizeLabel(int index) const { return FSizeLabels.at(size_t(index)); }
    QLabel *LineLabel(int index) const { return FLineLabels.at(size_t(index)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor FBack = Qt::white;
    std::vector<QLabel *> FSizeLabels;
    std::vector<QLabel *> FLineLabels;
    QString FText;
};

} // namespace Glyphmere
