// The panel builds two pages and keeps the picked cell, the filter and the
// waterfall in step with the editor; one class, so one file.
#include "uGlyphPanel.h"

#include "SampleFont.h"
#include "uCharInsert.h"
#include "uControls.h"
#include "uDetailBar.h"
#include "uFaceLoader.h"
#include "uGlyphMap.h"
#include "uGlyphMapModel.h"
#include "uUnencodedGlyphs.h"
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
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>

namespace Glyphmere {

namespace {

// It is the gap between controls and also the panel's left margin, so PanelWidthFor and
// FitBlockRow reckon with the same number; a different margin in BuildLayout would have to reach
// both.
constexpr int kMargin = 4;
constexpr int kInfoPixels = 11;
constexpr int kInfoLines = 3;
constexpr int kIconSize = 16;
constexpr int kPreviewSize = 64;
constexpr int kPreviewPixels = 48;

// The family as fontconfig names it: Qt adds " [Foundry]" to some.
QString FontconfigFamily(const QString &family)
{
    // "Foo Sans [Bar]" becomes "Foo Sans". Only a bracket that closes the name is cut, and a name
    // that begins with " [" is kept whole, so the result is not empty unless the family was.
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
        // The pixmap has 32 by 32 device pixels but is drawn in 16 by 16 units. A cell is 14 / 3,
        // about 4.67, which puts the lines at 1, 5.67, 10.33 and 15 and leaves one unit free on
        // each side.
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

// The face the map and waterfall draw: the family upright and regular,
// whatever style the row has.
QFont MapFace(const Tovi::TTextSettings &settings)
{
    // The family by the name Qt has its faces under, as the rows draw it.
    QFont face = SampleFont(settings);
    // These reset weight and slant only; a style name set by SampleFont stays, which is why
    // SetTextSettings compares it.
    face.setBold(false);
    face.setItalic(false);
    return face;
}

// Texts that are not captions (names for a screen reader, placeholders,
// counts) go through the window's table here.
QString Tr(const QWidget *widget, const char *text)
{
    return Tovi::TLang::TranslateFor(widget, QString::fromUtf8(text));
}

} // namespace

TGlyphPanel::TGlyphPanel(QPlainTextEdit *memo, TDetailBar *bar, QWidget *parent)
    : QWidget(parent)
    , FMemo(memo)
{
    // The controls must exist before the document is connected, because the slot reads the page
    // stack. The explicit hide matches FOpen being false and keeps the panel hidden when its
    // window is shown. From then on SetOpen is the one place that shows or hides it, and the
    // face's characters are not read until the first opening.
    setObjectName(QStringLiteral("pnlGlyphs"));
    BuildLayout(bar);
    hide();
    // An edit only marks the waterfall stale unless its page is on view; SetOpen and ShowPage
    // catch up later, so typing costs nothing while it is hidden.
    connect(FMemo->document(), &QTextDocument::contentsChanged, this, [this] {
        FWaterfallStale = true;
        if (FOpen && stkGlyphPages->currentIndex() == 1)
            RefreshWaterfall();
    });
}

void TGlyphPanel::BuildLayout(TDetailBar *bar)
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
    // The shortcut hangs on the panel's parent, since one owned by the hidden panel would not fire
    // and could never open it.
    btnGlyphMap->setToolTip(btnGlyphMap->accessibleName() + QStringLiteral(" (")
                            + shortcut->key().toString(QKeySequence::NativeText)
                            + QLatin1Char(')'));
    connect(shortcut, &QShortcut::activated, btnGlyphMap, &QAbstractButton::toggle);
    // Both the click and the shortcut go through the button's toggled signal, so SetOpen sees one
    // path for the two.
    connect(btnGlyphMap, &QAbstractButton::toggled, this, &TGlyphPanel::SetOpen);
    bar->SetGlyphMapButton(btnGlyphMap);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(kMargin, 0, 0, 0);
    root->setSpacing(kMargin);

