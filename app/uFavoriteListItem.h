#pragma once

#include "FaceChoice.h"
#include "FeatureSettings.h"

#include "DrawnFace.h"
#include "SampleMetrics.h"

#include "TextSettings.h"
#include "Tovi.FontList.Helper.h"
#include "WidgetListBox.h"

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <array>
#include <memory>

namespace Tovi {
class WidgetListBox;
} // namespace Tovi

namespace Glyphmere {

class FavoriteListItemParts;
struct ShapedText;

// Names whose "f" hangs further to the left than their "z", with how much
// wider than an "f" the sample's lead-in must be.
struct TSpecialFont
{
    QString FontName;
    float By;
};
extern const std::array<TSpecialFont, 4> SpecialFonts;

// The factor for an upper-cased font name: the first table entry found in
// it, else 1.
float SpecialFontFactor(const QString &upperName);

// What the rows of one list show alike: size, colour, style and sample.
// Its owner changes it in place and counts every change in Generation.
struct FavoriteLook
{
    float Size = 20;
    QRgb Color = 0xFF000000u;
    Tovi::TFontStyles Styles;
    FaceChoice Face;
    QString Sample;
    // The features and axes every row applies; null while all are at the
    // fonts' defaults.
    std::shared_ptr<const FeatureSettings> Features;
    // What the size sets, and the metric lines.
    SampleMetrics Metrics;
    quint64 Generation = 0;
};

// One row of the favorites list: a name bar with the font's name, its
// MONO and Japanese markers and four small buttons, and below it the
// sample drawn in the row's font.
class TFavoriteListItem : public QWidget
{
    Q_OBJECT

public:
    TFavoriteListItem(Tovi::WidgetListBox *owner, Tovi::TFontProperty *fontProperty);
    ~TFavoriteListItem() override;

    Tovi::TFontProperty *FontProperty() const { return FFontProperty; }
    const QString &PadSpaces() const { return FPadSpaces; }

    void SetFontPropertyFromItem(Tovi::TFontProperty *fontProperty);
    void SetFontPop(float size, QRgb color, Tovi::TFontStyles styles);

    // The row's text is its pad spaces followed by the sample, shown
    // verbatim ("&" is no accelerator). The row shares the caller's sample
    // and draws only what fits.
    QString Text() const;
    void setSample(const QString &sample);

    // Follows a look the list's rows share, taking it up at once. Later
    // changes of it reach the row when the row comes into view or is asked
    // for its text or settings, so rows off screen cost nothing per change.
    void followLook(std::shared_ptr<const FavoriteLook> look);
    // Takes up a change of the followed look now.
    void catchUp();

    const Tovi::TTextSettings &TextSettings() const;

    // Distinct characters of the shown text the font lacks, as of the last
    // time the row was on screen.
    int missingCount() const { return m_missingCount; }

    // The features and axes the row applies, and its sample as shaped with
    // them when one differs from the default (null otherwise), as of the
    // last time the row was on screen.
    const FeatureSettings *Features() const { return m_features.get(); }
    const ShapedText *Shaped() const { return m_shaped.get(); }
    // The face the sample was last drawn in, and the family's named
    // styles, as of the last time the row was on screen.
    const Tovi::DrawnFace &drawnFace() const { return m_drawnFace; }
    const QStringList &NamedStyles() const { return m_namedStyles; }
    // The weight, width and slant the row is asked for.
    FaceChoice askedFace() const;

    // Runs the style step; a row in view takes its parts from its
    // template.
    void ApplyStyleLookup();

    // The row's parts; null before the first style application and while
    // the row is out of view (its list lends them to the rows it shows).
    const FavoriteListItemParts *Parts() const { return m_parts; }

    Tovi::WidgetListBox *Owner() const { return m_owner; }
    bool isTop() const { return m_isTop; }

    // What a screen reader reads for the row: the font's name with its
    // markers, in the interface language, and the sample as shown.
    QString AccessibleName() const;
    QString AccessibleDescription() const;

    // The row's keys while its list has the focus: Enter opens the detail
    // window, Ctrl+C copies the name, Delete removes the row (never the
    // top row), Insert or Ctrl+D adds the selected font (top row only; screen
    // readers keep Insert for themselves). Accepts the event when it acts.
    void KeyDown(QKeyEvent *event);

Q_SIGNALS:
    // The add button (top row only).
    void OnAdd(Glyphmere::TFavoriteListItem *item);
    // The delete button, once the row has left its list; never for a row
    // without a font.
    void OnDelete(Glyphmere::TFavoriteListItem *item, Tovi::TFontProperty *fontProperty);
    // The font's name is on the clipboard.
    void OnCopied(Glyphmere::TFavoriteListItem *item);
    // The detail button; the font is null on the top row before any
    // selection, the settings are the row's own, lent for the call.
    void OnDetail(Glyphmere::TFavoriteListItem *item, Tovi::TFontProperty *fontProperty,
                  const Tovi::TTextSettings &textSettings);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takeParts();
    void giveUpParts();
    void fillParts();
    void applyStyle();
    void UpdateFont();
    void UpdateIndicators();
    // The flags and buttons of the parts as this row has them.
    void showIndicators();
    void showButtons();
    void applyTextToPart();
    // The metric lines over the sample.
    void applyMetricsToPart();
    void updateMissing();
    void updateShaped(const QString &shown);
    void updateLacking();
    // Says which face the sample is drawn in, on the name bar and in its tooltip.
    void showDrawnFace();
    void addClick();
    void deleteClick();
    void copyClick();
    void detailClick();
    void accessibleChanged();
    // How much of the sample the row shows after its pad spaces.
    qsizetype shownSampleLength() const;

    Tovi::TFontProperty *FFontProperty = nullptr;
    // Null until the first style application builds them.
    FavoriteListItemParts *m_parts = nullptr;
    QString FPadSpaces;
    QPointer<Tovi::WidgetListBox> m_owner;
    // Brings the text and settings up to the followed look; the part
    // follows when it is on screen.
    bool takeLook() const;

    // Text, settings and the look they come from may be brought up to date
    // while the row is only read.
    mutable Tovi::TTextSettings m_textSettings;
    mutable QString m_sample;
    // The sizing and lines of the look as the row last took them.
    mutable SampleMetrics m_metrics;
    mutable float m_sharedSize = 20;
    std::shared_ptr<const FavoriteLook> m_look;
    mutable quint64 m_lookGeneration = 0;
    // The font whose pad spaces FPadSpaces holds.
    const Tovi::TFontProperty *m_measuredFont = nullptr;
    bool m_isTop = false;
    bool m_styled = false;
    // Text and settings reach the sample part when it is on screen.
    mutable bool m_partDirty = true;
    int m_missingCount = 0;
    mutable std::shared_ptr<const FeatureSettings> m_features;
    std::shared_ptr<const ShapedText> m_shaped;
    Tovi::DrawnFace m_drawnFace;
    QStringList m_namedStyles;
    // The family m_namedStyles are of.
    QString m_namedStylesOf;
};

} // namespace Glyphmere
