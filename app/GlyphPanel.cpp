// The panel builds two pages and keeps the picked cell, the filter and the
// waterfall in step with the editor; one class, so one file.
#include "GlyphPanel.h"

#include "CharInsert.h"
#include "Controls.h"
#include "DetailBar.h"
#include "FaceLoader.h"
#include "GlyphMap.h"
#include "GlyphMapModel.h"
#include "SampleFont.h"
#include "UnencodedGlyphs.h"
#include "Waterfall.h"

#include "Charset.h"
#include "DarkPalette.h"
#include "Faces.h"
#include "GlyphCoverage.h"
#include "Lang.h"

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

constexpr int kMargin = 4;
constexpr int kInfoPixels = 11;
constexpr int kInfoLines = 3;
constexpr int kIconSize = 16;
constexpr int kPreviewSize = 64;
constexpr int kPreviewPixels = 48;

// The family as fontconfig names it: Qt adds " [Foundry]" to some.
QString fontconfigFamily(const QString &family)
{
    // Cuts only a group that ends the name: "Courier [Adobe]" gives "Courier", while a name with
    // no closing bracket at its end comes back as it is. An index of 0 is refused too, so the cut
    // cannot leave an empty name.
    const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        return family.left(bracket);
    return family;
}

// A three by three grid of cells, grey while the panel is closed and in
// the focus colour while it is open.
QIcon gridIcon()
{
    QIcon icon;
    for (const auto &[state, color] :
         {std::pair {QIcon::Off, QColor(0xFFA9A9A9)}, std::pair {QIcon::On, QColor(0xFF65C8E0)}}) {
        // The pixmap has 32 by 32 device pixels, but its ratio of 2 lets the painter work in 16 by
        // 16 units, so the coordinates below are icon units and the picture stays sharp on a dense
        // screen.
        constexpr int kScale = 2;
        QPixmap pixmap(kIconSize * kScale, kIconSize * kScale);
        pixmap.setDevicePixelRatio(kScale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.2));
        // One unit stays free at each edge: (16 - 2) / 3 is about 4.67, which puts the four lines
        // of each direction at 1, 5.67, 10.33 and 15.
        const qreal cell = (kIconSize - 2) / 3.0;
        for (int k = 0; k <= 3; ++k) {
            painter.drawLine(QPointF(1 + k * cell, 1), QPointF(1 + k * cell, kIconSize - 1));
            painter.drawLine(QPointF(1, 1 + k * cell), QPointF(kIconSize - 1, 1 + k * cell));
        }
        painter.fillRect(QRectF(1 + cell, 1 + cell, cell, cell), color);
        // The painter has to let go of the pixmap before the icon takes a copy of it.
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal, state);
    }
    return icon;
}

// The face the map and waterfall draw: the family upright and regular,
// whatever style the row has.
QFont mapFace(const Tovi::TTextSettings &settings)
{
    // The family by the name Qt has its faces under, as the rows draw it.
    QFont face = SampleFont(settings);
    face.setBold(false);
    face.setItalic(false);
    return face;
}

// Texts that are not captions (names for a screen reader, placeholders,
// counts) go through the window's table here.
QString Tr(const QWidget *widget, const char *text)
{
    return Tovi::Lang::translateFor(widget, QString::fromUtf8(text));
}

} // namespace

// The layout is built before the document is connected, because the handler asks the page stack
// which page is showing. An edit only marks the waterfall stale unless that page is in view;
// otherwise the redraw waits for showPage or SetOpen.
GlyphPanel::GlyphPanel(QPlainTextEdit *memo, DetailBar *bar, QWidget *parent)
    : QWidget(parent)
    , m_memo(memo)
{
    setObjectName(QStringLiteral("pnlGlyphs"));
    buildLayout(bar);
    hide();
    connect(m_memo->document(), &QTextDocument::contentsChanged, this, [this] {
        m_waterfallStale = true;
        if (m_open && stkGlyphPages->currentIndex() == 1)
            refreshWaterfall();
    });
}

