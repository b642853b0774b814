#pragma once

#include "SampleMetricsControls.h"

#include "TextSettings.h"
#include "Tovi.FontList.Helper.h"

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStatusBar;

namespace Tovi {
class TColorButton;
class WidgetListBox;
} // namespace Tovi

namespace Glyphmere {

class FeaturesPanel;
struct FeatureSettings;
class TColorDialog;
class FaceChoiceControls;
class TFavoriteListItem;
struct MainWindowParts;
struct FavoriteLook;

// The right half of the main window: the sample bar (sample text, text and
// background colour, style, size), the favorites list with the top row and
// one row per ticked font, and the status line.
class FavoritesPane : public QWidget
{
    Q_OBJECT

public:
    explicit FavoritesPane(QWidget *parent);

    static QString defaultSampleText();

    // The top row, which follows the selection of the name list.
    void addTopRow();
    TFavoriteListItem *Current() const { return FCurrent; }

    TFavoriteListItem *AddFavoriteItem(Tovi::TFontProperty *fontProperty);
    TFavoriteListItem *FindFavoriteItem(const Tovi::TFontProperty *fontProperty) const;
    void ForEachFavoriteItem(const std::function<bool(TFavoriteListItem *)> &visitor) const;
    void SetFavoriteItemFont(TFavoriteListItem *item);
    void SetListBoxFont();
    QString GetSampleText() const;
    // What the rows draw with; null while every feature and axis is at its default.
    std::shared_ptr<const FeatureSettings> Features() const;
    // The style box's choice, as rows draw it.
    Tovi::TFontStyles sampleStyles() const;
    // The weight, width and slant every row is asked for.
    FaceChoiceControls *faceChoice() const { return m_faceChoice; }
    // What the size sets and whether the lines show, as rows draw them.
    SampleMetrics sampleMetrics() const;
    void SetFavoritesBackColor();

    // The name list's selection: the top row shows it, the status line
    // describes it.
    void showCurrentFont(Tovi::TFontProperty *fontProperty);
    // A tick in the name list adds the font's row, once; an untick removes it.
    void addRowFor(Tovi::TFontProperty *fontProperty);
    void removeRowFor(const Tovi::TFontProperty *fontProperty);

    // The popup both colour buttons open; what it picks comes back here.
    void setColorDialog(TColorDialog *dialog);
    void ColorDialogPick(Glyphmere::TColorDialog *sender, QRgb color);

    // The favorites list, which the board copier draws and hangs its menu on.
    Tovi::WidgetListBox *favoritesList() const { return lstbxFavorites; }
    // The rows' background colour, as the detail window and the board take it.
    QRgb backColor() const;
    // The size and style every row is drawn at, as the board's caption says them.
    int sampleSize() const;
    QString styleCaption() const;
    // Ctrl+plus, Ctrl+minus and Ctrl+0 on the size.
    void stepSize(int steps);
    void resetSize();
    // A new load has begun: the status line describes nothing yet.
    void clearStatus();
    // Every entry of the style and face boxes fits when chosen, not only the first.
    void fitCaptions();

Q_SIGNALS:
    // A new row, before the settings are applied to it: the window hears
    // its buttons.
    void rowAdded(Glyphmere::TFavoriteListItem *row);
    // A key pressed in the sample edit, which keeps it.
    void sampleKeyPressed(int key);
    // The sample's text or style changed: what a font must cover.
    void sampleChanged();
    // The chosen features or axes changed.
    void featuresChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitles();
    void buildFaceChoice(QBoxLayout *box);

    // Handlers.
    void spinFontSizeChange() { SetListBoxFont(); }
    void cmbbxFontStyleChange()
    {
        SetListBoxFont();
        Q_EMIT sampleChanged();
    }
    void edtSampleTyping()
    {
        SetListBoxFont();
        Q_EMIT sampleChanged();
    }
    void edtSampleKeyDown(int key) { Q_EMIT sampleKeyPressed(key); }
    void btnFontColorClick();
    void btnBackColorClick();
    void lstbxFavoritesApplyStyleLookup() { SetFavoritesBackColor(); }
    void btnFeaturesClick();
    void FeaturesChanged();
    void placeFeatures();

    // Reads size, style, colour and sample from their controls into the
    // look every row follows.
    void updateLook();

    // The window's access set-up names these, puts them in the window's tab
    // order and binds its keys to them; nothing else reaches them.
    friend void setUpMainWindowAccess(const MainWindowParts &parts);

    // Controls, named as in the layout (each is also its objectName).
    QWidget *layoutFavoriteTitlesBase = nullptr;
    QLabel *lblFavoritesTitle = nullptr;
    QLineEdit *edtSample = nullptr;
    Tovi::TColorButton *btnFontColor = nullptr;
    Tovi::TColorButton *btnBackColor = nullptr;
    QComboBox *cmbbxFontStyle = nullptr;
    QSpinBox *spinFontSize = nullptr;
    // Opens the panel of OpenType features and axes every row applies.
    QPushButton *btnFeatures = nullptr;
    FeaturesPanel *rectFeatures = nullptr;
    Tovi::WidgetListBox *lstbxFavorites = nullptr;
    QStatusBar *barStatus = nullptr;
    QLabel *lblStatusInfo = nullptr;

    TFavoriteListItem *FCurrent = nullptr;
    FaceChoiceControls *m_faceChoice = nullptr;
    std::shared_ptr<FavoriteLook> m_look;
    // What the size sets, and the metric lines, beside the size.
    SampleMetricsControls *m_metricsControls = nullptr;
    QPointer<TColorDialog> m_colorDialog;
};

} // namespace Glyphmere
