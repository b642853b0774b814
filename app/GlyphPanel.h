#pragma once

#include "FeatureSettings.h"

#include "TextSettings.h"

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

class DetailBar;
class GlyphMap;
class Waterfall;

// The detail window's side panel: every character of the editor's face as
// a grid (a click picks one and shows it large; a double click, Enter or
// the Insert button puts it at the editor's caret) with the face's glyphs
// that no character reaches, and a page with the editor's first line at a
// ladder of sizes. Hidden until its toggle button (which it puts in the
// window's bar) is pressed; nothing of its state outlives the window.
class GlyphPanel : public QWidget
{
    Q_OBJECT

public:
    GlyphPanel(QPlainTextEdit *memo, DetailBar *bar, QWidget *parent);

    // The face and colours of the editor, which the panel draws in too.
    void setTextSettings(const Tovi::TTextSettings &settings, quint32 backColor);
    // Shown on the waterfall while the editor's first line is empty.
    void setSample(const QString &sample);
    // The rows' features and axes, for the waterfall; null for every default.
    void SetFeatures(const std::shared_ptr<const FeatureSettings> &features);

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open);
    // Tab goes from after to the toggle, then through the panel.
    void ChainTabOrder(QWidget *after);
    // The width it takes with that many columns of cells.
    int panelWidthFor(int columns) const;
    // The last control of the panel in the tab order.
    QWidget *LastInTabOrder() const;

Q_SIGNALS:
    void openChanged(bool open);
    // The fonts that have this character are asked for, from the map.
    void fontsWithCharRequested(char32_t code);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout(DetailBar *bar);
    void loadCharacters();
    void applyFilter();
    void showInfo(const QModelIndex &index);
    void btnGlyphInsertClick();
    void showPage(int page);
    // The block's caption above its drop-down where both do not fit beside.
    void fitBlockRow();
    void refreshWaterfall();
    void grdGlyphsCharActivated(char32_t code);

    // Controls, named as in the layout (each is also its objectName).
    QPushButton *btnGlyphMap = nullptr;
    QPushButton *btnGlyphPage = nullptr;
    QPushButton *btnWaterfallPage = nullptr;
    QStackedWidget *stkGlyphPages = nullptr;
    QLabel *lblGlyphBlock = nullptr;
    QComboBox *cmbbxGlyphBlock = nullptr;
    QLineEdit *edtGlyphSearch = nullptr;
    GlyphMap *grdGlyphs = nullptr;
    // The picked cell large, its code and name, and the button that puts it in.
    QLabel *lblGlyphPreview = nullptr;
    QLabel *lblGlyphInfo = nullptr;
    QPushButton *btnGlyphInsert = nullptr;
    QScrollArea *scrlWaterfall = nullptr;
    Waterfall *wtrWaterfall = nullptr;

    QPlainTextEdit *m_memo;
    QBoxLayout *m_blockRow = nullptr;
    Tovi::TTextSettings m_settings;
    QColor FText = Qt::black;
    QColor m_back = Qt::white;
    QString m_sample;
    bool m_open = false;
    bool m_loaded = false;
    bool m_waterfallStale = true;
};

} // namespace Glyphmere
