#pragma once

#include "Tovi.TextSettings.h"

#include <QWidget>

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
    TGlyphPanel(QPlainTextEdit *iMemo, QWidget *iBar, QWidget *iParent);

    // The face and colours of the editor, which the panel draws in too.
    void SetTextSettings(const Tovi::TTextSettings &iSettings, quint32 iBackColor);
    // Shown on the waterfall while the editor's first line is empty.
    void SetSample(const QString &iSample);

    bool IsOpen() const { return FOpen; }
    void SetOpen(bool iOpen);
    // Tab goes from iAfter to the toggle, then through the panel.
    void ChainTabOrder(QWidget *iAfter);
    // The width the panel takes beside the editor.
    int PanelWidth() const;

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
    void OpenChanged(bool iOpen);

private:
    void BuildLayout(QWidget *iBar);
    void LoadCharacters();
    void ApplyFilter();
    void ShowInfo(const QModelIndex &iIndex);
    void ShowPage(int iPage);
    void RefreshWaterfall();
    void grdGlyphsCharActivated(char32_t iCode);

    QPlainTextEdit *FMemo;
    Tovi::TTextSettings FSettings;
    QColor FText = Qt::black;
    QColor FBack = Qt::white;
    QString FSample;
    bool FOpen = false;
    bool FLoaded = false;
    bool FWaterfallStale = true;
};

} // namespace Glyphmere
