#include "uMain.h"

#include "uControls.h"

#include "CopiedNotice.h"
#include "LoadingOverlay.h"
#include "uColorDialog.h"
#include "uComparisonImage.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uMainAccess.h"
#include "uVersionDialog.h"

#include "Tovi.Accessible.h"
#include "Tovi.AniIndicator.h"
#include "Tovi.CircleButton.h"
#include "Tovi.ColorButton.h"
#include "Tovi.ColorPanel.h"
#include "Tovi.FontList.h"
#include "Tovi.Lang.h"
#include "Tovi.OneLine.h"
#include "Tovi.LimitSize.h"
#include "Tovi.Platform.Locale.h"
#include "Tovi.Shapes.h"
#include "Tovi.Splitter.h"
#include "Tovi.StyleBook.h"
#include "Tovi.Utils.FitScreen.h"
#include "Tovi.Utils.RectDialog.h"
#include "Tovi.WidgetListBox.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>

#include <limits>

namespace Glyphmere {

namespace {

const QString kJapaneseLabel = QStringLiteral(u"日本語");
const QString kMonospaceLabel = QStringLiteral(u"等幅");

QBoxLayout *Box(QWidget *iOwner, QBoxLayout::Direction iDirection)
{
    auto *layout = new QBoxLayout(iDirection, iOwner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Docks a control in a box with the space its margins ask for around it.
void Dock(QBoxLayout *iBox, QWidget *iControl, const QMargins &iMargins = {}, int iStretch = 0,
          Qt::Alignment iAlignment = {})
{
    if (iMargins.isNull()) {
        iBox->addWidget(iControl, iStretch, iAlignment);
        return;
    }
    auto *wrap = new QBoxLayout(iBox->direction());
    wrap->setContentsMargins(iMargins);
    wrap->setSpacing(0);
    wrap->addWidget(iControl, 0, iAlignment);
    iBox->addLayout(wrap, iStretch);
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Glyphmere"));

    styleDark = Named(new Tovi::TStyleBook(this), "styleDark");
    langMain = Named(new Tovi::TLang(this), "langMain");

    BuildLayout();
    BuildFloatingElements();
    BuildMenu();
    SetUpMainWindowAccess(this);
    styleDark->ApplyTo(this);
    resize(1024, 640);

    // The table is in force before the creation handler runs, so that it
    // already sees the Japanese captions.
    langMain->LoadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang"));
    langMain->SetLang(Tovi::UserLanguage());

    FormCreate();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

void TfrmMain::BuildLayout()
{
    m_rootGrid = new QGridLayout(this);
    m_rootGrid->setContentsMargins(0, 0, 0, 0);
    m_rootGrid->setSpacing(0);
    layoutFontBase = Named(new QWidget(this), "layoutFontBase");
    m_rootGrid->addWidget(layoutFontBase, 0, 0);
    auto *base = Box(layoutFontBase, QBoxLayout::LeftToRight);

    // Left half: the font name list.
    layoutFontNameBase = Named(new QWidget(layoutFontBase), "layoutFontNameBase");
    layoutFontNameBase->setFixedWidth(294);
    Dock(base, layoutFontNameBase, {2, 2, 0, 2});
    auto *nameBase = Box(layoutFontNameBase, QBoxLayout::TopToBottom);

    layoutFontNamesTopBase = Named(new QWidget(layoutFontNameBase), "layoutFontNamesTopBase");
    layoutFontNamesTopBase->setFixedHeight(77);
    nameBase->addWidget(layoutFontNamesTopBase);
    auto *topBase = Box(layoutFontNamesTopBase, QBoxLayout::TopToBottom);

    lblFontNameTitle = Named(new QLabel(QStringLiteral("Font &List"), layoutFontNamesTopBase),
                             "lblFontNameTitle");
    lblFontNameTitle->setFixedHeight(25);
    lblFontNameTitle->setFont(PixelFont(lblFontNameTitle->font(), 16));
    lblFontNameTitle->setFocusPolicy(Qt::NoFocus);
    topBase->addWidget(lblFontNameTitle);
    auto *titleBox = Box(lblFontNameTitle, QBoxLayout::RightToLeft);
    btnVersion = Named(new QPushButton(QStringLiteral("Version"), lblFontNameTitle), "btnVersion");
    btnVersion->setFixedSize(76, 23);
    // The button sits in the title label but keeps the window's text size,
    // which is what its width is fitted to.
    btnVersion->setFont(PixelFont(font(), QFontInfo(font()).pixelSize()));
    Dock(titleBox, btnVersion, {0, 2, 2, 0}, 0, Qt::AlignTop);
    titleBox->addStretch(1);

    layoutFontTopOpBase = Named(new QWidget(layoutFontNamesTopBase), "layoutFontTopOpBase");
    topBase->addWidget(layoutFontTopOpBase, 1);
    auto *opBase = Box(layoutFontTopOpBase, QBoxLayout::TopToBottom);

    layoutFontFilterTop = Named(new QWidget(layoutFontTopOpBase), "layoutFontFilterTop");
    layoutFontFilterTop->setFixedHeight(25);
    opBase->addWidget(layoutFontFilterTop);
    auto *filterTop = Box(layoutFontFilterTop, QBoxLayout::LeftToRight);
    lblFontFilterTitle = Named(new QLabel(QStringLiteral("&Filter"), layoutFontFilterTop),
                               "lblFontFilterTitle");
    lblFontFilterTitle->setFixedWidth(65);
    lblFontFilterTitle->setFont(PixelFont(lblFontFilterTitle->font(), 14));
    filterTop->addWidget(lblFontFilterTitle);
    filterTop->addStretch(1);
    chbxFontMonoSpace = Named(new QCheckBox(QStringLiteral("&Monospace"), layoutFontFilterTop),
                              "chbxFontMonoSpace");
    chbxFontMonoSpace->setFixedWidth(88);
    filterTop->addWidget(chbxFontMonoSpace);
    chbxFontJapanese = Named(new QCheckBox(QStringLiteral("&Japanese"), layoutFontFilterTop),
                             "chbxFontJapanese");
    chbxFontJapanese->setFixedWidth(76);
    filterTop->addWidget(chbxFontJapanese);

    layoutFontFilterBase = Named(new QWidget(layoutFontTopOpBase), "layoutFontFilterBase");
    opBase->addWidget(layoutFontFilterBase, 1);
    auto *filterBase = Box(layoutFontFilterBase, QBoxLayout::TopToBottom);
    edtFontFilter = Named(new QLineEdit(layoutFontFilterBase), "edtFontFilter");
    edtFontFilter->setFixedHeight(25);
    // Whatever is typed or pasted is kept whole, however long.
    edtFontFilter->setMaxLength(std::numeric_limits<int>::max());
    filterBase->addWidget(edtFontFilter, 0, Qt::AlignVCenter);
    lblFontFilterTitle->setBuddy(edtFontFilter);

    auto *clearBox = Box(edtFontFilter, QBoxLayout::RightToLeft);
    btnFontFilterClear = Named(new Tovi::TCircleButton(edtFontFilter), "btnFontFilterClear");
    btnFontFilterClear->setFixedSize(21, 21);
    btnFontFilterClear->SetIconPath(QStringLiteral(":/glyphmere/icons/clear.svg"));
    btnFontFilterClear->SetIconMargins(QMargins(4, 4, 4, 4));
    Tovi::SetStyleLookup(btnFontFilterClear, QStringLiteral("transparentcirclebuttonstyle"));
    Dock(clearBox, btnFontFilterClear, {2, 2, 2, 2});
    clearBox->addStretch(1);
    edtFontFilter->setTextMargins(0, 0, 21 + 4, 0);

    lstbxFontNames = Named(new Tovi::TListBox(layoutFontNameBase), "lstbxFontNames");
    lstbxFontNames->setAlternatingRowColors(true);
    lstbxFontNames->setAttribute(Qt::WA_MacShowFocusRect, false);
    lstbxFontNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstbxFontNames->setTextElideMode(Qt::ElideNone);
    // Font names are shown as they are, even one called "Bold".
    Tovi::TLang::SetShownAsSet(lstbxFontNames);
    Dock(nameBase, lstbxFontNames, {0, 2, 0, 0}, 1);
    lblFontNameTitle->setBuddy(lstbxFontNames);

    m_loadingOverlay = new LoadingOverlay(lstbxFontNames);
    rectWaiter = m_loadingOverlay;
    rectWaiterCenter = m_loadingOverlay->rectWaiterCenter;
    indWaiter = m_loadingOverlay->indWaiter;
    textWaiter = m_loadingOverlay->textWaiter;

    splitterFontName = Named(new Tovi::TSplitter(layoutFontBase), "splitterFontName");
    splitterFontName->setFixedWidth(8);
    splitterFontName->SetControl(layoutFontNameBase);
    splitterFontName->SetMinSize(200);
    base->addWidget(splitterFontName);

    // Right half: the favorites.
    layoutFavorites = Named(new QWidget(layoutFontBase), "layoutFavorites");
    Dock(base, layoutFavorites, {0, 2, 2, 2}, 1);
    auto *favorites = Box(layoutFavorites, QBoxLayout::TopToBottom);

    layoutFavoriteTitlesBase = Named(new QWidget(layoutFavorites), "layoutFavoriteTitlesBase");
    layoutFavoriteTitlesBase->setFixedHeight(33);
    favorites->addWidget(layoutFavoriteTitlesBase);
    auto *titles = Box(layoutFavoriteTitlesBase, QBoxLayout::LeftToRight);

    lblFavoritesTitle = Named(new QLabel(QStringLiteral("Sample&Text"), layoutFavoriteTitlesBase),
                              "lblFavoritesTitle");
    lblFavoritesTitle->setFixedWidth(105);
    lblFavoritesTitle->setFont(PixelFont(lblFavoritesTitle->font(), 16));
    lblFavoritesTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Dock(titles, lblFavoritesTitle, {0, 0, 2, 0});

    edtSample = Named(new QLineEdit(layoutFavoriteTitlesBase), "edtSample");
    edtSample->setFixedHeight(29);
    edtSample->setMaxLength(std::numeric_limits<int>::max());
    Tovi::SetStyleLookup(edtSample, QStringLiteral("editstyle"));
    edtSample->setFont(PixelFont(edtSample->font(), 16));
    Dock(titles, edtSample, {2, 2, 4, 2}, 1);
    lblFavoritesTitle->setBuddy(edtSample);

    btnFontColor = Named(new Tovi::TColorButton(layoutFavoriteTitlesBase), "btnFontColor");
    btnFontColor->setFixedSize(32, 29);
    btnFontColor->SetColor(0xFF000000);
    Dock(titles, btnFontColor, {0, 2, 2, 2});

    btnBackColor = Named(new Tovi::TColorButton(layoutFavoriteTitlesBase), "btnBackColor");
    btnBackColor->setFixedSize(32, 29);
    btnBackColor->SetColor(0xFFFFFFFF);
    Dock(titles, btnBackColor, {2, 2, 0, 2});

    cmbbxFontStyle = Named(new QComboBox(layoutFavoriteTitlesBase), "cmbbxFontStyle");
    cmbbxFontStyle->setFixedSize(100, 29);
    cmbbxFontStyle->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"),
                              QStringLiteral("Italic"), QStringLiteral("Bold + Italic")});
    cmbbxFontStyle->setCurrentIndex(0);
    Dock(titles, cmbbxFontStyle, {4, 2, 8, 2});

    spinFontSize = Named(new QSpinBox(layoutFavoriteTitlesBase), "spinFontSize");
    spinFontSize->setFixedSize(84, 25);
    spinFontSize->setRange(1, 128);
    spinFontSize->setValue(20);
    spinFontSize->setCursor(Qt::IBeamCursor);
    spinFontSize->setAlignment(Qt::AlignCenter);
    Dock(titles, spinFontSize, {0, 4, 2, 4});

    lstbxFavorites = Named(new Tovi::TWidgetListBox(layoutFavorites), "lstbxFavorites");
    lstbxFavorites->SetItemHeight(60);
    Tovi::SetStyleLookup(lstbxFavorites, QStringLiteral("favoritesstyle"));
    Dock(favorites, lstbxFavorites, {0, 2, 0, 0}, 1);

    barStatus = Named(new QStatusBar(layoutFavorites), "barStatus");
    barStatus->setFixedHeight(22);
    barStatus->setSizeGripEnabled(true);
    favorites->addWidget(barStatus);
    lblStatusInfo = Named(new QLabel(QStringLiteral("lblStatusInfo"), barStatus), "lblStatusInfo");
    lblStatusInfo->setContentsMargins(4, 0, 0, 0);
    lblStatusInfo->setTextFormat(Qt::PlainText);
    Tovi::TLang::SetShownAsSet(lblStatusInfo);
    barStatus->addWidget(lblStatusInfo, 1);

    // Handlers.
    connect(btnVersion, &QPushButton::clicked, this, &TfrmMain::btnVersionClick);
    connect(edtFontFilter, &QLineEdit::textChanged, this, &TfrmMain::edtFontFilterValidating);
    connect(btnFontFilterClear, &QAbstractButton::clicked, this, &TfrmMain::btnFontFilterClearClick);
    connect(chbxFontJapanese, &QCheckBox::stateChanged, this, &TfrmMain::chbxFontJapaneseChange);
    connect(chbxFontMonoSpace, &QCheckBox::stateChanged, this, &TfrmMain::chbxFontMonoSpaceChange);
    connect(lstbxFontNames, &QListWidget::currentRowChanged, this, &TfrmMain::lstbxFontNamesChange);
    connect(lstbxFontNames, &Tovi::TListBox::ChangeCheck, this, &TfrmMain::lstbxFontNamesChangeCheck);
    connect(spinFontSize, &QSpinBox::valueChanged, this, &TfrmMain::spinFontSizeChange);
    connect(cmbbxFontStyle, &QComboBox::currentIndexChanged, this, &TfrmMain::cmbbxFontStyleChange);
    connect(edtSample, &QLineEdit::textChanged, this, &TfrmMain::edtSampleTyping);
    connect(btnFontColor, &QAbstractButton::clicked, this, &TfrmMain::btnFontColorClick);
    connect(btnBackColor, &QAbstractButton::clicked, this, &TfrmMain::btnBackColorClick);
    connect(lstbxFavorites, &Tovi::TWidgetListBox::ApplyStyleLookup, this,
            &TfrmMain::lstbxFavoritesApplyStyleLookup);
    edtFontFilter->installEventFilter(this);
    edtSample->installEventFilter(this);
}

void TfrmMain::BuildFloatingElements()
{
    rectDisabler = Named(new Tovi::TRectangle(this), "rectDisabler");
    rectDisabler->setGeometry(424, 144, 337, 273);
    rectDisabler->SetFillColor(0x00000000);
    rectDisabler->SetStrokeColor(0x00000000);

    rectColorPopup = Named(new Tovi::TRectangle(this), "rectColorPopup");
    rectColorPopup->setGeometry(756, 33, 208, 241);
    rectColorPopup->SetFillColor(0xFFFFFFFF);
    colorColorPopup = Named(new Tovi::TColorPanel(rectColorPopup), "colorColorPopup");
    colorColorPopup->setGeometry(4, 4, 200, 200);
    colorColorPopup->SetColor(0xFFFFFFFF);
    btnColorPupupClose = Named(new QPushButton(QStringLiteral("&Close"), rectColorPopup),
                               "btnColorPupupClose");
    btnColorPupupClose->setGeometry(120, 209, 82, 22);
    edtColorPopupCode = Named(new QLineEdit(rectColorPopup), "edtColorPopupCode");
    edtColorPopupCode->setGeometry(8, 210, 105, 22);
    edtColorPopupCode->setMaxLength(8);
    // The close button answers Escape and Enter while the popup shows.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
                                    QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, btnColorPupupClose);
        connect(shortcut, &QShortcut::activated, btnColorPupupClose, &QPushButton::click);
    }

