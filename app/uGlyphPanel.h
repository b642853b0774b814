#pragma once

#include "FeatureSettings.h"

#include "Tovi.TextSettings.h"

#include <QWidget>

#include <memory>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace Glyphmere {

class TDetailBar;
class TGlyphMap;
class TWaterfall;

// The detail window's side panel: every character of the editor's face as
// a grid (a click picks one and shows it large; a double click, Enter or
// the Insert button puts it at the editor's caret) with the face's glyphs
// that no character reaches, and a page with the editor's first line at a
// ladder of sizes. Hidden until its toggle button (which it puts in the
// window's bar) is pressed; nothing of its state outlives the window.
class TGlyphPanel : public QWidget
{
    Q_OBJECT

public:
    TGlyphPanel(QPlainTextEdit *memo, TDetailBar *bar, QWidget *parent);

    // The face and colours of the editor, which the panel draws in too.
    void SetTextSettings(const Tovi::TTextSettings &settings, quint32 backColor);
    // Shown on the waterfall while the editor's first line is empty.
    void SetSample(const QString &sample);
    // The rows' features and axes, for the waterfall; null for every default.
    void SetFeatures(const std::shared_ptr<const FeatureSettings> &features);

    bool IsOpen() const { return FOpen; }
    void SetOpen(bool open);
    // Tab goes from after to the toggle, then through the panel.
    void ChainTabOrder(QWidget *after);
    // The width it takes with that many columns of cells.
    int PanelWidthFor(int columns) const;
    // The last control of the panel in the tab order.
    QWidget *LastInTabOrder() const;

Q_SIGNALS:
    void OpenChanged(bool open);
    // The fonts that have this character are asked for, from the map.
    void FontsWithCharRequested(char32_t code);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildLayout(TDetailBar *bar);
    void LoadCharacters();
    void ApplyFilter();
    void ShowInfo(const QModelIndex &index);
    void btnGlyphInsertClick();
    void ShowPage(int page);
    // The block's caption above its drop-down where both do not fit beside.
    void FitBlockRow();
    void RefreshWaterfall();
    void grdGlyphsCharActivated(char32_t code);

    // Controls, named as in the layout (each is also its objectName).
    QPushButton *btnGlyphMap = nullptr;
    QPushButton *btnGlyphPage = nullptr;
    QPushButton *btnWaterfallPage = nullptr;
    QStackedWidget *stkGlyphPages = nullptr;
    QLabel *lblGlyphBlock = nullptr;
    QComboBox *cmbbxGlyphBlock = nullptr;
    QLineEdit *edtGlyphSearch = nullptr;
    TGlyphMap *grdGlyphs = nullptr;
    // The picked cell large, its code and name, and the button that puts it in.
    QLabel *lblGlyphPreview = nullptr;
    QLabel *lblGlyphInfo = nullptr;
    QPushButton *btnGlyphInsert = nullptr;
    QScrollArea *scrlWaterfall = nullptr;
    TWaterfall *wtrWaterfall = nullptr;

    QPlainTextEdit *FMemo;
    QBoxLayout *FBlockRow = nullptr;
    Tovi::TTextSettings FSettings;
    QColor FText = Qt::black;
    QColor FBack = Qt::white;
    QString FSample;
    bool FOpen = false;
    bool FLoaded = false;
    bool FWaterfallStale = true;
};

} // namespace Glyphmere