// Makes the controls of both pages and the toggle, which lives in the bar and so stays visible
// while the panel is hidden. The page, filter and map signals are connected last, so that filling
// and checking controls here runs none of their handlers.
void GlyphPanel::buildLayout(DetailBar *bar)
{
    // A small square with a grid for a picture: the bar has little room.
    btnGlyphMap = Named(new QPushButton(bar), "btnGlyphMap");
    btnGlyphMap->setCheckable(true);
    btnGlyphMap->setAutoDefault(false);
    btnGlyphMap->setAccessibleName(Tr(this, "Glyph map"));
    btnGlyphMap->setIcon(gridIcon());
    btnGlyphMap->setIconSize(QSize(kIconSize, kIconSize));
    // A shortcut of the window rather than the button's own, which would
    // take the focus from the panel and click only a moment later.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), parentWidget());
    btnGlyphMap->setToolTip(btnGlyphMap->accessibleName() + QStringLiteral(" (")
                            + shortcut->key().toString(QKeySequence::NativeText)
                            + QLatin1Char(')'));
    // Key and mouse take one path: both toggle the button, and its toggled signal calls SetOpen.
    connect(shortcut, &QShortcut::activated, btnGlyphMap, &QAbstractButton::toggle);
    connect(btnGlyphMap, &QAbstractButton::toggled, this, &GlyphPanel::SetOpen);
    bar->setGlyphMapButton(btnGlyphMap);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(kMargin, 0, 0, 0);
    root->setSpacing(kMargin);

    auto *pages = new QHBoxLayout;
    pages->setSpacing(kMargin);
    btnGlyphPage = Named(new QPushButton(Tr(this, "Glyphs"), this), "btnGlyphPage");
    btnWaterfallPage = Named(new QPushButton(Tr(this, "Waterfall"), this), "btnWaterfallPage");
    for (QPushButton *button : {btnGlyphPage, btnWaterfallPage}) {
        button->setCheckable(true);
        // Works between buttons of the same parent, so checking one page button unchecks the
        // other, and a click on the checked one leaves it checked.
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
    m_blockRow = blockRow;
    blockRow->setSpacing(kMargin);
    lblGlyphBlock = Named(new QLabel(Tr(this, "Unicode block"), mapPage), "lblGlyphBlock");
    lblGlyphBlock->setTextFormat(Qt::PlainText);
    cmbbxGlyphBlock = Named(new QComboBox(mapPage), "cmbbxGlyphBlock");
    // A screen reader names a drop-down by its label.
    lblGlyphBlock->setBuddy(cmbbxGlyphBlock);
    cmbbxGlyphBlock->setAccessibleName(lblGlyphBlock->text());
    cmbbxGlyphBlock->view()->setAccessibleName(lblGlyphBlock->text());
    // This entry must stay at index 0: loadCharacters removes the entries after it and selects it
    // again. The item data, not the text, is what applyFilter reads.
    cmbbxGlyphBlock->addItem(Tr(this, "All blocks"), GlyphMapModel::kAllBlocks);
    // Block names are long; the list shows them whole.
    cmbbxGlyphBlock->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the width follows the given length and not the longest entry. fitBlockRow
    // uses the same 8 as its smallest entry width.
    cmbbxGlyphBlock->setMinimumContentsLength(8);
    blockRow->addWidget(lblGlyphBlock);
    blockRow->addWidget(cmbbxGlyphBlock, 1);
    mapBox->addLayout(blockRow);
    edtGlyphSearch = Named(new QLineEdit(mapPage), "edtGlyphSearch");
    edtGlyphSearch->setPlaceholderText(Tr(this, "Search by name or code"));
    edtGlyphSearch->setAccessibleName(edtGlyphSearch->placeholderText());
    mapBox->addWidget(edtGlyphSearch);
    grdGlyphs = Named(new GlyphMap(mapPage), "grdGlyphs");
    grdGlyphs->setAccessibleName(Tr(this, "Glyph map"));
    grdGlyphs->setMinimumWidth(grdGlyphs->gridWidthFor(GlyphMapModel::kMinColumns));
    // Room for three rows of cells and the frame above and below them.
    grdGlyphs->setMinimumHeight(3 * GlyphMap::kCellSize + 2 * grdGlyphs->frameWidth());
    mapBox->addWidget(grdGlyphs, 1);

    auto *pickedRow = new QHBoxLayout;
    pickedRow->setSpacing(kMargin);
    lblGlyphPreview = Named(new QLabel(mapPage), "lblGlyphPreview");
    lblGlyphPreview->setTextFormat(Qt::PlainText);
    Tovi::Lang::setShownAsSet(lblGlyphPreview);
    lblGlyphPreview->setAlignment(Qt::AlignCenter);
    lblGlyphPreview->setFixedSize(kPreviewSize, kPreviewSize);
    pickedRow->addWidget(lblGlyphPreview);
    lblGlyphInfo = Named(new QLabel(mapPage), "lblGlyphInfo");
    lblGlyphInfo->setTextFormat(Qt::PlainText);
    Tovi::Lang::setShownAsSet(lblGlyphInfo);
    lblGlyphInfo->setWordWrap(true);
    lblGlyphInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGlyphInfo->setFont(pixelFont(lblGlyphInfo->font(), kInfoPixels));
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
    // The order of adding fixes the page numbers used throughout the class: the map is 0 and the
    // waterfall is 1.
    stkGlyphPages->addWidget(mapPage);

    scrlWaterfall = Named(new QScrollArea(stkGlyphPages), "scrlWaterfall");
    scrlWaterfall->setAccessibleName(Tr(this, "Waterfall"));
    scrlWaterfall->setWidgetResizable(true);
    // The lines wrap to the panel's width.
    scrlWaterfall->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, since setWidget below hands it to the scroll area, which then owns
    // it.
    wtrWaterfall = Named(new Waterfall, "wtrWaterfall");
    scrlWaterfall->setWidget(wtrWaterfall);
    stkGlyphPages->addWidget(scrlWaterfall);

    // The clicked signal comes from the user (or click()) and not from setChecked, so the
    // setChecked calls in showPage do not lead back here.
    connect(btnGlyphPage, &QAbstractButton::clicked, this, [this] { showPage(0); });
    connect(btnWaterfallPage, &QAbstractButton::clicked, this, [this] { showPage(1); });
    connect(cmbbxGlyphBlock, &QComboBox::currentIndexChanged, this, &GlyphPanel::applyFilter);
    connect(edtGlyphSearch, &QLineEdit::textChanged, this, &GlyphPanel::applyFilter);
    connect(grdGlyphs, &GlyphMap::charActivated, this, &GlyphPanel::grdGlyphsCharActivated);
    connect(grdGlyphs, &GlyphMap::fontsWithCharRequested, this,
            &GlyphPanel::fontsWithCharRequested);
    // Follows arrow keys as well as clicks. It is tied to the selection model the map has at this
    // moment, so the map must have its model by now, and giving it another later would cut this
    // connection.
    connect(grdGlyphs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showInfo(current); });
    connect(btnGlyphInsert, &QAbstractButton::clicked, this, &GlyphPanel::btnGlyphInsertClick);
}