    m_copiedNotice = new CopiedNotice(this);
    rectCopied = m_copiedNotice;
    animOpacity = m_copiedNotice->animOpacity;
    lblCopied = m_copiedNotice->lblCopied;
    connect(animOpacity, &QPropertyAnimation::finished, this, &TfrmMain::animOpacityFinish);
    // Centred over the panes by the window's layout, in the same cell.
    m_rootGrid->addWidget(m_copiedNotice, 0, 0, Qt::AlignCenter);

    for (QWidget *floating : {static_cast<QWidget *>(rectDisabler),
                              static_cast<QWidget *>(rectColorPopup),
                              static_cast<QWidget *>(rectCopied)})
        floating->raise();
}

void TfrmMain::BuildMenu()
{
    menuMain = Named(new QMenuBar(this), "menuMain");
    menuAppMenu = Named(menuMain->addMenu(QStringLiteral("AppMenu")), "menuAppMenu");
    menuAppMenuVersion = Named(menuAppMenu->addAction(QStringLiteral("About Glyphmere")),
                               "menuAppMenuVersion");
    menuAppMenuSep = Named(menuAppMenu->addSeparator(), "menuAppMenuSep");
    menuAppMenuQuit = Named(menuAppMenu->addAction(QStringLiteral("Quit Glyphmere")),
                            "menuAppMenuQuit");
    menuAppMenuQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    menuWindow = Named(menuMain->addMenu(QStringLiteral("&Window")), "menuWindow");
    menuWindowShow = Named(menuWindow->addAction(QStringLiteral("&Show")), "menuWindowShow");
    menuWindowSep1 = Named(menuWindow->addSeparator(), "menuWindowSep1");
    menuWindowMinimize = Named(menuWindow->addAction(QStringLiteral("Minimize")),
                               "menuWindowMinimize");
    menuWindowMinimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));

    connect(menuAppMenuVersion, &QAction::triggered, this, &TfrmMain::menuAppMenuVersionClick);
    connect(menuAppMenuQuit, &QAction::triggered, this, &TfrmMain::menuAppMenuQuitClick);
    connect(menuWindowShow, &QAction::triggered, this, &TfrmMain::menuWindowShowClick);
    connect(menuWindowMinimize, &QAction::triggered, this, &TfrmMain::menuWindowMinimizeClick);
}

