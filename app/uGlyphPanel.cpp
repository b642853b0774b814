#include "uGlyphPanel.h"

#include "uCharInsert.h"
#include "uControls.h"
#include "uFaceLoader.h"
#include "uGlyphMap.h"
#include "uGlyphMapModel.h"
#include "uWaterfall.h"

#include "Tovi.DarkPalette.h"
#include "Tovi.FontList.Charset.h"
#include "Tovi.FontList.Faces.h"
#include "Tovi.GlyphCoverage.h"
#include "Tovi.Lang.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>

namespace Glyphmere {

namespace {

constexpr int kMargin = 4;
constexpr int kInfoPixels = 11;
constexpr int kInfoLines = 3;
constexpr int kIconSize = 16;

// The family as fontconfig names it: Qt adds " [Foundry]" to some.
QString FontconfigFamily(const QString &family)
{
    const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        return family.left(bracket);
    return family;
}

// A three by three grid of cells, grey while the panel is closed and in
// the focus colour while it is open.
QIcon GridIcon()
{
    QIcon icon;
    for (const auto &[state, color] :
         {std::pair {QIcon::Off, QColor(0xFFA9A9A9)}, std::pair {QIcon::On, QColor(0xFF65C8E0)}}) {
        constexpr int kScale = 2;
        QPixmap pixmap(kIconSize * kScale, kIconSize * kScale);
        pixmap.setDevicePixelRatio(kScale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.2));
        const qreal cell = (kIconSize - 2) / 3.0;
        for (int k = 0; k <= 3; ++k) {
            painter.drawLine(QPointF(1 + k * cell, 1), QPointF(1 + k * cell, kIconSize - 1));
            painter.drawLine(QPointF(1, 1 + k * cell), QPointF(kIconSize - 1, 1 + k * cell));
        }
        painter.fillRect(QRectF(1 + cell, 1 + cell, cell, cell), color);
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal, state);
    }
    return icon;
}

// Texts that are not captions (names for a screen reader, placeholders,
// counts) go through the window's table here.
QString Tr(const QWidget *widget, const char *text)
{
    return Tovi::TLang::TranslateFor(widget, QString::fromUtf8(text));
}

} // namespace

TGlyphPanel::TGlyphPanel(QPlainTextEdit *memo, QWidget *bar, QWidget *parent)
    : QWidget(parent)
    , FMemo(memo)
{
    setObjectName(QStringLiteral("pnlGlyphs"));
    BuildLayout(bar);
    hide();
    connect(FMemo->document(), &QTextDocument::contentsChanged, this, [this] {
        FWaterfallStale = true;
        if (FOpen && stkGlyphPages->currentIndex() == 1)
            RefreshWaterfall();
    });
}

