#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace Tovi {

enum FontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, FontStyle)

// How a text control draws its text: family, size, style set, colour,
// alignment and wrapping.
struct TTextSettings
{
    QString Family;
    qreal Size = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QRgb FontColor = 0xFF000000;
    Qt::Alignment HorzAlign = Qt::AlignLeft;
    Qt::Alignment VertAlign = Qt::AlignVCenter;
    bool WordWrap = false;
    bool Trimming = false;
    // A weight from 100 to 900 in place of Bold's, 0 for Bold's; a width in
    // percent (0: any); a face of the family by its own style name.
    int Weight = 0;
    int Stretch = 0;
    QString StyleName;

    // The font these settings draw with; sizes are in pixels.
    QFont Font() const
    {
        QFont font;
        if (!Family.isEmpty())
            font.setFamilies({Family});
        font.setPixelSize(std::max(1, qRound(Size)));
        if (Weight > 0)
            font.setWeight(QFont::Weight(std::clamp(Weight, 1, 1000)));
        else
            font.setBold(Bold);
        if (Stretch > 0)
            font.setStretch(std::clamp(Stretch, 1, 4000));
        if (!StyleName.isEmpty())
            font.setStyleName(StyleName);
        font.setItalic(Italic);
        font.setUnderline(Underline);
        font.setStrikeOut(StrikeOut);
        return font;
    }

    TFontStyles Styles() const
    {
        TFontStyles styles;
        styles.setFlag(fsBold, Bold);
        styles.setFlag(fsItalic, Italic);
        styles.setFlag(fsUnderline, Underline);
        styles.setFlag(fsStrikeOut, StrikeOut);
        return styles;
    }
    void setStyles(TFontStyles styles)
    {
        Bold = styles.testFlag(fsBold);
        Italic = styles.testFlag(fsItalic);
        Underline = styles.testFlag(fsUnderline);
        StrikeOut = styles.testFlag(fsStrikeOut);
    }

    bool operator==(const TTextSettings &) const = default;
};

} // namespace Tovi

Q_DECLARE_OPERATORS_FOR_FLAGS(Tovi::TFontStyles)