void TfrmMain::FormCreate()
{
    // 1. Size limits.
    FLimitSize = std::make_unique<Tovi::TLimitSize>(this);
    FLimitSize->SetLimit(800, 400, 0, 0);

    // 2. No menu bar in this window.
    delete menuMain.data();

    // 3. The colour popup.
    FColorDialog = std::make_unique<TColorDialog>(rectColorPopup, rectDisabler, colorColorPopup,
                                                  edtColorPopupCode, btnColorPupupClose);
    connect(FColorDialog.get(), &TColorDialog::OnPick, this, &TfrmMain::ColorDialogPick);

    // 4. The "Copied" notice.
    FCopiedDialog = std::make_unique<Tovi::TRectDialog>(rectCopied, nullptr, nullptr);
    // The whole board as a picture, from the favorites list's menu.
    FComparisonCopier = new TComparisonCopier(this);
    connect(FComparisonCopier, &TComparisonCopier::OnCopied, this, [this] { FavoriteItemCopied(nullptr); });

    // 5 and 6. The top row, which follows the selection of the name list.
    FCurrent = AddFavoriteItem(nullptr);
    SetListBoxFont();

    // 7.
    FColorDialog->Hide();
    FCopiedDialog->Hide();

    // 8 to 10. Texts that follow the language.
    FIsJapanese = langMain->Lang() == QStringLiteral("ja");
    FFontListTitle = QStringLiteral("F&ont Count: %d");
    if (FIsJapanese) {
        FitWidthToText(chbxFontJapanese);
        FitWidthToText(chbxFontMonoSpace);
        FitWidthToText(btnVersion);
        FFontListTitle = QStringLiteral(u"フォント数: %d");
    } else {
        // The design widths hold where the user's font lets the captions fit.
        for (QWidget *control : {static_cast<QWidget *>(chbxFontJapanese),
                                 static_cast<QWidget *>(chbxFontMonoSpace),
                                 static_cast<QWidget *>(btnVersion)})
            WidenToText(control);
    }
    // Every entry fits when chosen, not only the first.
    cmbbxFontStyle->setFixedWidth(std::max(cmbbxFontStyle->width(), cmbbxFontStyle->sizeHint().width()));

    // 11. The first load runs once this handler has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            LoadFontsToFontNames({}, [this] { lstbxFontNames->setFocus(Qt::OtherFocusReason); });
        },
        Qt::QueuedConnection);
}

