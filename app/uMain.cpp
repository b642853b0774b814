#include "uMain.h"

#include "ColorPopup.h"
#include "ComparisonImage.h"
#include "Controls.h"
#include "CopiedNotice.h"
#include "DockLayout.h"
#include "FaceChoice.h"
#include "FavoritesPane.h"
#include "FileOpening.h"
#include "LoadingOverlay.h"
#include "MainAccess.h"
#include "NameListPane.h"
#include "uColorDialog.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "ColorButton.h"
#include "ColorPanel.h"
#include "FitScreen.h"
#include "Lang.h"
#include "PlatformLocale.h"
#include "Shapes.h"
#include "Splitter.h"
#include "StyleBook.h"
#include "Tovi.LimitSize.h"
#include "Tovi.Utils.RectDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace Glyphmere {

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Glyphmere"));

    styleDark = Named(new Tovi::TStyleBook(this), "styleDark");
    langMain = Named(new Tovi::Lang(this), "langMain");
    // The look comes first, so that every part starts under the sheet: styled
    // once, not restyled, and the restyle builds nothing (such as the style
    // list's popup).
    styleDark->ApplyTo(this);

    buildLayout();
    buildFloatingElements();
    wirePanes();
    setUpMainWindowAccess({this, m_nameList, m_favorites, m_colorPopup, m_copiedNotice});
    resize(Scaled(QSize(1024, 640)));

    // The table is in force before the creation handler runs, so that it
    // already sees the Japanese captions.
    langMain->loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/ja.lang"));
    langMain->setLang(Tovi::userLanguage());

    FormCreate();
}

TfrmMain::~TfrmMain() { FormDestroy(); }

void TfrmMain::buildLayout()
{
    // One cell: the panes fill it, the "Copied" notice floats centred over them.
    m_rootGrid = new QGridLayout(this);
    m_rootGrid->setContentsMargins(0, 0, 0, 0);
    m_rootGrid->setSpacing(0);
    layoutFontBase = Named(new QWidget(this), "layoutFontBase");
    m_rootGrid->addWidget(layoutFontBase, 0, 0);

    auto *base = dockBox(layoutFontBase, QBoxLayout::LeftToRight);
    m_nameList = new NameListPane(layoutFontBase);
    dock(base, m_nameList, {2, 2, 0, 2});

    splitterFontName = Named(new Tovi::Splitter(layoutFontBase), "splitterFontName");
    splitterFontName->setFixedWidth(8);
    splitterFontName->setControl(m_nameList);
    splitterFontName->setMinSize(Scaled(200));
    base->addWidget(splitterFontName);

    m_favorites = new FavoritesPane(layoutFontBase);
    dock(base, m_favorites, {0, 2, 2, 2}, 1);
}

void TfrmMain::buildFloatingElements()
{
    rectDisabler = Named(new Tovi::TRectangle(this), "rectDisabler");
    rectDisabler->setGeometry(Scaled(QRect(424, 144, 337, 273)));
    rectDisabler->setFillColor(0x00000000);
    rectDisabler->setStrokeColor(0x00000000);

    auto *colorPopup = new ColorPopup(this);
    m_colorPopup = colorPopup;

    m_copiedNotice = new CopiedNotice(this);
    connect(m_copiedNotice, &CopiedNotice::faded, this, &TfrmMain::animOpacityFinish);
    m_rootGrid->addWidget(m_copiedNotice, 0, 0, Qt::AlignCenter);

    for (QWidget *floating :
         {static_cast<QWidget *>(rectDisabler), static_cast<QWidget *>(m_colorPopup),
          static_cast<QWidget *>(m_copiedNotice)})
        floating->raise();
}

void TfrmMain::wirePanes()
{
    // The name list drives the favorites: its selection shows in the top
    // row and the status line, its ticks add and remove rows.
    connect(m_nameList, &NameListPane::loadStarted, m_favorites, &FavoritesPane::clearStatus);
    connect(m_nameList, &NameListPane::currentFontChanged, m_favorites,
            &FavoritesPane::showCurrentFont);
    connect(m_nameList, &NameListPane::fontTicked, m_favorites, &FavoritesPane::addRowFor);
    connect(m_nameList, &NameListPane::fontUnticked, m_favorites, &FavoritesPane::removeRowFor);
    connect(m_nameList, &NameListPane::versionRequested, this, &TfrmMain::btnVersionClick);
    m_fileOpening = new FileOpening(this, m_nameList);
    m_nameList->setFavorites(m_favorites);
    connect(m_favorites, &FavoritesPane::sampleChanged, m_nameList, &NameListPane::followSample);
    // Up and Down in the sample edit reach the name list too.
    connect(m_favorites, &FavoritesPane::sampleKeyPressed, m_nameList,
            &NameListPane::FocusFontNamesByArrowKey);

    // The rows' buttons reach back into the name list and the notice.
    connect(m_favorites, &FavoritesPane::rowAdded, this, [this](TFavoriteListItem *row) {
        connect(row, &TFavoriteListItem::OnAdd, this, &TfrmMain::FavoriteItemAdd);
        connect(row, &TFavoriteListItem::OnDelete, this, &TfrmMain::FavoriteItemDelete);
        connect(row, &TFavoriteListItem::OnCopied, this, &TfrmMain::FavoriteItemCopied);
        connect(row, &TFavoriteListItem::OnDetail, this, &TfrmMain::FavoriteItemDetail);
    });
}

