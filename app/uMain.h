#pragma once

#include "Tovi.FontList.Helper.h"
#include "Tovi.TextSettings.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPropertyAnimation;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QCheckBox;

namespace Tovi {
class TAniIndicator;
class TCircleButton;
class TColorButton;
class TColorPanel;
class TLang;
class TLimitSize;
class TRectangle;
class TRectDialog;
class TStyleBook;
class TText;
class TWidgetListBox;
class TSplitter;
} // namespace Tovi

namespace Glyphmere {

class CopiedNotice;
class LoadingOverlay;
class TColorDialog;
class TComparisonCopier;
class TFavoriteListItem;



// The main window: the font name list on the left, the favorites on the right.
class TfrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The window's translation component and style book, for the windows it owns.
    Tovi::TLang *Lang() const { return langMain; }
    Tovi::TStyleBook *StyleBook() const { return styleDark; }

    bool IsJapanese() const { return FIsJapanese; }
    const QString &FontListTitle() const { return FFontListTitle; }
    const QString &OldFilterText() const { return FOldFilterText; }

    // Reloading the name list.
    void LoadFontsToFontNames(Tovi::TLoadFontsDetermineToAddFunc iFunc = {},
                              std::function<void()> iProc = {});
    void Filter(const QString &iText, bool iForce);
    void ForceFilter();
    void FocusFontNamesByArrowKey(int iKey);

    void ShowVersion();

    // The favorites list.
    TFavoriteListItem *AddFavoriteItem(Tovi::TFontPropertyListItem *iFontItem);
    TFavoriteListItem *FindFavoriteItem(Tovi::TFontPropertyListItem *iFontItem) const;
    void ForEachFavoriteItem(const std::function<bool(TFavoriteListItem *)> &iVisitor) const;
    void SetFavoriteItemFont(TFavoriteListItem *iItem);
    void SetListBoxFont();
    QString GetSampleText() const;
    void SetFavoritesBackColor();
    static QString DefaultSampleText();
    TFavoriteListItem *Current() const { return FCurrent; }
    TColorDialog *ColorDialog() const { return FColorDialog.get(); }
    TComparisonCopier *ComparisonCopier() const { return FComparisonCopier; }

    // Controls, named as in the layout (each is also its objectName).
    // Left half.
    QWidget *layoutFontBase = nullptr;
    QWidget *layoutFontNameBase = nullptr;
    QWidget *layoutFontNamesTopBase = nullptr;
    QLabel *lblFontNameTitle = nullptr;
    QPushButton *btnVersion = nullptr;
    QWidget *layoutFontTopOpBase = nullptr;
    QWidget *layoutFontFilterTop = nullptr;
    QLabel *lblFontFilterTitle = nullptr;
    QCheckBox *chbxFontJapanese = nullptr;
    QCheckBox *chbxFontMonoSpace = nullptr;
    QWidget *layoutFontFilterBase = nullptr;
    QLineEdit *edtFontFilter = nullptr;
    Tovi::TCircleButton *btnFontFilterClear = nullptr;
    Tovi::TListBox *lstbxFontNames = nullptr;
    Tovi::TRectangle *rectWaiter = nullptr;
    Tovi::TRectangle *rectWaiterCenter = nullptr;
    Tovi::TAniIndicator *indWaiter = nullptr;
    Tovi::TText *textWaiter = nullptr;
    Tovi::TSplitter *splitterFontName = nullptr;
    // Right half.
    QWidget *layoutFavorites = nullptr;
    QWidget *layoutFavoriteTitlesBase = nullptr;
    QLabel *lblFavoritesTitle = nullptr;
    QLineEdit *edtSample = nullptr;
    Tovi::TColorButton *btnFontColor = nullptr;
    Tovi::TColorButton *btnBackColor = nullptr;
    QComboBox *cmbbxFontStyle = nullptr;
    QSpinBox *spinFontSize = nullptr;
    Tovi::TWidgetListBox *lstbxFavorites = nullptr;
    QStatusBar *barStatus = nullptr;
    QLabel *lblStatusInfo = nullptr;
    // Floating elements.
    Tovi::TRectangle *rectDisabler = nullptr;
    Tovi::TRectangle *rectColorPopup = nullptr;
    Tovi::TColorPanel *colorColorPopup = nullptr;
    QPushButton *btnColorPupupClose = nullptr;
    QLineEdit *edtColorPopupCode = nullptr;
    Tovi::TRectangle *rectCopied = nullptr;
    QPropertyAnimation *animOpacity = nullptr;
    QLabel *lblCopied = nullptr;
    // Components.
    Tovi::TStyleBook *styleDark = nullptr;
    Tovi::TLang *langMain = nullptr;
    // The menu is destroyed by the creation handler; these read as absent then.
    QPointer<QMenuBar> menuMain;
    QPointer<QMenu> menuAppMenu;
    QPointer<QAction> menuAppMenuVersion;
    QPointer<QAction> menuAppMenuSep;
    QPointer<QAction> menuAppMenuQuit;
    QPointer<QMenu> menuWindow;
    QPointer<QAction> menuWindowShow;
    QPointer<QAction> menuWindowSep1;
    QPointer<QAction> menuWindowMinimize;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void BuildMenu();
    void BuildFloatingElements();
    void FormCreate();
    void FormShow();
    void FormHide();
    void FormActivate();
    void FormDestroy();
    void FitWidthToText(QWidget *iControl);
    void WidenToText(QWidget *iControl);
    void FontNamesLoaded(const std::function<void()> &iProc);
    void ReTickFavorites();

    // Handlers.
    void btnVersionClick();
    void menuAppMenuVersionClick();
    void menuAppMenuQuitClick();
    void menuWindowShowClick();
    void menuWindowMinimizeClick();
    void edtFontFilterValidating(const QString &iText);
    void btnFontFilterClearClick();
    void chbxFontJapaneseChange();
    void chbxFontMonoSpaceChange();
    void lstbxFontNamesChange();
    void lstbxFontNamesChangeCheck(QListWidgetItem *iItem);
    void spinFontSizeChange();
    void cmbbxFontStyleChange();
    void edtSampleTyping();
    void btnFontColorClick();
    void btnBackColorClick();
    void lstbxFavoritesApplyStyleLookup();
    void animOpacityFinish();
    void ColorDialogPick(TColorDialog *Sender, quint32 iColor);
    void FavoriteItemAdd(TFavoriteListItem *Sender);
    void FavoriteItemDelete(TFavoriteListItem *Sender, Tovi::TFontProperty *iFontProperty);
    void FavoriteItemCopied(TFavoriteListItem *Sender);
    void FavoriteItemDetail(TFavoriteListItem *Sender, Tovi::TFontProperty *iFontProperty,
                            const Tovi::TTextSettings &iTextSettings);

    TFavoriteListItem *FCurrent = nullptr;
    TComparisonCopier *FComparisonCopier = nullptr;
    std::unique_ptr<TColorDialog> FColorDialog;
    std::unique_ptr<Tovi::TRectDialog> FCopiedDialog;
    std::unique_ptr<Tovi::TLimitSize> FLimitSize;
    QString FOldFilterText;
    QString FFontListTitle;
    bool FIsJapanese = false;
    bool FCentred = false;
    QGridLayout *m_rootGrid = nullptr;
    LoadingOverlay *m_loadingOverlay = nullptr;
    CopiedNotice *m_copiedNotice = nullptr;
};

} // namespace Glyphmere