void TGlyphPanel::BuildLayout(QWidget *bar)
{
    // A small square with a grid for a picture: the bar has little room.
    btnGlyphMap = Named(new QPushButton(bar), "btnGlyphMap");
    btnGlyphMap->setCheckable(true);
    btnGlyphMap->setAutoDefault(false);
    btnGlyphMap->setAccessibleName(Tr(this, "Glyph map"));
    btnGlyphMap->setIcon(GridIcon());
    btnGlyphMap->setIconSize(QSize(kIconSize, kIconSize));
    // A shortcut of the window rather than the button's own, which would
    // take the focus from the panel and click only a moment later.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), parentWidget());
    btnGlyphMap->setToolTip(btnGlyphMap->accessibleName() + QStringLiteral(" (")
                            + shortcut->key().toString(QKeySequence::NativeText)
                            + QLatin1Char(')'));
    connect(shortcut, &QShortcut::activated, btnGlyphMap, &QAbstractButton::toggle);
    connect(btnGlyphMap, &QAbstractButton::toggled, this, &TGlyphPanel::SetOpen);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(kMargin, 0, 0, 0);
    root->setSpacing(kMargin);

    auto *pages = new QHBoxLayout;
    pages->setSpacing(kMargin);
    btnGlyphPage = Named(new QPushButton(Tr(this, "Glyphs"), this), "btnGlyphPage");
    btnWaterfallPage = Named(new QPushButton(Tr(this, "Waterfall"), this), "btnWaterfallPage");
    for (QPushButton *button : {btnGlyphPage, btnWaterfallPage}) {
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoDefault(false);
        pages->addWidget(button);
    }
    btnGlyphPage->setChecked(true);
    // The dark face shows a checked button only faintly.
    const QString checkedSheet = QStringLiteral("QPushButton:checked { color: %1; }")
                                     .arg(QColor::fromRgba(Tovi::DarkColor::checkedText)
                                              .name(QColor::HexArgb));
    btnGlyphPage->setStyleSheet(checkedSheet);
    btnWaterfallPage->setStyleSheet(checkedSheet);
    root->addLayout(pages);

    stkGlyphPages = Named(new QStackedWidget(this), "stkGlyphPages");
    root->addWidget(stkGlyphPages, 1);

    auto *mapPage = Named(new QWidget(stkGlyphPages), "layoutGlyphPage");
    auto *mapBox = new QVBoxLayout(mapPage);
    mapBox->setContentsMargins(0, 0, 0, 0);
    mapBox->setSpacing(kMargin);
    auto *blockRow = new QBoxLayout(QBoxLayout::LeftToRight);
    FBlockRow = blockRow;
    blockRow->setSpacing(kMargin);
    lblGlyphBlock = Named(new QLabel(Tr(this, "Unicode block"), mapPage), "lblGlyphBlock");
    lblGlyphBlock->setTextFormat(Qt::PlainText);
    cmbbxGlyphBlock = Named(new QComboBox(mapPage), "cmbbxGlyphBlock");
    // A screen reader names a drop-down by its label.
    lblGlyphBlock->setBuddy(cmbbxGlyphBlock);
    cmbbxGlyphBlock->setAccessibleName(lblGlyphBlock->text());
    cmbbxGlyphBlock->view()->setAccessibleName(lblGlyphBlock->text());
    cmbbxGlyphBlock->addItem(Tr(this, "All blocks"), 0);
    // Block names are long; the list shows them whole.
    cmbbxGlyphBlock->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbbxGlyphBlock->setMinimumContentsLength(8);
    blockRow->addWidget(lblGlyphBlock);
    blockRow->addWidget(cmbbxGlyphBlock, 1);
    mapBox->addLayout(blockRow);
    edtGlyphSearch = Named(new QLineEdit(mapPage), "edtGlyphSearch");
    edtGlyphSearch->setPlaceholderText(Tr(this, "Search by name or code"));
    edtGlyphSearch->setAccessibleName(edtGlyphSearch->placeholderText());
    mapBox->addWidget(edtGlyphSearch);
    grdGlyphs = Named(new TGlyphMap(mapPage), "grdGlyphs");
    grdGlyphs->setAccessibleName(Tr(this, "Glyph map"));
    grdGlyphs->setFixedWidth(grdGlyphs->GridWidth());
    grdGlyphs->setMinimumHeight(3 * TGlyphMap::kCellSize + 2 * grdGlyphs->frameWidth());
    mapBox->addWidget(grdGlyphs, 1);
    lblGlyphInfo = Named(new QLabel(mapPage), "lblGlyphInfo");
    lblGlyphInfo->setTextFormat(Qt::PlainText);
    Tovi::TLang::SetShownAsSet(lblGlyphInfo);
    lblGlyphInfo->setWordWrap(true);
    lblGlyphInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGlyphInfo->setFont(PixelFont(lblGlyphInfo->font(), kInfoPixels));
    lblGlyphInfo->setFixedHeight(QFontMetrics(lblGlyphInfo->font()).lineSpacing() * kInfoLines + 2);
    lblGlyphInfo->setFixedWidth(grdGlyphs->GridWidth());
    mapBox->addWidget(lblGlyphInfo);
    stkGlyphPages->addWidget(mapPage);

    scrlWaterfall = Named(new QScrollArea(stkGlyphPages), "scrlWaterfall");
    scrlWaterfall->setAccessibleName(Tr(this, "Waterfall"));
    scrlWaterfall->setWidgetResizable(true);
    scrlWaterfall->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wtrWaterfall = Named(new TWaterfall, "wtrWaterfall");
    scrlWaterfall->setWidget(wtrWaterfall);
    stkGlyphPages->addWidget(scrlWaterfall);

    setFixedWidth(PanelWidth());

    connect(btnGlyphPage, &QAbstractButton::clicked, this, [this] { ShowPage(0); });
    connect(btnWaterfallPage, &QAbstractButton::clicked, this, [this] { ShowPage(1); });
    connect(cmbbxGlyphBlock, &QComboBox::currentIndexChanged, this, &TGlyphPanel::ApplyFilter);
    connect(edtGlyphSearch, &QLineEdit::textChanged, this, &TGlyphPanel::ApplyFilter);
    connect(grdGlyphs, &TGlyphMap::CharActivated, this, &TGlyphPanel::grdGlyphsCharActivated);
    connect(grdGlyphs, &TGlyphMap::FontsWithCharRequested, this,
            &TGlyphPanel::FontsWithCharRequested);
    connect(grdGlyphs, &TGlyphMap::CharPointed, this, &TGlyphPanel::ShowInfo);
}

