#pragma once

#include "FeatureSettings.h"

#include "TextSettings.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace Tovi {
class Announcer;
class TFontProperty;
class TLimitSize;
} // namespace Tovi

namespace Glyphmere {

class DetailBar;
class DetailStyleChooser;
class FontFactsPanel;
class GlyphPanel;
class WaterfallLine;
class PanelSplitter;
class PanelSplitterHandle;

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
    const Tovi::TTextSettings &memoTextSettings() const { return m_memoTextSettings; }
    int missingCount() const { return m_missingCount; }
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

    void buildLayout();
    void setMemoTextSettings(const Tovi::TTextSettings &textSettings);
    void centerOverOwner();
    void updateMissing();
    void updateShapedPreview();

    // Handlers.
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void btnDetailCloseClick();
    void btnInputUnicodeClick();
    void tellCodeOutcome(const QString &outcome);
    void memoDetailApplyStyleLookup();
    void pnlGlyphsOpenChanged(bool open);
    void layoutDetailStyleChosen(const QString &styleName);

    // Controls, named as in the layout (each is also its objectName).
    QLabel *lblFontName = nullptr;
    // The family's named styles, any one of which the editor can draw.
    DetailStyleChooser *layoutDetailStyle = nullptr;
    FontFactsPanel *layoutFontFacts = nullptr;
    QPlainTextEdit *memoDetail = nullptr;
    // The bar under the editor: the character code, the close button and
    // the missing count.
    DetailBar *layoutBottom = nullptr;
    // The glyph map and waterfall beside the editor; its toggle sits in the bar.
    GlyphPanel *pnlGlyphs = nullptr;
    // Editor and panel side by side, and the bar between them.
    PanelSplitter *splitGlyphs = nullptr;
    PanelSplitterHandle *hndlGlyphs = nullptr;

    std::unique_ptr<Tovi::TLimitSize> FLimitSize;
    quint32 FBackColor = 0;
    Tovi::TTextSettings m_memoTextSettings;
    // The row's settings as they came, for its own face.
    Tovi::TTextSettings m_rowTextSettings;
    Tovi::TFontProperty *FFontProperty = nullptr;
    QTimer *m_missingTimer = nullptr;
    // The editor's first line drawn with the features and axes, which the
    // editor's own layout cannot apply; shown only while they change it.
    WaterfallLine *m_shapedPreview = nullptr;
    int m_missingCount = 0;
    Tovi::Announcer *m_codeNotice = nullptr;
};

} // namespace Glyphmere
