#pragma once

#include "Tovi.TextSettings.h"

#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace Glyphmere {

class TGlyphMap;
class TWaterfall;

// The detail window's side panel: every character of the editor's face as
// a grid (a click or Enter puts one at the editor's caret), and a page with
// the editor's first line at a ladder of sizes. Hidden until its toggle
// button (which it puts in the window's bar) is pressed; nothing of its
// state outlives the window.
class TGlyphPanel : public QWidget
{
    Q_OBJECT

public:
    TGlyphPanel(QPlainTextEdit *memo, QWidget *bar, QWidget *parent);

    // The face and colours of the editor, which the panel draws in too.
    void SetTextSettings(const Tovi::TTextSettings &settings, quint32 backColor);
    // Shown on the waterfall while the editor's first line is empty.
    void SetSample(const QString &sample);

    bool IsOpen() const { return FOpen; }
    void SetOpen(bool open);
    // Tab goes from after to the toggle, then through the panel.
    void ChainTabOrder(QWidget *after);
    // The width the panel takes beside the editor.
    int PanelWidth() const;
    // The width it would take with that many columns of cells.
    int PanelWidthFor(int columns) const;
    // Fewer columns for a narrow screen; the current cell stays current.
    void SetColumns(int columns);

    QPushButton *btnGlyphMap = nullptr;
    QPushButton *btnGlyphPage = nullptr;
    QPushButton *btnWaterfallPage = nullptr;
    QStackedWidget *stkGlyphPages = nullptr;
    QLabel *lblGlyphBlock = nullptr;
    QComboBox *cmbbxGlyphBlock = nullptr;
    QLineEdit *edtGlyphSearch = nullptr;
    TGlyphMap *grdGlyphs = nullptr;
    QLabel *lblGlyphInfo = nullptr;
    QScrollArea *scrlWaterfall = nullptr;
    TWaterfall *wtrWaterfall = nullptr;

Q_SIGNALS:
    void OpenChanged(bool open);
    // The fonts that have this character are asked for, from the map.
    void FontsWithCharRequested(char32_t code);

private:
    void BuildLayout(QWidget *bar);
    void LoadCharacters();
    void ApplyFilter();
    void ShowInfo(const QModelIndex &index);
    void ShowPage(int page);
    // The block's caption above its drop-down where both do not fit beside.
    void FitBlockRow();
    void RefreshWaterfall();
    void grdGlyphsCharActivated(char32_t code);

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