void TfrmMain::FitWidthToText(QWidget *iControl)
{
    QString caption;
    if (auto *button = qobject_cast<QAbstractButton *>(iControl))
        caption = button->text();
    iControl->setFixedWidth(QFontMetrics(font()).horizontalAdvance(caption) + 32);
}

void TfrmMain::WidenToText(QWidget *iControl)
{
    const int width = iControl->width();
    FitWidthToText(iControl);
    if (iControl->width() < width)
        iControl->setFixedWidth(width);
}

void TfrmMain::FormShow()
{
    if (menuWindowShow)
        menuWindowShow->setEnabled(false);
    if (menuWindowMinimize)
        menuWindowMinimize->setEnabled(true);
}

void TfrmMain::FormHide()
{
    if (menuWindowShow)
        menuWindowShow->setEnabled(true);
    if (menuWindowMinimize)
        menuWindowMinimize->setEnabled(false);
}

void TfrmMain::FormActivate()
{
    if (menuWindowMinimize)
        menuWindowMinimize->setEnabled(true);
}

void TfrmMain::FormDestroy()
{
    FLimitSize.reset();
    FColorDialog.reset();
    FCopiedDialog.reset();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FCentred) {
        FCentred = true;
        if (QScreen *screen = this->screen())
            Tovi::centerWindow(this, screen->availableGeometry().center(), screen);
        else
            Tovi::FitToScreen(this);
    }
    FormShow();
}