void TfrmMain::FormCreate()
{
    // 1. Size limits.
    FLimitSize = std::make_unique<Tovi::TLimitSize>(this);
    const QSize minimum = leastSize(QSize(800, 400), screen());
    FLimitSize->SetLimit(minimum.width(), minimum.height(), 0, 0);

    // 2. No menu bar in this window: none is built.

    // 3. The colour popup.
    FColorDialog = m_colorPopup->makeDialog(rectDisabler);
    connect(FColorDialog.get(), &TColorDialog::OnPick, m_favorites,
            &FavoritesPane::ColorDialogPick);
    m_favorites->setColorDialog(FColorDialog.get());

    // 4. The "Copied" notice.
    FCopiedDialog = std::make_unique<Tovi::TRectDialog>(m_copiedNotice, nullptr, nullptr);
    // The whole board as a picture, from the favorites list's menu.
    m_comparisonCopier = new ComparisonCopier(this, m_favorites, langMain);
    connect(m_comparisonCopier, &ComparisonCopier::OnCopied, this,
            [this] { FavoriteItemCopied(nullptr); });

    // 5 and 6. The top row, which follows the selection of the name list.
    m_favorites->addTopRow();
    m_favorites->SetListBoxFont();

    // 7.
    FColorDialog->Hide();
    FCopiedDialog->Hide();

    // 8 to 10. Texts that follow the language.
    FIsJapanese = langMain->language() == QStringLiteral("ja");
    m_nameList->setJapaneseLabels(FIsJapanese);
    m_nameList->setFontListTitle(QStringLiteral("F&ont Count: %d"));
    const QList<QWidget *> captioned = m_nameList->captionedControls();
    if (FIsJapanese) {
        for (QWidget *control : captioned)
            FitWidthToText(control);
        m_nameList->setFontListTitle(QStringLiteral(u"フォント数: %d"));
    } else {
        // The design widths hold where the user's font lets the captions fit.
        for (QWidget *control : captioned)
            widenToText(control);
    }
    m_favorites->fitCaptions();

    // 11. The first load runs once this handler has returned.
    QMetaObject::invokeMethod(
        this,
        [this] { m_nameList->LoadFontsToFontNames({}, [this] { m_nameList->focusNameList(); }); },
        Qt::QueuedConnection);
}

void TfrmMain::FitWidthToText(QWidget *control)
{
    QString caption;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        caption = button->text();
    control->setFixedWidth(QFontMetrics(control->font()).horizontalAdvance(caption) + Scaled(32));
}

void TfrmMain::widenToText(QWidget *control)
{
    const int width = control->width();
    FitWidthToText(control);
    if (control->width() < width)
        control->setFixedWidth(width);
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
    if (!m_centred) {
        m_centred = true;
        if (QScreen *screen = this->screen())
            Tovi::centerWindow(this, screen->availableGeometry().center(), screen);
        else
            Tovi::fitToScreen(this);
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

void TfrmMain::ShowVersion() { TfrmVersion::New(this, styleDark); }

void TfrmMain::btnVersionClick() { ShowVersion(); }

void TfrmMain::openFontFiles(const QStringList &paths) { m_fileOpening->Open(paths); }

// No menu is built, so nothing raises these; they are what its items
// would do on a platform that gets one back.

void TfrmMain::menuAppMenuVersionClick() { ShowVersion(); }

void TfrmMain::menuAppMenuQuitClick() { QApplication::quit(); }

void TfrmMain::menuWindowShowClick() { show(); }

void TfrmMain::menuWindowMinimizeClick()
{
    showMinimized();
    if (menuWindowMinimize)
        menuWindowMinimize->setEnabled(false);
}

void TfrmMain::FavoriteItemAdd(TFavoriteListItem *)
{
    // Exactly one row for the selected font, whether or not the tick
    // itself added it.
    Tovi::TFontProperty *font = m_nameList->tickCurrentFont();
    if (!font)
        return;
    if (!m_favorites->FindFavoriteItem(font))
        m_favorites->AddFavoriteItem(font);
}

void TfrmMain::FavoriteItemDelete(TFavoriteListItem *, Tovi::TFontProperty *fontProperty)
{
    // The row has already left the list.
    m_nameList->untickFont(fontProperty);
}

void TfrmMain::FavoriteItemCopied(TFavoriteListItem *)
{
    FCopiedDialog->Show();
    m_copiedNotice->restartFade();
}

void TfrmMain::FavoriteItemDetail(TFavoriteListItem *, Tovi::TFontProperty *fontProperty,
                                  const Tovi::TTextSettings &textSettings)
{
    // The sample without the row's pad spaces.
    TfrmDetailDialog *dialog = TfrmDetailDialog::New(
        this, m_favorites->GetSampleText(), fontProperty, textSettings, m_favorites->backColor());
    dialog->SetFeatures(m_favorites->Features());
    // Features are shared by every drawing of the fonts, open windows too.
    connect(m_favorites, &FavoritesPane::featuresChanged, dialog,
            [this, dialog] { dialog->SetFeatures(m_favorites->Features()); });
    // The list of fonts with some characters is shown here, in front.
    connect(dialog, &TfrmDetailDialog::fontsWithCharactersRequested, this,
            [this](const QString &characters) {
                m_nameList->filterByCharacters(characters);
                raise();
                activateWindow();
            });
}

void TfrmMain::animOpacityFinish() { FCopiedDialog->Hide(); }

} // namespace Glyphmere
