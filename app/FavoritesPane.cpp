/*
 * Keeps one set of sample settings and draws a list of fonts with it. A changed sample, size or
 * style ends in SetListBoxFont, where updateLook copies the controls into a single FavoriteLook
 * and raises its Generation if something differs; the rows then follow that shared object. Row 0
 * stands for the selected font and the rows after it for ticked fonts, so addTopRow has to run
 * before other rows are added. Feature settings come from a panel floating over the list and enter
 * the same look through FeaturesChanged.
 */
#include "FavoritesPane.h"

#include "Controls.h"
#include "DockLayout.h"
#include "FaceChoice.h"
#include "FaceLoader.h"
#include "FeaturesPanel.h"
#include "SampleFont.h"
#include "Shaper.h"
#include "uColorDialog.h"
#include "uFavoriteListItem.h"

#include "ColorButton.h"
#include "Contrast.h"
#include "Lang.h"
#include "LineEdit.h"
#include "OneLine.h"
#include "Shapes.h"
#include "StyleBook.h"
#include "TextCap.h"
#include "Tovi.FontList.h"
#include "WidgetListBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include <algorithm>

#include <limits>

namespace Glyphmere {

namespace {

// The sample size a new window starts at, and Ctrl+0 goes back to.
constexpr int kDefaultFontSize = 20;

// The bar behind each row's name (the row's parts paint it).
constexpr QRgb kNameBarColor = 0xFF404040;

} // namespace

// The build order matters: buildTitles makes cmbbxFontStyle, which buildFaceChoice hands to the
// face controls, and btnFeatures, which is connected near the end.
FavoritesPane::FavoritesPane(QWidget *parent)
    : QWidget(parent)
    , m_look(std::make_shared<FavoriteLook>())
{
    setObjectName(QStringLiteral("layoutFavorites"));
    auto *box = dockBox(this, QBoxLayout::TopToBottom);

    layoutFavoriteTitlesBase = Named(new QWidget(this), "layoutFavoriteTitlesBase");
    layoutFavoriteTitlesBase->setFixedHeight(Scaled(33));
    box->addWidget(layoutFavoriteTitlesBase);
    buildTitles();
    buildFaceChoice(box);
    m_metricsControls = new SampleMetricsControls(this);
    box->addWidget(m_metricsControls);

    lstbxFavorites = Named(new Tovi::WidgetListBox(this), "lstbxFavorites");
    lstbxFavorites->SetItemHeight(Scaled(60));
    Tovi::setStyleLookup(lstbxFavorites, QStringLiteral("favoritesstyle"));
    dock(box, lstbxFavorites, {0, 2, 0, 0}, 1);

    barStatus = Named(new QStatusBar(this), "barStatus");
    barStatus->setFixedHeight(Scaled(22));
    barStatus->setSizeGripEnabled(true);
    box->addWidget(barStatus);
    lblStatusInfo = Named(new QLabel(QStringLiteral("lblStatusInfo"), barStatus), "lblStatusInfo");
    lblStatusInfo->setContentsMargins(4, 0, 0, 0);
    // The label's default format guesses whether a text is rich text; as plain text, a font name
    // with angle brackets in it shows as written.
    lblStatusInfo->setTextFormat(Qt::PlainText);
    Tovi::Lang::setShownAsSet(lblStatusInfo);
    barStatus->addWidget(lblStatusInfo, 1);

    // Connected only now that all controls exist and hold their starting values. Setting the size
    // to 20 in buildTitles would otherwise call SetListBoxFont while lstbxFavorites and
    // m_metricsControls are still null.
    connect(spinFontSize, &QSpinBox::valueChanged, this, &FavoritesPane::spinFontSizeChange);
    connect(cmbbxFontStyle, &QComboBox::currentIndexChanged, this,
            &FavoritesPane::cmbbxFontStyleChange);
    // Shares its handler with the style box. If one choice arrives through both signals, the
    // second pass finds the look unchanged and keeps its Generation, but sampleChanged goes out
    // again.
    connect(m_faceChoice, &FaceChoiceControls::changed, this, &FavoritesPane::cmbbxFontStyleChange);
    connect(m_metricsControls, &SampleMetricsControls::changed, this,
            &FavoritesPane::SetListBoxFont);
    connect(edtSample, &QLineEdit::textChanged, this, &FavoritesPane::edtSampleTyping);
    edtSample->installEventFilter(this);
    connect(btnFontColor, &QAbstractButton::clicked, this, &FavoritesPane::btnFontColorClick);
    connect(btnBackColor, &QAbstractButton::clicked, this, &FavoritesPane::btnBackColorClick);
    connect(lstbxFavorites, &Tovi::WidgetListBox::ApplyStyleLookup, this,
            &FavoritesPane::lstbxFavoritesApplyStyleLookup);

    // Left out of the box layout on purpose, so that it can lie over the list; placeFeatures gives
    // it its geometry.
    rectFeatures = new FeaturesPanel(this);
    rectFeatures->hide();
    connect(btnFeatures, &QAbstractButton::clicked, this, &FavoritesPane::btnFeaturesClick);
    connect(rectFeatures, &FeaturesPanel::settingsChanged, this, &FavoritesPane::FeaturesChanged);
    connect(rectFeatures, &FeaturesPanel::closed, this, [this] { btnFeatures->setFocus(); });
    // Made before any row, so shaped faces are forgotten before rows redraw.
    connect(&FaceLoader::Instance(), &FaceLoader::facesReplaced, this,
            [] { Shaper::Instance().Clear(); });
}

// Works as a toggle. When opening, the panel gets its fonts and its place before it is shown,
// since both may have changed while it was hidden.
void FavoritesPane::btnFeaturesClick()
{
    if (rectFeatures->isVisible()) {
        rectFeatures->hide();
        return;
    }
    // What the shown fonts offer: the top row's and every ticked one's.
    QList<QFont> fonts;
    // Doubles as a visitor for ForEachFavoriteItem, so it returns true even for a row it skips;
    // false would end the walk at the first row without a font.
    const auto add = [&fonts](TFavoriteListItem *row) {
        if (row && row->FontProperty())
            fonts.append(SampleFont(row->TextSettings()));
        return true;
    };
    add(FCurrent);
    ForEachFavoriteItem(add);
    rectFeatures->setFonts(fonts);
    placeFeatures();
    rectFeatures->show();
    rectFeatures->raise();
    rectFeatures->focusFeatures();
}

// Fits the panel to the pane's present size, right-aligned with 4 pixels free at the side. A pane
// 300 wide leaves 292 at x = 4, if Scaled(420) is larger. QRect::bottom() is the last row inside,
// so a title bar at y 0 and 33 high gives top 34 and one free pixel row. The max with 0 keeps a
// tiny pane from producing a negative size.
void FavoritesPane::placeFeatures()
{
    const int width = std::min(Scaled(420), std::max(0, this->width() - 8));
    const int top = layoutFavoriteTitlesBase->geometry().bottom() + 2;
    const int height = std::min(Scaled(520), std::max(0, this->height() - top - 30));
    rectFeatures->setGeometry(this->width() - width - 4, top, width, height);
}

// updateLook doesn't compare Features, so the Generation has to be raised here by hand. Without
// that, SetListBoxFont would find size, colour and sample unchanged and pass on a look that still
// carries the old number.
void FavoritesPane::FeaturesChanged()
{
    const FeatureSettings &settings = rectFeatures->Settings();
    m_look->Features = settings.IsDefault() ? nullptr
                                            : std::make_shared<const FeatureSettings>(settings);
    // Rows in view take it now, the others when they come into view.
    ++m_look->Generation;
    SetListBoxFont();
    emit featuresChanged();
}

bool FavoritesPane::eventFilter(QObject *watched, QEvent *event)
{
    // The key is only reported; the event then goes on to the base class instead of being
    // swallowed, so typing still reaches the edit.
    if (watched == edtSample && event->type() == QEvent::KeyPress)
        edtSampleKeyDown(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void FavoritesPane::buildTitles()
{
    auto *titles = dockBox(layoutFavoriteTitlesBase, QBoxLayout::LeftToRight);
    lblFavoritesTitle = Named(new QLabel(QStringLiteral("Sample&Text"), layoutFavoriteTitlesBase),
                              "lblFavoritesTitle");
    lblFavoritesTitle->setFixedWidth(Scaled(105));
    lblFavoritesTitle->setFont(pixelFont(lblFavoritesTitle->font(), 16));
    lblFavoritesTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dock(titles, lblFavoritesTitle, {0, 0, 2, 0});

    edtSample = Named(new Tovi::LineEdit(layoutFavoriteTitlesBase), "edtSample");
    edtSample->setFixedHeight(Scaled(29));
    edtSample->setMaxLength(int(Tovi::MaxTextLength));
    Tovi::setStyleLookup(edtSample, QStringLiteral("editstyle"));
    edtSample->setFont(pixelFont(edtSample->font(), 16));
    dock(titles, edtSample, {2, 2, 4, 2}, 1);
    // The mnemonic in "Sample&Text" works only through a buddy: Alt+T moves the focus to the edit.
    lblFavoritesTitle->setBuddy(edtSample);

    btnFontColor = Named(new Tovi::TColorButton(layoutFavoriteTitlesBase), "btnFontColor");
    btnFontColor->setFixedSize(Scaled(QSize(32, 29)));
    btnFontColor->SetColor(0xFF000000);
    dock(titles, btnFontColor, {0, 2, 2, 2});

    btnBackColor = Named(new Tovi::TColorButton(layoutFavoriteTitlesBase), "btnBackColor");
    btnBackColor->setFixedSize(Scaled(QSize(32, 29)));
    btnBackColor->SetColor(0xFFFFFFFF);
    dock(titles, btnBackColor, {2, 2, 0, 2});

    cmbbxFontStyle = Named(new QComboBox(layoutFavoriteTitlesBase), "cmbbxFontStyle");
    cmbbxFontStyle->setFixedSize(Scaled(QSize(100, 29)));
    cmbbxFontStyle->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"),
                              QStringLiteral("Italic"), QStringLiteral("Bold + Italic")});
    cmbbxFontStyle->setCurrentIndex(0);
    dock(titles, cmbbxFontStyle, {4, 2, 8, 2});

    spinFontSize = Named(new QSpinBox(layoutFavoriteTitlesBase), "spinFontSize");
    spinFontSize->setFixedSize(Scaled(QSize(84, 25)));
    // The lower bound keeps the size handed to the rows above zero. stepSize is held to the same
    // range, because stepBy stops at the ends: 127 stepped by 3 gives 128.
    spinFontSize->setRange(1, 128);
    spinFontSize->setValue(kDefaultFontSize);
    spinFontSize->setCursor(Qt::IBeamCursor);
    spinFontSize->setAlignment(Qt::AlignCenter);
    dock(titles, spinFontSize, {0, 4, 2, 4});

    btnFeatures = Named(new QPushButton(QStringLiteral("Feat&ures"), layoutFavoriteTitlesBase),
                        "btnFeatures");
    btnFeatures->setFixedHeight(Scaled(29));
    btnFeatures->setAccessibleName(QStringLiteral("OpenType features"));
    btnFeatures->setToolTip(QStringLiteral("OpenType features and variation axes of every row"));
    dock(titles, btnFeatures, {4, 2, 2, 2});
}

void FavoritesPane::buildFaceChoice(QBoxLayout *box)
{
    // A bar of its own under the sample bar, so the sample edit keeps its room.
    auto *bar = Named(new QWidget(this), "layoutFaceChoiceBase");
    bar->setFixedHeight(Scaled(31));
    box->addWidget(bar);
    auto *line = dockBox(bar, QBoxLayout::LeftToRight);
    // The stretch goes in before the controls and takes the spare width, which pushes them to the
    // right end of the bar.
    line->addStretch(1);
    m_faceChoice = new FaceChoiceControls(cmbbxFontStyle, bar);
    m_faceChoice->dockInto(line);
}

QString FavoritesPane::defaultSampleText()
{
    return QStringLiteral(u"The quick brown fox jumps over the lazy dog "
                          u"すばしっこい茶色の狐はのろまな犬を飛び越える");
}

// FCurrent is set only after AddFavoriteItem returns. While rowAdded is being emitted for the top
// row, Current() is therefore still null.
void FavoritesPane::addTopRow() { FCurrent = AddFavoriteItem(nullptr); }

TFavoriteListItem *FavoritesPane::AddFavoriteItem(Tovi::TFontProperty *fontProperty)
{
    auto *row = new TFavoriteListItem(lstbxFavorites, fontProperty);
    lstbxFavorites->AddItem(row);
    row->ApplyStyleLookup();
    Q_EMIT rowAdded(row);
    SetFavoriteItemFont(row);
    return row;
}

// Visits the ticked fonts' rows in list order, from index 1 because the top row is at 0, until the
// visitor returns false. A visitor that deletes its row must return false: the rows behind it move
// up, so going on would pass over the next one.
void FavoritesPane::ForEachFavoriteItem(
    const std::function<bool(TFavoriteListItem *)> &visitor) const
{
    for (int k = 1; k < lstbxFavorites->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(lstbxFavorites->Item(k));
        if (!row || row == FCurrent)
            continue;
        if (!visitor(row))
            return;
    }
}

// The top row isn't searched, so a font that is merely selected counts as not found and can still
// get a row of its own. A null font finds nothing, which keeps it from being compared with rows
// that have no font.
TFavoriteListItem *FavoritesPane::FindFavoriteItem(const Tovi::TFontProperty *fontProperty) const
{
    if (!fontProperty)
        return nullptr;
    TFavoriteListItem *found = nullptr;
    ForEachFavoriteItem([&](TFavoriteListItem *row) {
        if (Tovi::TFontProperty::IsEqual(row->FontProperty(), fontProperty)) {
            found = row;
            return false;
        }
        return true;
    });
    return found;
}

Tovi::TFontStyles FavoritesPane::sampleStyles() const
{
    // The style box's entries set the face choice, which rows follow; a
    // weight beyond Medium reads as bold, as QFont has it.
    const FaceChoice choice = m_faceChoice->Choice();
    Tovi::TFontStyles styles;
    // Medium is 500, so a choice of 500 stays without fsBold and 600 sets it.
    styles.setFlag(Tovi::fsBold, choice.Weight > QFont::Medium);
    styles.setFlag(Tovi::fsItalic, choice.Italic);
    return styles;
}

SampleMetrics FavoritesPane::sampleMetrics() const
{
    return {m_metricsControls->Basis(), m_metricsControls->linesShown(), btnBackColor->Color()};
}

// Changes the shared look in place and raises Generation only when a setting differs, so calling
// it once per row costs little. A new setting must be added both to the comparison and to the
// copying below it, or changing it alone won't reach the rows.
void FavoritesPane::updateLook()
{
    const Tovi::TFontStyles styles = sampleStyles();
    const FaceChoice face = m_faceChoice->Choice();
    const float size = static_cast<float>(spinFontSize->value());
    const QRgb color = btnFontColor->Color();
    const QString sample = GetSampleText();
    const SampleMetrics metrics = sampleMetrics();
    FavoriteLook &look = *m_look;
    // Generation 0 means the look was never filled, so the first call always goes through.
    // isSharedWith compares the text buffers, not the characters: equal text in another buffer
    // counts as a change and costs one extra redraw.
    if (look.Generation > 0 && look.Size == size && look.Color == color && look.Styles == styles
        && look.Face == face && look.Sample.isSharedWith(sample) && look.Metrics == metrics)
        return;
    look.Metrics = metrics;
    look.Size = size;
    look.Color = color;
    look.Styles = styles;
    look.Face = face;
    look.Sample = sample;
    ++look.Generation;
}

void FavoritesPane::SetFavoriteItemFont(TFavoriteListItem *item)
{
    if (!item)
        return;
    updateLook();
    item->followLook(m_look);
}

// The top row is refreshed first and by itself, so it takes the change even when it is scrolled
// out of view.
void FavoritesPane::SetListBoxFont()
{
    SetFavoriteItemFont(FCurrent);
    // The sample's share follows its size, the name bar's (24 in the
    // design) the desktop's font.
    constexpr int kNameBar = 24;
    const float size = rowHeightSize(float(spinFontSize->value()), m_metricsControls->Basis());
    // Example: a size of 20 gives 70 - 24 + Scaled(24), which is 70 unscaled and 82 where
    // Scaled(24) is 36. Sizes under 16 count as 16, so an unscaled row is at least 56 high.
    lstbxFavorites->SetItemHeight(qRound(std::max(size, 16.0f) * 3.5) - kNameBar
                                  + Scaled(kNameBar));
    lstbxFavorites->BeginUpdate();
    // Only the rows in view take the change now; the others follow the
    // same look and take it up when they come into view.
    for (int k = lstbxFavorites->FirstShown(); k <= lstbxFavorites->lastShown(); ++k) {
        if (auto *row = qobject_cast<TFavoriteListItem *>(lstbxFavorites->Item(k)))
            SetFavoriteItemFont(row);
    }
    lstbxFavorites->EndUpdate();
    lstbxFavorites->InvalidateContentSize();
}

QRgb FavoritesPane::backColor() const { return btnBackColor->Color(); }

int FavoritesPane::sampleSize() const { return spinFontSize->value(); }

QString FavoritesPane::styleCaption() const { return cmbbxFontStyle->currentText(); }

void FavoritesPane::stepSize(int steps) { spinFontSize->stepBy(steps); }

// Goes through the spin box, so its valueChanged signal refreshes the rows; nothing happens if the
// size is already the default.
void FavoritesPane::resetSize() { spinFontSize->setValue(kDefaultFontSize); }

void FavoritesPane::clearStatus() { lblStatusInfo->clear(); }

// Taking the larger of the two widths means the box only grows. After longer captions it stays
// wide, even if shorter ones follow.
void FavoritesPane::fitCaptions()
{
    cmbbxFontStyle->setFixedWidth(
        std::max(cmbbxFontStyle->width(), cmbbxFontStyle->sizeHint().width()));
    m_faceChoice->fitToCaptions();
}

QString FavoritesPane::GetSampleText() const
{
    const QString text = edtSample->text();
    return text.isEmpty() ? defaultSampleText() : text;
}

// FeaturesChanged swaps in a new object instead of altering the old one, so a caller may keep the
// returned pointer and its settings stay as they were.
std::shared_ptr<const FeatureSettings> FavoritesPane::Features() const { return m_look->Features; }

// Also runs on ApplyStyleLookup, to colour the parts a newly applied style brings. Either part may
// be absent, in which case it is skipped.
void FavoritesPane::SetFavoritesBackColor()
{
    if (auto *background = qobject_cast<Tovi::TRectangle *>(
            lstbxFavorites->findStyleResource(QStringLiteral("background"))))
        background->setFillColor(btnBackColor->Color());
    // The ring around the current row lies on the rows' own colour and on
    // the dark bar of their names.
    if (auto *frame = lstbxFavorites->findChild<Tovi::TRectangle *>(QStringLiteral("focusframe")))
        frame->setStrokeColor(Tovi::focusColorOn(btnBackColor->Color(), kNameBarColor));
}

// Needs addTopRow to have run and a non-null font, as both pointers are used unchecked.
void FavoritesPane::showCurrentFont(Tovi::TFontProperty *fontProperty)
{
    FCurrent->SetFontPropertyFromItem(fontProperty);
    SetFavoriteItemFont(FCurrent);
    lblStatusInfo->setText(Tovi::shownOnOneLine(fontProperty->toStringShown(&Tovi::shownIsolated)));
}

void FavoritesPane::addRowFor(Tovi::TFontProperty *fontProperty)
{
    // A font keeps one row, also when the program ticks it again.
    if (FindFavoriteItem(fontProperty))
        return;
    TFavoriteListItem *row = AddFavoriteItem(fontProperty);
    lstbxFavorites->EnsureVisible(row);
}

// Compares RealName alone, where FindFavoriteItem uses IsEqual, and removes the first match only.
// Rows without a font are passed over.
void FavoritesPane::removeRowFor(const Tovi::TFontProperty *fontProperty)
{
    const QString &realName = fontProperty->RealName();
    ForEachFavoriteItem([this, &realName](TFavoriteListItem *row) {
        if (row->FontProperty() && row->FontProperty()->RealName() == realName) {
            lstbxFavorites->DeleteItem(row);
            return false;
        }
        return true;
    });
}

// The dialog is held in a QPointer and isn't owned here: once it is destroyed the pointer turns
// null and the colour buttons do nothing.
void FavoritesPane::setColorDialog(TColorDialog *dialog) { m_colorDialog = dialog; }

// One dialog serves both buttons, so its Sender() tells which one the colour is for. The button
// takes the colour first, because SetFavoritesBackColor and updateLook read it from there. A
// background change reaches the rows' look only while the metric lines show; otherwise repainting
// the list's background is enough.
void FavoritesPane::ColorDialogPick(TColorDialog *sender, QRgb color)
{
    Tovi::TColorButton *button = sender ? sender->Sender() : nullptr;
    if (!button)
        return;
    button->SetColor(color);
    if (button == btnBackColor) {
        SetFavoritesBackColor();
        // The lines keep standing out against the new background.
        if (m_metricsControls->linesShown())
            SetListBoxFont();
    } else
        SetListBoxFont();
}

void FavoritesPane::btnFontColorClick()
{
    if (m_colorDialog)
        m_colorDialog->Show(btnFontColor);
}

void FavoritesPane::btnBackColorClick()
{
    if (m_colorDialog)
        m_colorDialog->Show(btnBackColor);
}

} // namespace Glyphmere