    auto *pages = new QHBoxLayout;
    pages->setSpacing(kMargin);
    btnGlyphPage = Named(new QPushButton(Tr(this, "Glyphs"), this), "btnGlyphPage");
    btnWaterfallPage = Named(new QPushButton(Tr(this, "Waterfall"), this), "btnWaterfallPage");
    for (QPushButton *button : {btnGlyphPage, btnWaterfallPage}) {
        button->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as a radio group: checking one clears
        // the other, and a click on the checked one leaves it checked.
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
    // This entry stays at index 0 for good; LoadCharacters removes and refills only what follows
    // it. The item's data is the value ApplyFilter hands to the model.
    cmbbxGlyphBlock->addItem(Tr(this, "All blocks"), TGlyphMapModel::kAllBlocks);
    // Block names are long; the list shows them whole.
    cmbbxGlyphBlock->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the size hint does not grow with the entries, so a long block name cannot
    // widen the panel. FitBlockRow uses the same eight letters as its smallest entry.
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
    grdGlyphs->setMinimumWidth(grdGlyphs->GridWidthFor(TGlyphMapModel::kMinColumns));
    grdGlyphs->setMinimumHeight(3 * TGlyphMap::kCellSize + 2 * grdGlyphs->frameWidth());
    mapBox->addWidget(grdGlyphs, 1);

    auto *pickedRow = new QHBoxLayout;
    pickedRow->setSpacing(kMargin);
    lblGlyphPreview = Named(new QLabel(mapPage), "lblGlyphPreview");
    lblGlyphPreview->setTextFormat(Qt::PlainText);
    Tovi::TLang::SetShownAsSet(lblGlyphPreview);
    lblGlyphPreview->setAlignment(Qt::AlignCenter);
    lblGlyphPreview->setFixedSize(kPreviewSize, kPreviewSize);
    pickedRow->addWidget(lblGlyphPreview);
    lblGlyphInfo = Named(new QLabel(mapPage), "lblGlyphInfo");
    lblGlyphInfo->setTextFormat(Qt::PlainText);
    Tovi::TLang::SetShownAsSet(lblGlyphInfo);
    lblGlyphInfo->setWordWrap(true);
    lblGlyphInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGlyphInfo->setFont(PixelFont(lblGlyphInfo->font(), kInfoPixels));
    // Room for three lines is held even for a short description, so the grid above does not change
    // height from one pick to the next.
    lblGlyphInfo->setMinimumHeight(QFontMetrics(lblGlyphInfo->font()).lineSpacing() * kInfoLines
                                   + 2);
    // A long name wraps rather than widening the panel.
    lblGlyphInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pickedRow->addWidget(lblGlyphInfo, 1);
    btnGlyphInsert = Named(new QPushButton(Tr(this, "Insert"), mapPage), "btnGlyphInsert");
    btnGlyphInsert->setAutoDefault(false);
    btnGlyphInsert->setToolTip(
        Tr(this, "Puts the character at the caret (Enter or a double click in the map)"));
    pickedRow->addWidget(btnGlyphInsert, 0, Qt::AlignTop);
    mapBox->addLayout(pickedRow);
    stkGlyphPages->addWidget(mapPage);

    scrlWaterfall = Named(new QScrollArea(stkGlyphPages), "scrlWaterfall");
    scrlWaterfall->setAccessibleName(Tr(this, "Waterfall"));
    scrlWaterfall->setWidgetResizable(true);
    // The lines wrap to the panel's width.
    scrlWaterfall->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It is made without a parent because setWidget hands it to the scroll area, which then owns
    // it.
    wtrWaterfall = Named(new TWaterfall, "wtrWaterfall");
    scrlWaterfall->setWidget(wtrWaterfall);
    stkGlyphPages->addWidget(scrlWaterfall);

    // The connections come last on purpose: adding the first entry to the drop-down already emits
    // currentIndexChanged, and ApplyFilter needs the grid. The page buttons use clicked, not
    // toggled, so the setChecked calls in ShowPage do not call it again.
    connect(btnGlyphPage, &QAbstractButton::clicked, this, [this] { ShowPage(0); });
    connect(btnWaterfallPage, &QAbstractButton::clicked, this, [this] { ShowPage(1); });
    connect(cmbbxGlyphBlock, &QComboBox::currentIndexChanged, this, &TGlyphPanel::ApplyFilter);
    connect(edtGlyphSearch, &QLineEdit::textChanged, this, &TGlyphPanel::ApplyFilter);
    connect(grdGlyphs, &TGlyphMap::CharActivated, this, &TGlyphPanel::grdGlyphsCharActivated);
    connect(grdGlyphs, &TGlyphMap::FontsWithCharRequested, this,
            &TGlyphPanel::FontsWithCharRequested);
    // This is the selection model the grid has now. Setting another model on the grid would
    // replace it, and ShowInfo would no longer follow the current cell.
    connect(grdGlyphs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { ShowInfo(current); });
    connect(btnGlyphInsert, &QAbstractButton::clicked, this, &TGlyphPanel::btnGlyphInsertClick);
}

void TGlyphPanel::FitBlockRow()
{
    // The style is asked how much of a drop-down 1000 pixels wide is left for text; the rest is
    // frame and arrow. If it leaves 970, the frame is 30. The 1000 is only a probe width.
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
    // The widest entry counts, not the current one, so the row does not change its direction when
    // another block is chosen.
    for (int k = 0; k < cmbbxGlyphBlock->count(); ++k)
        entry = std::max(entry, metrics.horizontalAdvance(cmbbxGlyphBlock->itemText(k)));
    const int beside = lblGlyphBlock->sizeHint().width() + kMargin + entry + frame;
    // The panel's left margin is taken off its width. At 260 wide there is room for 256, so a
    // caption of 120, a gap of 4, an entry of 110 and a frame of 30, together 264, go one above
    // the other.
    FBlockRow->setDirection(beside > width() - kMargin ? QBoxLayout::TopToBottom
                                                       : QBoxLayout::LeftToRight);
}

void TGlyphPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitBlockRow();
}

void TGlyphPanel::ChainTabOrder(QWidget *after)
{
    // Each call puts one widget right after the one before, so the list is the tab order. The
    // toggle sits in the bar rather than the panel, but it has to be in the same window for
    // setTabOrder to work.
    QWidget *previous = after;
    for (QWidget *next : std::initializer_list<QWidget *> {
             btnGlyphMap, btnGlyphPage, btnWaterfallPage, cmbbxGlyphBlock, edtGlyphSearch,
             grdGlyphs, btnGlyphInsert}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// This must stay the last entry of the list in ChainTabOrder, or a caller that chains on from here
// would cut the controls after it out of order.
QWidget *TGlyphPanel::LastInTabOrder() const { return btnGlyphInsert; }

int TGlyphPanel::PanelWidthFor(int columns) const
{
    return grdGlyphs->GridWidthFor(columns) + kMargin;
}

void TGlyphPanel::SetTextSettings(const Tovi::TTextSettings &settings, quint32 backColor)
{
    // The old face has to be worked out before FSettings is overwritten, or the comparison below
    // would find no change.
    const QFont before = MapFace(FSettings);
    FSettings = settings;
    FText = QColor::fromRgba(settings.FontColor);
    FBack = QColor::fromRgba(backColor);
    const QFont face = MapFace(FSettings);
    // Another face of the family (a named style chosen in the window) maps
    // other characters too.
    const bool faceChanged = face.families() != before.families()
        || face.styleName() != before.styleName() || face.weight() != before.weight()
        || face.style() != before.style() || face.stretch() != before.stretch();
    grdGlyphs->SetFaceFont(face);
    grdGlyphs->SetColors(FText, FBack);
    // The preview starts from the font the grid holds after SetFaceFont, so the large picture and
    // the cells use the same face.
    QFont preview = grdGlyphs->FaceFont();
    preview.setPixelSize(kPreviewPixels);
    lblGlyphPreview->setFont(preview);
    // HexArgb keeps the alpha of both colours, which a plain "#rrggbb" name would drop.
    lblGlyphPreview->setStyleSheet(
        QStringLiteral("color: %1; background-color: %2;")
            .arg(FText.name(QColor::HexArgb), FBack.name(QColor::HexArgb)));
    wtrWaterfall->SetFaceFont(face);
    wtrWaterfall->SetColors(FText, FBack);
    if (faceChanged && FLoaded) {
        // A closed panel only forgets that it is loaded, and the next SetOpen reads the new face.
        // A change of colour or size alone does not get here, so the map keeps its contents.
        FLoaded = false;
        if (FOpen)
            LoadCharacters();
    }
}

void TGlyphPanel::SetFeatures(const std::shared_ptr<const FeatureSettings> &features)
{
    wtrWaterfall->SetFeatures(features);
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
    // A repeated call ends here, so OpenChanged is sent once for each real change.
    if (open == FOpen)
        return;
    FOpen = open;
    {
        // When code rather than the button opens the panel, the button must follow without sending
        // toggled. When the button itself called, it already has this state.
        const QSignalBlocker blocker(btnGlyphMap);
        btnGlyphMap->setChecked(open);
    }
    if (open) {
        // Reading a face is put off until the panel is first opened, or opened again after the
        // face changed.
        if (!FLoaded)
            LoadCharacters();
        if (stkGlyphPages->currentIndex() == 1)
            RefreshWaterfall();
        // The page is brought up to date before it appears, and the focus is set after, as a
        // hidden widget cannot hold it.
        show();
        if (stkGlyphPages->currentIndex() == 0)
            grdGlyphs->setFocus(Qt::OtherFocusReason);
        else
            btnWaterfallPage->setFocus(Qt::OtherFocusReason);
    } else {
        // The focus would go with the panel; the editor takes it back.
        const bool hadFocus = isAncestorOf(QApplication::focusWidget());
        // Whether the focus was inside has to be asked before hiding, which moves it away. If it
        // was elsewhere, in the editor or on the toggle, it is left alone.
        hide();
        if (hadFocus)
            FMemo->setFocus(Qt::OtherFocusReason);
    }
    // Sent last, so a listener finds IsOpen and the panel's visibility already in the new state.
    Q_EMIT OpenChanged(open);
}

void TGlyphPanel::LoadCharacters()
{
    std::vector<char32_t> characters;
    const QFont face = grdGlyphs->FaceFont();
    // The characters of the face the cells are drawn from.
    if (const std::optional<Tovi::TFaceFile> drawn = TFaceLoader::Instance().DrawnFace(
            FSettings.Family, face)) {
        // A face known by file and index is read directly; the family lookup below is for when the
        // loader names no file.
        characters = Tovi::FileFaceCharacters(drawn->File, drawn->Index);
    } else {
        QString family = FSettings.Family;
        // With no family set, the name is that of the font Qt really resolved to.
        if (family.isEmpty())
            family = QFontInfo(face).family();
        characters = Tovi::FaceCharacters(FontconfigFamily(family), 400, false);
    }
    // The glyphs of the same face, as Qt draws it.
    QRawFont raw = characters.empty() ? QRawFont() : QRawFont::fromFont(face);
    // This needs the characters to tell which glyphs are left over, so it must come before they
    // are moved into the model.
    std::vector<TGlyphMapModel::TGlyph> unencoded = UnencodedGlyphs(raw, characters);
    grdGlyphs->SetGlyphFace(unencoded.empty() ? QRawFont() : raw);
    FLoaded = true;

    TGlyphMapModel *model = grdGlyphs->Model();
    {
        // Removing and adding entries can change the current index, and each change would run
        // ApplyFilter on a list that is half built.
        const QSignalBlocker blocker(cmbbxGlyphBlock);
        while (cmbbxGlyphBlock->count() > 1)
            cmbbxGlyphBlock->removeItem(cmbbxGlyphBlock->count() - 1);
        cmbbxGlyphBlock->setCurrentIndex(0);
        // The block goes back to all, since the new face may not have the old one, while a search
        // already typed stays in force.
        model->SetFilter(TGlyphMapModel::kAllBlocks, edtGlyphSearch->text());
        model->SetUnencodedTexts(Tr(this, "Glyphs without a character"), Tr(this, "Glyph %1"));
        model->SetCharacters(std::move(characters), std::move(unencoded));
        // An entry reads like "Hiragana (93)", but the block number in its data is what filters.
        // The blocks are read after SetCharacters, so they are those of the new face.
        for (const TGlyphMapModel::TBlock &block : model->Blocks())
            cmbbxGlyphBlock->addItem(QStringLiteral("%1 (%2)").arg(block.Name).arg(block.Count),
                                     block.Block);
    }
    // The entries have changed, and with them the widest one, although the panel was not resized.
    FitBlockRow();
    ShowInfo(grdGlyphs->currentIndex());
}

void TGlyphPanel::ApplyFilter()
{
    TGlyphMapModel *model = grdGlyphs->Model();
    const QModelIndex before = grdGlyphs->currentIndex();
    // The character or glyph is noted rather than the index, because after SetFilter the same row
    // and column may hold another cell or none.
    const std::optional<char32_t> current = model->CodeAt(before);
    const std::optional<quint32> glyph = model->GlyphAt(before);
    // Outer blanks go and inner runs shrink to one, so a search of blanks alone counts as empty.
    const QString search = edtGlyphSearch->text().simplified();
    model->SetFilter(cmbbxGlyphBlock->currentData().toInt(), search);
    // A search makes its best match current; a block keeps the cell the
    // user was on when it is still shown.
    if (search.isEmpty() && (current || glyph)) {
        // A cell the new block does not show gives an invalid index, and the grid's own current
        // cell is then left as it is.
        const QModelIndex again = current ? model->IndexOf(*current) : model->IndexOfGlyph(*glyph);
        if (again.isValid()) {
            grdGlyphs->setCurrentIndex(again);
            grdGlyphs->scrollTo(again);
        }
    }
    // A selection model that is reset does not emit currentChanged, so the details are refreshed
    // here in any case.
    ShowInfo(grdGlyphs->currentIndex());
}

void TGlyphPanel::ShowInfo(const QModelIndex &index)
{
    TGlyphMapModel *model = grdGlyphs->Model();
    const std::optional<char32_t> code = model->CodeAt(index);
    // A glyph without a character, a heading and an invalid index all have no code, so there is
    // nothing to insert.
    btnGlyphInsert->setEnabled(code.has_value());
    if (model->IsCell(index)) {
        const QString description = model->DescribeCell(index);
        lblGlyphInfo->setText(description);
        const std::optional<quint32> glyph = model->GlyphAt(index);
        if (glyph) {
            // A glyph without a character has no text to show; its picture does.
            const QRawFont &face = grdGlyphs->GlyphFace();
            QRawFont large = face;
            // The size is changed on a copy, so the face the grid draws its cells with keeps its
            // own.
            large.setPixelSize(kPreviewPixels);
            const qreal ratio = devicePixelRatioF();
            // At a ratio of 1.5 the pixmap has 96 by 96 device pixels, but painting still goes by
            // 64 by 64, so the glyph stays sharp.
            QPixmap pixmap(QSize(kPreviewSize, kPreviewSize) * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(FBack);
            if (large.isValid()) {
                QPainter painter(&pixmap);
                painter.setPen(FText);
                QGlyphRun run;
                run.setRawFont(large);
                run.setGlyphIndexes({*glyph});
                run.setPositions({QPointF(0, 0)});
                const QList<QPointF> advances = large.advancesForGlyphIndexes({*glyph});
                const qreal advance = advances.isEmpty() ? 0 : advances.front().x();
                // The glyph is centred by its advance and by the face's line height. With an
                // advance of 30, an ascent of 44 and a descent of 12 it starts at x 17, with its
                // baseline at 4 + 44 = 48.
                painter.drawGlyphRun(
                    QPointF((kPreviewSize - advance) / 2,
                            (kPreviewSize - large.ascent() - large.descent()) / 2 + large.ascent()),
                    run);
            }
            lblGlyphPreview->setPixmap(pixmap);
        } else {
            // A cell without a glyph index holds a character, so the code has a value here.
            // Converting from UCS-4 also gives codes above U+FFFF, which take two QChars.
            lblGlyphPreview->setText(QString::fromUcs4(&*code, 1));
        }
        lblGlyphPreview->setAccessibleName(description);
        return;
    }
    lblGlyphPreview->clear();
    lblGlyphPreview->setAccessibleName(QString());
    // The first test is about the whole face, the count about what the filter leaves. A search
    // that finds nothing therefore reads "0 characters", not "No characters".
    if (model->CharacterCount() == 0)
        lblGlyphInfo->setText(Tr(this, "No characters"));
    else
        lblGlyphInfo->setText(Tr(this, "%1 characters").arg(model->ShownCount()));
}

void TGlyphPanel::btnGlyphInsertClick()
{
    // The grid's current cell is read at the time of the click, so no copy of the picked code has
    // to be kept in step.
    if (const std::optional<char32_t> code = grdGlyphs->Model()->CodeAt(grdGlyphs->currentIndex()))
        InsertCharCode(FMemo, *code);
}

void TGlyphPanel::ShowPage(int page)
{
    btnGlyphPage->setChecked(page == 0);
    btnWaterfallPage->setChecked(page == 1);
    // The text is set before the page is switched, so the old line never shows.
    if (page == 1)
        RefreshWaterfall();
    stkGlyphPages->setCurrentIndex(page);
}

void TGlyphPanel::RefreshWaterfall()
{
    if (!FWaterfallStale)
        return;
    // Whoever changes the text or the sample sets the flag again; until then, further calls end at
    // the test above.
    FWaterfallStale = false;
    // The first block runs to the first paragraph break, so later paragraphs are not shown. If it
    // is empty, the sample is used even when there is text further down.
    const QString first = FMemo->document()->firstBlock().text();
    wtrWaterfall->SetText(first.isEmpty() ? FSample : first);
}

void TGlyphPanel::grdGlyphsCharActivated(char32_t code) { InsertCharCode(FMemo, code); }

} // namespace Glyphmere