// Puts the caption beside the drop-down or above it, by comparing the width both need with the
// panel's. It measures the longest entry because the drop-down's own size hint leaves long names
// out.
void GlyphPanel::fitBlockRow()
{
    QStyleOptionComboBox option;
    option.initFrom(cmbbxGlyphBlock);
    // The style is asked to lay out an imaginary box 1000 wide; what its text field does not get
    // is frame and arrow. A field of 970 means 30 for those.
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
    // With a caption of 80, an entry of 150 and a frame of 30 the row needs 80 + 4 + 150 + 30 =
    // 264. A panel 260 wide offers 256 after its left margin, so the caption goes above; at 268 or
    // more they stand side by side.
    const int beside = lblGlyphBlock->sizeHint().width() + kMargin + entry + frame;
    m_blockRow->setDirection(beside > width() - kMargin ? QBoxLayout::TopToBottom
                                                        : QBoxLayout::LeftToRight);
}

void GlyphPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitBlockRow();
}

// Links the controls pair by pair, each one after the previous. They must already be in the same
// window as the widget passed in, or Qt does not link them.
void GlyphPanel::ChainTabOrder(QWidget *after)
{
    QWidget *previous = after;
    for (QWidget *next : std::initializer_list<QWidget *> {
             btnGlyphMap, btnGlyphPage, btnWaterfallPage, cmbbxGlyphBlock, edtGlyphSearch,
             grdGlyphs, btnGlyphInsert}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Has to match the end of the list in ChainTabOrder, so that a caller can carry the chain on from
// here.
QWidget *GlyphPanel::LastInTabOrder() const { return btnGlyphInsert; }

// The added margin is the left one that buildLayout gives the root layout; the two must change
// together.
int GlyphPanel::panelWidthFor(int columns) const
{
    return grdGlyphs->gridWidthFor(columns) + kMargin;
}

// Passes face and colours on to the map, the preview and the waterfall at every call, but reads
// the characters again only if the face differs. While the panel is closed the reading is put off:
// m_loaded is cleared and the next SetOpen loads.
void GlyphPanel::setTextSettings(const Tovi::TTextSettings &settings, quint32 backColor)
{
    // Has to be worked out before m_settings is overwritten, as it is what the new face is
    // compared with.
    const QFont before = mapFace(m_settings);
    m_settings = settings;
    FText = QColor::fromRgba(settings.FontColor);
    m_back = QColor::fromRgba(backColor);
    const QFont face = mapFace(m_settings);
    // Another face of the family (a named style chosen in the window) maps
    // other characters too.
    const bool faceChanged = face.families() != before.families()
        || face.styleName() != before.styleName() || face.weight() != before.weight()
        || face.style() != before.style() || face.stretch() != before.stretch();
    grdGlyphs->setFaceFont(face);
    grdGlyphs->SetColors(FText, m_back);
    // Starts from the font the map now holds, so the preview differs from the cells only in size.
    QFont preview = grdGlyphs->FaceFont();
    preview.setPixelSize(kPreviewPixels);
    lblGlyphPreview->setFont(preview);
    lblGlyphPreview->setStyleSheet(
        QStringLiteral("color: %1; background-color: %2;")
            .arg(FText.name(QColor::HexArgb), m_back.name(QColor::HexArgb)));
    wtrWaterfall->setFaceFont(face);
    wtrWaterfall->SetColors(FText, m_back);
    // Before the first load there is nothing out of date, and SetOpen will load anyway.
    if (faceChanged && m_loaded) {
        m_loaded = false;
        if (m_open)
            loadCharacters();
    }
}

void GlyphPanel::SetFeatures(const std::shared_ptr<const FeatureSettings> &features)
{
    wtrWaterfall->SetFeatures(features);
}

// Marks the waterfall stale even if the editor has text, since refreshWaterfall is what decides
// whether the sample is used.
void GlyphPanel::setSample(const QString &sample)
{
    m_sample = sample;
    m_waterfallStale = true;
    if (m_open && stkGlyphPages->currentIndex() == 1)
        refreshWaterfall();
}

// Serves both the button's signal and direct calls. A call that changes nothing returns at once,
// so openChanged is sent only for a real change.
void GlyphPanel::SetOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    {
        // On a direct call the button has to follow, and its toggled signal would come straight
        // back into SetOpen.
        const QSignalBlocker blocker(btnGlyphMap);
        btnGlyphMap->setChecked(open);
    }
    if (open) {
        // The characters are read at the first opening, or the first after a change of face, and
        // before show(), so the panel appears already filled.
        if (!m_loaded)
            loadCharacters();
        if (stkGlyphPages->currentIndex() == 1)
            refreshWaterfall();
        show();
        if (stkGlyphPages->currentIndex() == 0)
            grdGlyphs->setFocus(Qt::OtherFocusReason);
        else
            btnWaterfallPage->setFocus(Qt::OtherFocusReason);
    } else {
        // The focus would go with the panel; the editor takes it back.
        const bool hadFocus = isAncestorOf(QApplication::focusWidget());
        // Hiding moves the focus away, so hadFocus must be read before this call.
        hide();
        if (hadFocus)
            m_memo->setFocus(Qt::OtherFocusReason);
    }
    // Sent last, when visibility, button and focus are already settled for whoever listens.
    Q_EMIT openChanged(open);
}

// Reads the face's characters, finds the glyphs none of them reaches, hands both to the model and
// rebuilds the block list. The map must already have its face, because its font decides what is
// read.
void GlyphPanel::loadCharacters()
{
    std::vector<char32_t> characters;
    const QFont face = grdGlyphs->FaceFont();
    // The characters of the face the cells are drawn from.
    if (const std::optional<Tovi::FaceFile> drawn = FaceLoader::Instance().drawnFace(
            m_settings.Family, face)) {
        characters = Tovi::fileFaceCharacters(drawn->File, drawn->Index);
    } else {
        // Without a known file the characters are looked up by family name. An empty name is
        // replaced by the family Qt actually resolved the font to.
        QString family = m_settings.Family;
        if (family.isEmpty())
            family = QFontInfo(face).family();
        characters = Tovi::FaceCharacters(fontconfigFamily(family), 400, false);
    }
    // The glyphs of the same face, as Qt draws it.
    QRawFont raw = characters.empty() ? QRawFont() : QRawFont::fromFont(face);
    // Needs the full character list, so it must run before the list is moved into the model. A
    // face with no characters passes an invalid raw font here.
    std::vector<GlyphMapModel::Glyph> unencoded = UnencodedGlyphs(raw, characters);
    // The map gets a raw font only if there are glyphs to draw by number; showInfo takes it from
    // there for the large picture.
    grdGlyphs->setGlyphFace(unencoded.empty() ? QRawFont() : raw);
    m_loaded = true;

    GlyphMapModel *model = grdGlyphs->Model();
    {
        // Removing and adding entries changes the current index, and each change would run
        // applyFilter on a half-built list.
        const QSignalBlocker blocker(cmbbxGlyphBlock);
        while (cmbbxGlyphBlock->count() > 1)
            cmbbxGlyphBlock->removeItem(cmbbxGlyphBlock->count() - 1);
        cmbbxGlyphBlock->setCurrentIndex(0);
        // The typed search is kept, but the block goes back to all, as the new face may have no
        // characters in the old one.
        model->SetFilter(GlyphMapModel::kAllBlocks, edtGlyphSearch->text());
        model->setUnencodedTexts(Tr(this, "Glyphs without a character"), Tr(this, "Glyph %1"));
        model->setCharacters(std::move(characters), std::move(unencoded));
        // Read after setCharacters, so the blocks are those of the new face. A block named
        // "Arrows" with 112 characters is listed as "Arrows (112)", its number kept as the item
        // data.
        for (const GlyphMapModel::BlockEntry &block : model->Blocks())
            cmbbxGlyphBlock->addItem(QStringLiteral("%1 (%2)").arg(block.Name).arg(block.Count),
                                     block.Block);
    }
    // The new entries may be longer or shorter than the old ones, so the row is measured again.
    fitBlockRow();
    // Called directly, because replacing a model's contents need not send currentChanged.
    showInfo(grdGlyphs->currentIndex());
}

void GlyphPanel::applyFilter()
{
    GlyphMapModel *model = grdGlyphs->Model();
    // The picked cell is remembered by its character or glyph number, since a model index only
    // gives a position and the filter can put another cell there.
    const QModelIndex before = grdGlyphs->currentIndex();
    const std::optional<char32_t> current = model->codeAt(before);
    const std::optional<quint32> glyph = model->glyphAt(before);
    // Outer spaces go and inner runs shrink to one: "  latin   a " searches for "latin a", and
    // spaces alone count as no search.
    const QString search = edtGlyphSearch->text().simplified();
    model->SetFilter(cmbbxGlyphBlock->currentData().toInt(), search);
    // A search makes its best match current; a block keeps the cell the
    // user was on when it is still shown.
    if (search.isEmpty() && (current || glyph)) {
        // The condition above guarantees that the glyph is set whenever the character is not. If
        // the filter hides the cell the index is invalid and the current one is left alone.
        const QModelIndex again = current ? model->IndexOf(*current) : model->indexOfGlyph(*glyph);
        if (again.isValid()) {
            grdGlyphs->setCurrentIndex(again);
            grdGlyphs->scrollTo(again);
        }
    }
    // The text may be a count of shown characters, which changes with the filter even if the
    // current index does not.
    showInfo(grdGlyphs->currentIndex());
}

// Tells three cases apart: a cell with a character shows it as text, a cell with only a glyph
// shows a painted picture, and an index that is no cell empties the preview and shows a count.
void GlyphPanel::showInfo(const QModelIndex &index)
{
    GlyphMapModel *model = grdGlyphs->Model();
    const std::optional<char32_t> code = model->codeAt(index);
    // A glyph without a character has no code to put into the text, so the button is off for it.
    btnGlyphInsert->setEnabled(code.has_value());
    if (model->isCell(index)) {
        const QString description = model->describeCell(index);
        lblGlyphInfo->setText(description);
        const std::optional<quint32> glyph = model->glyphAt(index);
        if (glyph) {
            // A glyph without a character has no text to show; its picture does.
            const QRawFont &face = grdGlyphs->glyphFace();
            // A copy is resized, which leaves the map's own raw font at the cell size.
            QRawFont large = face;
            large.setPixelSize(kPreviewPixels);
            const qreal ratio = devicePixelRatioF();
            // At a ratio of 2 this is 128 by 128 device pixels, painted in coordinates of 64 by
            // 64.
            QPixmap pixmap(QSize(kPreviewSize, kPreviewSize) * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(m_back);
            // If the font is not valid the preview stays a plain square in the back colour.
            if (large.isValid()) {
                QPainter painter(&pixmap);
                painter.setPen(FText);
                QGlyphRun run;
                run.setRawFont(large);
                run.setGlyphIndexes({*glyph});
                run.setPositions({QPointF(0, 0)});
                const QList<QPointF> advances = large.advancesForGlyphIndexes({*glyph});
                const qreal advance = advances.isEmpty() ? 0 : advances.front().x();
                // The point is the left end of the baseline. An advance of 30 gives x = (64 - 30)
                // / 2 = 17; an ascent of 44 and descent of 12 give y = (64 - 56) / 2 + 44 = 48,
                // which centres the line's height, not the ink.
                painter.drawGlyphRun(
                    QPointF((kPreviewSize - advance) / 2,
                            (kPreviewSize - large.ascent() - large.descent()) / 2 + large.ascent()),
                    run);
            }
            lblGlyphPreview->setPixmap(pixmap);
        } else {
            // Relies on a cell without a glyph number having a character. One code above U+FFFF
            // becomes two UTF-16 units here.
            lblGlyphPreview->setText(QString::fromUcs4(&*code, 1));
        }
        lblGlyphPreview->setAccessibleName(description);
        return;
    }
    lblGlyphPreview->clear();
    lblGlyphPreview->setAccessibleName(QString());
    if (model->CharacterCount() == 0)
        lblGlyphInfo->setText(Tr(this, "No characters"));
    else
        lblGlyphInfo->setText(Tr(this, "%1 characters").arg(model->shownCount()));
}

void GlyphPanel::btnGlyphInsertClick()
{
    if (const std::optional<char32_t> code = grdGlyphs->Model()->codeAt(grdGlyphs->currentIndex()))
        insertCharCode(m_memo, *code);
}

// The waterfall is brought up to date before the switch, so the old lines are not shown first.
void GlyphPanel::showPage(int page)
{
    btnGlyphPage->setChecked(page == 0);
    btnWaterfallPage->setChecked(page == 1);
    if (page == 1)
        refreshWaterfall();
    stkGlyphPages->setCurrentIndex(page);
}

// Does the work once per change: whoever alters the text or the sample sets the flag, and calls in
// between return at once.
void GlyphPanel::refreshWaterfall()
{
    if (!m_waterfallStale)
        return;
    m_waterfallStale = false;
    // Only the first paragraph counts. The sample steps in only if it is quite empty; a line of
    // spaces is shown as it is.
    const QString first = m_memo->document()->firstBlock().text();
    wtrWaterfall->SetText(first.isEmpty() ? m_sample : first);
}

void GlyphPanel::grdGlyphsCharActivated(char32_t code) { insertCharCode(m_memo, code); }

} // namespace Glyphmere
