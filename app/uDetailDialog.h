#pragma once

#include "FeatureSettings.h"

#include "Tovi.TextSettings.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace Tovi {
class TAnnouncer;
class TFontProperty;
class TLimitSize;
} // namespace Tovi

namespace Glyphmere {

class TDetailBar;
class TDetailStyleChooser;
class TFontFactsPanel;
class TGlyphPanel;
class TWaterfallLine;
class TPanelSplitter;
class TPanelSplitterHandle;

// A separate window that shows one favorites row's sample large and
// editable, with a bar to insert a character by its hexadecimal code.
// Each window frees itself when closed and goes with its owner at the latest.
class TfrmDetailDialog : public QWidget
{
    Q_OBJECT

public:
    // Opens a new window over owner and returns at once; nothing refers to
    // the window afterwards. fontProperty may be null (empty title).
    static TfrmDetailDialog *New(QWidget *owner, const QString &text,
                                 Tovi::TFontProperty *fontProperty,
                                 const Tovi::TTextSettings &textSettings, quint32 backColor);

    ~TfrmDetailDialog() override;

    // The editor's background, #AARRGGBB.
    quint32 BackColor() const { return FBackColor; }
    // The editor's own copy of the row's text settings.
    const Tovi::TTextSettings &MemoTextSettings() const { return FMemoTextSettings; }
    int MissingCount() const { return FMissingCount; }
    // The features and axes of the row it was opened from; null for every default.
    void SetFeatures(std::shared_ptr<const FeatureSettings> features);

Q_SIGNALS:
    // The user asks which fonts have these characters: the editor's
    // selection or the glyph map's cell (Ctrl+Shift+F, or a context menu).
    void fontsWithCharactersRequested(const QString &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit TfrmDetailDialog(QWidget *owner);

    void BuildLayout();
    void SetMemoTextSettings(const Tovi::TTextSettings &textSettings);
    void CenterOverOwner();
    void UpdateMissing();
    void UpdateShapedPreview();

    // Handlers.
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void btnDetailCloseClick();
    void btnInputUnicodeClick();
    void TellCodeOutcome(const QString &outcome);
    void memoDetailApplyStyleLookup();
    void pnlGlyphsOpenChanged(bool open);
    void layoutDetailStyleChosen(const QString &styleName);

    // Controls, named as in the layout (each is also its objectName).
    QLabel *lblFontName = nullptr;
    // The family's named styles, any one of which the editor can draw.
    TDetailStyleChooser *layoutDetailStyle = nullptr;
    TFontFactsPanel *layoutFontFacts = nullptr;
    QPlainTextEdit *memoDetail = nullptr;
    // The bar under the editor: the character code, the close button and
    // the missing count.
    TDetailBar *layoutBottom = nullptr;
    // The glyph map and waterfall beside the editor; its toggle sits in the bar.
    TGlyphPanel *pnlGlyphs = nullptr;
    // Editor and panel side by side, and the bar between them.
    TPanelSplitter *splitGlyphs = nullptr;
    TPanelSplitterHandle *hndlGlyphs = nullptr;

    std::unique_ptr<Tovi::TLimitSize> FLimitSize;
    quint32 FBackColor = 0;
    Tovi::TTextSettings FMemoTextSettings;
    // The row's settings as they came, for its own face.
    Tovi::TTextSettings FRowTextSettings;
    Tovi::TFontProperty *FFontProperty = nullptr;
    QTimer *FMissingTimer = nullptr;
    // The editor's first line drawn with the features and axes, which the
    // editor's own layout cannot apply; shown only while they change it.
    TWaterfallLine *m_shapedPreview = nullptr;
    int FMissingCount = 0;
    Tovi::TAnnouncer *FCodeNotice = nullptr;
};

} // namespace Glyphmere
