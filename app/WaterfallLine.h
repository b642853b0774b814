#pragma once

#include "Shaper.h"

#include <QLabel>

#include <memory>
#include <optional>
#include <vector>

namespace Glyphmere {

// One size of the waterfall: the toolkit's own wrapped label while every
// feature and axis is at the face's default, and otherwise the text shaped
// in the face alone, wrapped at the same break opportunities.
class WaterfallLine : public QLabel
{
    Q_OBJECT

public:
    explicit WaterfallLine(QWidget *parent = nullptr);

    // Null or at every default: drawn as a plain label.
    void SetFeatures(std::shared_ptr<const FeatureSettings> features);
    // The line's text; a label's own setText does not reach the shaping.
    void SetLine(const QString &text);
    // The shaped lines at the label's width; empty when the toolkit draws it.
    const std::vector<ShapedText> &shapedLines() const;
    bool isShaped() const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const std::vector<ShapedText> &linesFor(int contentWidth) const;
    void Forget();

    std::shared_ptr<const FeatureSettings> m_features;
    // Worked out on first use: a hidden page's lines cost nothing.
    mutable std::optional<bool> m_shaped;
    mutable int m_linesWidth = -1;
    mutable std::vector<ShapedText> m_lines;
};

} // namespace Glyphmere