void TGlyphPanel::FitBlockRow()
{
    QStyleOptionComboBox option;
    option.initFrom(cmbbxGlyphBlock);
    option.rect = QRect(0, 0, 1000, cmbbxGlyphBlock->sizeHint().height());
    const int frame = 1000
        - cmbbxGlyphBlock->style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                               cmbbxGlyphBlock)
              .width();
    const QFontMetrics metrics(cmbbxGlyphBlock->font());
    int entry = metrics.horizontalAdvance(QLatin1Char('x')) * 8;
    for (int k = 0; k < cmbbxGlyphBlock->count(); ++k)
        entry = std::max(entry, metrics.horizontalAdvance(cmbbxGlyphBlock->itemText(k)));
    const int beside = lblGlyphBlock->sizeHint().width() + kMargin + entry + frame;
    FBlockRow->setDirection(beside > grdGlyphs->GridWidth() ? QBoxLayout::TopToBottom
                                                            : QBoxLayout::LeftToRight);
}

void TGlyphPanel::ChainTabOrder(QWidget *after)
{
    QWidget *previous = after;
    for (QWidget *next :
         std::initializer_list<QWidget *> {btnGlyphMap, btnGlyphPage, btnWaterfallPage,
                                           cmbbxGlyphBlock, edtGlyphSearch, grdGlyphs}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

int TGlyphPanel::PanelWidth() const { return grdGlyphs->GridWidth() + kMargin; }

int TGlyphPanel::PanelWidthFor(int columns) const
{
    return grdGlyphs->GridWidthFor(columns) + kMargin;
}

void TGlyphPanel::SetColumns(int columns)
{
    TGlyphMapModel *model = grdGlyphs->Model();
    const std::optional<char32_t> current = model->CodeAt(grdGlyphs->currentIndex());
    model->SetColumns(columns);
    if (current) {
        const QModelIndex again = model->IndexOf(*current);
        if (again.isValid()) {
            grdGlyphs->setCurrentIndex(again);
            grdGlyphs->scrollTo(again);
        }
    }
    grdGlyphs->setFixedWidth(grdGlyphs->GridWidth());
    lblGlyphInfo->setFixedWidth(grdGlyphs->GridWidth());
    setFixedWidth(PanelWidth());
    FitBlockRow();
}

void TGlyphPanel::SetTextSettings(const Tovi::TTextSettings &settings, quint32 backColor)
{
    const bool faceChanged = settings.Family != FSettings.Family || settings.Bold != FSettings.Bold
        || settings.Italic != FSettings.Italic;
    FSettings = settings;
    FText = QColor::fromRgba(settings.FontColor);
    FBack = QColor::fromRgba(backColor);
    // The family by the name Qt has its faces under, as the rows draw it.
    const QFont face = Tovi::SampleFont(FSettings);
    grdGlyphs->SetFaceFont(face);
    grdGlyphs->SetColors(FText, FBack);
    wtrWaterfall->SetFaceFont(face);
    wtrWaterfall->SetColors(FText, FBack);
    if (faceChanged && FLoaded) {
        FLoaded = false;
        if (FOpen)
            LoadCharacters();
    }
}

void TGlyphPanel::SetSample(const QString &sample)
{
    FSample = sample;
    FWaterfallStale = true;
    if (FOpen && stkGlyphPages->currentIndex() == 1)
        RefreshWaterfall();
}

void TGlyphPanel::SetOpen(bool open)
{
    if (open == FOpen)
        return;
    FOpen = open;
    {
        const QSignalBlocker blocker(btnGlyphMap);
        btnGlyphMap->setChecked(open);
    }
    if (open) {
        if (!FLoaded)
            LoadCharacters();
        if (stkGlyphPages->currentIndex() == 1)
            RefreshWaterfall();
        show();
        if (stkGlyphPages->currentIndex() == 0)
            grdGlyphs->setFocus(Qt::OtherFocusReason);
        else
            btnWaterfallPage->setFocus(Qt::OtherFocusReason);
    } else {
        // The focus would go with the panel; the editor takes it back.
        const bool hadFocus = isAncestorOf(QApplication::focusWidget());
        hide();
        if (hadFocus)
            FMemo->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT OpenChanged(open);
}

void TGlyphPanel::LoadCharacters()
{
    std::vector<char32_t> characters;
    // The characters of the face the cells are drawn from.
    if (const std::optional<Tovi::TFaceFile> drawn = TFaceLoader::Instance().DrawnFace(
            FSettings.Family, grdGlyphs->FaceFont())) {
        characters = Tovi::FileFaceCharacters(drawn->File, drawn->Index);
    } else {
        const QFont face = FSettings.Font();
        QString family = FSettings.Family;
        if (family.isEmpty())
            family = QFontInfo(face).family();
        characters = Tovi::FaceCharacters(FontconfigFamily(family), FSettings.Bold ? 700 : 400,
                                          FSettings.Italic);
    }
    FLoaded = true;

    TGlyphMapModel *model = grdGlyphs->Model();
    {
        const QSignalBlocker blocker(cmbbxGlyphBlock);
        while (cmbbxGlyphBlock->count() > 1)
            cmbbxGlyphBlock->removeItem(cmbbxGlyphBlock->count() - 1);
        cmbbxGlyphBlock->setCurrentIndex(0);
        model->SetFilter(0, edtGlyphSearch->text());
        model->SetCharacters(std::move(characters));
        for (const TGlyphMapModel::TBlock &block : model->Blocks())
            cmbbxGlyphBlock->addItem(QStringLiteral("%1 (%2)").arg(block.Name).arg(block.Count),
                                     block.Block);
    }
    FitBlockRow();
    ShowInfo(grdGlyphs->currentIndex());
}

void TGlyphPanel::ApplyFilter()
{
    TGlyphMapModel *model = grdGlyphs->Model();
    const std::optional<char32_t> current = model->CodeAt(grdGlyphs->currentIndex());
    model->SetFilter(cmbbxGlyphBlock->currentData().toInt(), edtGlyphSearch->text());
    // The cell the user was on stays current when it is still shown.
    if (current) {
        const QModelIndex again = model->IndexOf(*current);
        if (again.isValid()) {
            grdGlyphs->setCurrentIndex(again);
            grdGlyphs->scrollTo(again);
        }
    }
    ShowInfo(grdGlyphs->currentIndex());
}

void TGlyphPanel::ShowInfo(const QModelIndex &index)
{
    TGlyphMapModel *model = grdGlyphs->Model();
    if (const std::optional<char32_t> code = model->CodeAt(index)) {
        lblGlyphInfo->setText(TGlyphMapModel::Describe(*code));
        return;
    }
    if (model->CharacterCount() == 0)
        lblGlyphInfo->setText(Tr(this, "No characters"));
    else
        lblGlyphInfo->setText(Tr(this, "%1 characters").arg(model->ShownCount()));
}

void TGlyphPanel::ShowPage(int page)
{
    btnGlyphPage->setChecked(page == 0);
    btnWaterfallPage->setChecked(page == 1);
    if (page == 1)
        RefreshWaterfall();
    stkGlyphPages->setCurrentIndex(page);
}

void TGlyphPanel::RefreshWaterfall()
{
    if (!FWaterfallStale)
        return;
    FWaterfallStale = false;
    const QString first = FMemo->document()->firstBlock().text();
    wtrWaterfall->SetText(first.isEmpty() ? FSample : first);
}

void TGlyphPanel::grdGlyphsCharActivated(char32_t code) { InsertCharCode(FMemo, code); }

} // namespace Glyphmere
