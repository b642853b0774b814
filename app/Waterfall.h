#pragma once

#include "FeatureSettings.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace Glyphmere {

class WaterfallLine;

// One line of text in one face at a ladder of pixel sizes, each labelled
// with its size and wrapped to the width, on a background of its own.
class Waterfall : public QWidget
{
    Q_OBJECT

public:
    static const std::vector<int> &Sizes();

    explicit Waterfall(QWidget *parent = nullptr);

    // The face the lines draw; fallback is turned off here.
    void setFaceFont(const QFont &font);
    void SetColors(const QColor &text, const QColor &back);
    // The line shown; breaks end it.
    void SetText(const QString &text);
    // The features and axes the rows draw with; null for every default.
    void SetFeatures(const std::shared_ptr<const FeatureSettings> &features);
    QString Text() const { return FText; }
    // A text's first line as a waterfall shows it: up to a break, and no
    // longer than a window this wide could show.
    static QString FirstLine(const QString &text);

    QLabel *SizeLabel(int index) const { return m_sizeLabels.at(size_t(index)); }
    QLabel *lineLabel(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_back = Qt::white;
    std::vector<QLabel *> m_sizeLabels;
    std::vector<WaterfallLine *> m_lineLabels;
    QString FText;
};

} // namespace Glyphmere