void TfrmMain::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == edtFontFilter || watched == edtSample)
            FocusFontNamesByArrowKey(static_cast<QKeyEvent *>(event)->key());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::btnVersionClick()
{
    ShowVersion();
}

void TfrmMain::menuAppMenuVersionClick()
{
    ShowVersion();
}

void TfrmMain::menuAppMenuQuitClick()
{
    QApplication::quit();
}

void TfrmMain::menuWindowShowClick()
{
    show();
}

void TfrmMain::menuWindowMinimizeClick()
{
    showMinimized();
    if (menuWindowMinimize)
        menuWindowMinimize->setEnabled(false);
}

void TfrmMain::ShowVersion()
{
    TfrmVersion::New(this, styleDark);
}

// The name list.

void TfrmMain::LoadFontsToFontNames(Tovi::TLoadFontsDetermineToAddFunc iFunc,
                                    std::function<void()> iProc)
{
    lblStatusInfo->setText(QString());
    m_loadingOverlay->showLoading();
    lstbxFontNames->clear();
    Tovi::LoadFonts(lstbxFontNames, std::move(iFunc),
                    [this, iProc = std::move(iProc)] { FontNamesLoaded(iProc); });
}

void TfrmMain::FontNamesLoaded(const std::function<void()> &iProc)
{
    if (FIsJapanese) {
        for (int k = 0; k < lstbxFontNames->count(); ++k) {
            if (auto *item = Tovi::AsFontItem(lstbxFontNames->item(k))) {
                item->FontProperty()->SetJapaneseStr(kJapaneseLabel);
                item->FontProperty()->SetMonospaceStr(kMonospaceLabel);
            }
        }
    }
    m_loadingOverlay->hideLoading();
    lblFontNameTitle->setText(
        QString(FFontListTitle).replace(QStringLiteral("%d"), QString::number(lstbxFontNames->count())));
    if (iProc)
        iProc();
}

