#pragma once

#include "FavoritesPane.h"
#include "NameListPane.h"

#include "TextSettings.h"
#include "Tovi.FontList.Helper.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace Tovi {
class AniIndicator;
class CircleButton;
class TColorButton;
class TColorPanel;
class Lang;
class TLimitSize;
class TRectangle;
class TRectDialog;
class TStyleBook;
class TText;
class WidgetListBox;
class Splitter;
} // namespace Tovi

namespace Glyphmere {

class ColorPopup;
class CopiedNotice;
class TColorDialog;
class ComparisonCopier;
class TFavoriteListItem;
class FileOpening;

// The main window: the font name list on the left, the favorites on the
// right, the colour popup and the "Copied" notice over them. It builds the
// panes in their order, sets up the language and wires the panes together;
// what each pane does lives in its own class.
class TfrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The window's translation component and style book, for the windows it owns.
    Tovi::Lang *language() const { return langMain; }
    Tovi::TStyleBook *StyleBook() const { return styleDark; }

    // The two panes.
    NameListPane *nameList() const { return m_nameList; }
    FavoritesPane *favorites() const { return m_favorites; }

    bool IsJapanese() const { return FIsJapanese; }
    const QString &fontListTitle() const { return m_nameList->fontListTitle(); }
    const QString &oldFilterText() const { return m_nameList->oldFilterText(); }

    void ShowVersion();
    // Font files and folders to compare beside the installed fonts.
    void openFontFiles(const QStringList &paths);
    FileOpening *fileOpening() const { return m_fileOpening; }
    void SetListBoxFont() { m_favorites->SetListBoxFont(); }
    void SetFavoritesBackColor() { m_favorites->SetFavoritesBackColor(); }
    static QString defaultSampleText() { return FavoritesPane::defaultSampleText(); }
    TFavoriteListItem *Current() const { return m_favorites->Current(); }
    TColorDialog *ColorDialog() const { return FColorDialog.get(); }
    ComparisonCopier *comparisonCopier() const { return m_comparisonCopier; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildLayout();
    void buildFloatingElements();
    void wirePanes();
    void FormCreate();
    void FormShow();
    void FormHide();
    void FormActivate();
    void FormDestroy();
    void FitWidthToText(QWidget *control);
    void widenToText(QWidget *control);

    // Handlers.
    void btnVersionClick();
    void menuAppMenuVersionClick();
    void menuAppMenuQuitClick();
    void menuWindowShowClick();
    void menuWindowMinimizeClick();
    void animOpacityFinish();
    void FavoriteItemAdd(TFavoriteListItem *sender);
    void FavoriteItemDelete(TFavoriteListItem *sender, Tovi::TFontProperty *fontProperty);
    void FavoriteItemCopied(TFavoriteListItem *sender);
    void FavoriteItemDetail(TFavoriteListItem *sender, Tovi::TFontProperty *fontProperty,
                            const Tovi::TTextSettings &textSettings);

    // What the window builds itself; the panes own their controls.
    QWidget *layoutFontBase = nullptr;
    Tovi::Splitter *splitterFontName = nullptr;
    Tovi::TRectangle *rectDisabler = nullptr;
    Tovi::TStyleBook *styleDark = nullptr;
    Tovi::Lang *langMain = nullptr;
    // The window has no menu bar, so these always read as absent; the
    // handlers that would use them skip them.
    QPointer<QMenuBar> menuMain;
    QPointer<QMenu> menuAppMenu;
    QPointer<QAction> menuAppMenuVersion;
    QPointer<QAction> menuAppMenuSep;
    QPointer<QAction> menuAppMenuQuit;
    QPointer<QMenu> menuWindow;
    QPointer<QAction> menuWindowShow;
    QPointer<QAction> menuWindowSep1;
    QPointer<QAction> menuWindowMinimize;

    NameListPane *m_nameList = nullptr;
    FavoritesPane *m_favorites = nullptr;
    ColorPopup *m_colorPopup = nullptr;
    CopiedNotice *m_copiedNotice = nullptr;
    FileOpening *m_fileOpening = nullptr;
    QGridLayout *m_rootGrid = nullptr;
    ComparisonCopier *m_comparisonCopier = nullptr;
    std::unique_ptr<TColorDialog> FColorDialog;
    std::unique_ptr<Tovi::TRectDialog> FCopiedDialog;
    std::unique_ptr<Tovi::TLimitSize> FLimitSize;
    bool FIsJapanese = false;
    bool m_centred = false;
};

} // namespace Glyphmere
