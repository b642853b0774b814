#pragma once

#include "Shaper.h"

#include "Shapes.h"

#include <memory>

namespace Glyphmere {

// A row's sample: the toolkit's own drawing of the text while every
// feature and axis is at the font's default, and the shaped run in its
// place otherwise. Its length never sizes the row: measuring a long sample
// at every relayout would cost a lot.
class ShapedSampleText : public Tovi::TText
{
    Q_OBJECT

public:
    using Tovi::TText::TText;

    // Drawn in place of the text while set; null goes back to the text.
    void setShaped(std::shared_ptr<const ShapedText> shaped);
    const ShapedText *Shaped() const { return m_shaped.get(); }

    QSize sizeHint() const override { return QSize(0, 0); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

    // Where the toolkit puts the baseline of a single line in rect, aligned
    // as the text is.
    static qreal baselineIn(const QRectF &rect, const QFont &font, Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const ShapedText> m_shaped;
};

} // namespace Glyphmere