void TfrmMain::Filter(const QString &iText, bool iForce)
{
    const bool isMono = chbxFontMonoSpace->isChecked();
    const bool isJapanese = chbxFontJapanese->isChecked();
    const QString upper = Tovi::UserUpperCase(iText);
    if (upper == FOldFilterText && !iForce)
        return;
    FOldFilterText = upper;
    LoadFontsToFontNames(
        [this, isMono, isJapanese](Tovi::TFontProperty *iProperty) {
            bool result = FOldFilterText.isEmpty()
                          || Tovi::UserUpperCase(iProperty->DisplayName()).contains(FOldFilterText);
            if (isMono && !iProperty->IsMonoSpace())
                result = false;
            if (isJapanese && !iProperty->IsJapanese())
                result = false;
            return result;
        },
        [this] { ReTickFavorites(); });
}

void TfrmMain::ForceFilter()
{
    Filter(edtFontFilter->text(), true);
}

void TfrmMain::FocusFontNamesByArrowKey(int iKey)
{
    if (iKey == Qt::Key_Up || iKey == Qt::Key_Down)
        lstbxFontNames->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::ReTickFavorites()
{
    for (int k = 0; k < lstbxFontNames->count(); ++k) {
        auto *item = Tovi::AsFontItem(lstbxFontNames->item(k));
        if (!item)
            continue;
        if (TFavoriteListItem *row = FindFavoriteItem(item)) {
            row->SetFontPropertyFromItem(item);
            item->SetIsChecked(true);
        }
    }
}

void TfrmMain::edtFontFilterValidating(const QString &iText)
{
    Filter(iText, false);
}

void TfrmMain::btnFontFilterClearClick()
{
    edtFontFilter->setText(QString());
}

void TfrmMain::chbxFontJapaneseChange()
{
    ForceFilter();
}

void TfrmMain::chbxFontMonoSpaceChange()
{
    ForceFilter();
}

void TfrmMain::lstbxFontNamesChange()
{
    auto *item = Tovi::AsFontItem(lstbxFontNames->currentItem());
    if (!item)
        return;
    FCurrent->SetFontPropertyFromItem(item);
    SetFavoriteItemFont(FCurrent);
    lblStatusInfo->setText(Tovi::ShownOnOneLine(item->FontProperty()->ToString()));
}

void TfrmMain::lstbxFontNamesChangeCheck(QListWidgetItem *iItem)
{
    auto *item = Tovi::AsFontItem(iItem);
    if (!item)
        return;
    if (item->IsChecked()) {
        // A font keeps one row, also when the program ticks it again.
        if (FindFavoriteItem(item))
            return;
        TFavoriteListItem *row = AddFavoriteItem(item);
        lstbxFavorites->EnsureVisible(row);
        return;
    }
    const QString realName = item->FontProperty()->RealName();
    ForEachFavoriteItem([this, &realName](TFavoriteListItem *row) {
        if (row->FontProperty() && row->FontProperty()->RealName() == realName) {
            lstbxFavorites->DeleteItem(row);
            return false;
        }
        return true;
    });
}

// The favorites list.

QString TfrmMain::DefaultSampleText()
{
    return QStringLiteral(u"The quick brown fox jumps over the lazy dog "
                          u"すばしっこい茶色の狐はのろまな犬を飛び越える");
}

TFavoriteListItem *TfrmMain::AddFavoriteItem(Tovi::TFontPropertyListItem *iFontItem)
{
    auto *row = new TFavoriteListItem(lstbxFavorites, iFontItem);
    lstbxFavorites->AddItem(row);
    row->ApplyStyleLookup();
    connect(row, &TFavoriteListItem::OnAdd, this, &TfrmMain::FavoriteItemAdd);
    connect(row, &TFavoriteListItem::OnDelete, this, &TfrmMain::FavoriteItemDelete);
    connect(row, &TFavoriteListItem::OnCopied, this, &TfrmMain::FavoriteItemCopied);
    connect(row, &TFavoriteListItem::OnDetail, this, &TfrmMain::FavoriteItemDetail);
    SetFavoriteItemFont(row);
    return row;
}

void TfrmMain::ForEachFavoriteItem(const std::function<bool(TFavoriteListItem *)> &iVisitor) const
{
    for (int k = 1; k < lstbxFavorites->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(lstbxFavorites->Item(k));
        if (!row || row == FCurrent)
            continue;
        if (!iVisitor(row))
            return;
    }
}

TFavoriteListItem *TfrmMain::FindFavoriteItem(Tovi::TFontPropertyListItem *iFontItem) const
{
    if (!iFontItem)
        return nullptr;
    TFavoriteListItem *found = nullptr;
    ForEachFavoriteItem([&](TFavoriteListItem *row) {
        if (Tovi::TFontProperty::IsEqual(row->FontProperty(), iFontItem->FontProperty())) {
            found = row;
            return false;
        }
        return true;
    });
    return found;
}

void TfrmMain::SetFavoriteItemFont(TFavoriteListItem *iItem)
{
    if (!iItem)
        return;
    Tovi::TFontStyles styles;
    switch (cmbbxFontStyle->currentIndex()) {
    case 1:
        styles = Tovi::fsBold;
        break;
    case 2:
        styles = Tovi::fsItalic;
        break;
    case 3:
        styles = Tovi::fsBold | Tovi::fsItalic;
        break;
    default:
        break;
    }
    iItem->SetFontPop(static_cast<float>(spinFontSize->value()), btnFontColor->Color(), styles);
    iItem->SetSample(GetSampleText());
}

void TfrmMain::SetListBoxFont()
{
    SetFavoriteItemFont(FCurrent);
    lstbxFavorites->SetItemHeight(qRound(std::max(spinFontSize->value(), 16) * 3.5));
    lstbxFavorites->BeginUpdate();
    ForEachFavoriteItem([this](TFavoriteListItem *row) {
        SetFavoriteItemFont(row);
        return true;
    });
    lstbxFavorites->EndUpdate();
    lstbxFavorites->InvalidateContentSize();
}

QString TfrmMain::GetSampleText() const
{
    const QString text = edtSample->text();
    return text.isEmpty() ? DefaultSampleText() : text;
}

void TfrmMain::SetFavoritesBackColor()
{
    if (auto *background = qobject_cast<Tovi::TRectangle *>(
            lstbxFavorites->FindStyleResource(QStringLiteral("background"))))
        background->SetFillColor(btnBackColor->Color());
}

void TfrmMain::ColorDialogPick(TColorDialog *Sender, quint32 iColor)
{
    Tovi::TColorButton *button = Sender ? Sender->Sender() : nullptr;
    if (!button)
        return;
    button->SetColor(iColor);
    if (button == btnBackColor)
        SetFavoritesBackColor();
    else
        SetListBoxFont();
}

void TfrmMain::FavoriteItemAdd(TFavoriteListItem *)
{
    auto *item = Tovi::AsFontItem(lstbxFontNames->currentItem());
    if (!item)
        return;
    item->SetIsChecked(true);
    if (!FindFavoriteItem(item))
        AddFavoriteItem(item);
}

void TfrmMain::FavoriteItemDelete(TFavoriteListItem *, Tovi::TFontProperty *iFontProperty)
{
    for (int k = 0; k < lstbxFontNames->count(); ++k) {
        auto *item = Tovi::AsFontItem(lstbxFontNames->item(k));
        if (item && item->FontProperty()->IsEqual(iFontProperty)) {
            item->SetIsChecked(false);
            return;
        }
    }
}

void TfrmMain::FavoriteItemCopied(TFavoriteListItem *)
{
    FCopiedDialog->Show();
    m_copiedNotice->restartFade();
}

void TfrmMain::FavoriteItemDetail(TFavoriteListItem *, Tovi::TFontProperty *iFontProperty,
                                  const Tovi::TTextSettings &iTextSettings)
{
    // The sample without the row's pad spaces.
    TfrmDetailDialog::New(this, GetSampleText(), iFontProperty, iTextSettings, btnBackColor->Color());
}

void TfrmMain::spinFontSizeChange()
{
    SetListBoxFont();
}

void TfrmMain::cmbbxFontStyleChange()
{
    SetListBoxFont();
}

void TfrmMain::edtSampleTyping()
{
    SetListBoxFont();
}

void TfrmMain::btnFontColorClick()
{
    FColorDialog->Show(btnFontColor);
}

void TfrmMain::btnBackColorClick()
{
    FColorDialog->Show(btnBackColor);
}

void TfrmMain::lstbxFavoritesApplyStyleLookup()
{
    SetFavoritesBackColor();
}

void TfrmMain::animOpacityFinish()
{
    FCopiedDialog->Hide();
}

} // namespace Glyphmere
