#include "uDetailDialog.h"

#include "uWaterfall.h"
#include "uWaterfallLine.h"

#include "SampleFont.h"
#include "uCharCodeParse.h"
#include "uCharInsert.h"
#include "uControls.h"
#include "uDetailBar.h"
#include "uDetailMemo.h"
#include "uDetailStyleChooser.h"
#include "uFaceBar.h"
#include "uFaceLoader.h"
#include "uFontFactsPanel.h"
#include "uGlyphMapModel.h"
#include "uGlyphPanel.h"
#include "uPanelSplitter.h"
#include "uWrapGuard.h"

#include "Tovi.Lang.h"
#include "Tovi.OneLine.h"

#include "Tovi.Accessible.h"
#include "Tovi.Announcer.h"

#include "Tovi.FontList.Default.h"
#include "Tovi.GlyphCoverage.h"
#include "Tovi.HexDigits.h"
#include "Tovi.LimitSize.h"
#include "Tovi.StyleBook.h"
#include "Tovi.TextCap.h"
#include "Tovi.Utils.FitScreen.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace Glyphmere {

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 240;
constexpr int kTitleHeight = 41;

} // namespace

TfrmDetailDialog *TfrmDetailDialog::New(QWidget *owner, const QString &sample,
                                        Tovi::TFontProperty *fontProperty,
                                        const Tovi::TTextSettings &textSettings, quint32 backColor)
{
    // The sample field holds no more; a text from elsewhere is cut the same.
    const QString text = Tovi::CutToRoom(sample, Tovi::MaxTextLength);
    // Owned by the owner, so it goes with it at the latest.
    auto *dialog = new TfrmDetailDialog(owner);

    // Set before the look arrives, which makes the editor paint it.
    dialog->FBackColor = backColor;

    // The owner's look, when it has one.
    if (owner) {
        if (auto *book = owner->findChild<Tovi::TStyleBook *>())
            book->ApplyTo(dialog);
    }

    dialog->lblFontName->setText(
        fontProperty ? Tovi::ShownOnOneLine(fontProperty->ToStringShown(&Tovi::ShownIsolated))
                     : QString());
    dialog->layoutFontFacts->SetFont(fontProperty, textSettings);

    // A copy of the row's settings, but always wrapping. Wrapping goes on
    // before the text goes in, so a long sample is laid out once, not twice.
    Tovi::TTextSettings settings = textSettings;
    settings.WordWrap = true;
    dialog->SetMemoTextSettings(settings);
    dialog->FRowTextSettings = settings;
    dialog->FFontProperty = fontProperty;
    dialog->layoutDetailStyle->SetStyles(
        fontProperty ? NamedStylesOf(SampleFamily(fontProperty->RealName())) : QStringList());

    dialog->pnlGlyphs->SetSample(text);

    // Modeless: nothing waits for it.
    dialog->CenterOverOwner();
    dialog->show();

    // The text goes in once the editor has its final size and look: the
    // editor lays out a paragraph whole, and a long one is slow to lay out.
    PrepareWrapping(dialog->memoDetail, text);
    dialog->memoDetail->setPlainText(text);

    // Caret at the end. A "\r\n" becomes one break, so the end may come sooner.
    QTextCursor cursor = dialog->memoDetail->textCursor();
    const int end = dialog->memoDetail->document()->characterCount() - 1;
    cursor.setPosition(int(std::min<qsizetype>(text.size(), end)));
    dialog->memoDetail->setTextCursor(cursor);

    dialog->memoDetail->setFocus(Qt::OtherFocusReason);
    if (text.size() < sample.size())
        Tovi::ShowTextCut(dialog->memoDetail);
    return dialog;
}

TfrmDetailDialog::TfrmDetailDialog(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmDetailDialog"));
    setWindowTitle(QStringLiteral("Font detail"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain top-level widget would read as a filler, not as a window.
    Tovi::InstallAccessibility();
    Tovi::SetAccessibleRole(this, QAccessible::Dialog);

    BuildLayout();
    resize(Scaled(QSize(kClientWidth, kClientHeight)));

    FormCreate();
}

TfrmDetailDialog::~TfrmDetailDialog()
{
    // The editor outlives this object's fields by a little.
    disconnect(static_cast<TDetailMemo *>(memoDetail), &TDetailMemo::OnApplyStyleLookup, this,
               nullptr);
    FormDestroy();
}

void TfrmDetailDialog::BuildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    lblFontName = Named(new QLabel(this), "lblFontName");
    // Font names are untrusted text, never markup.
    lblFontName->setTextFormat(Qt::PlainText);
    Tovi::TLang::SetShownAsSet(lblFontName);
    lblFontName->setFont(PixelFont(lblFontName->font(), 20));
    lblFontName->setAlignment(Qt::AlignCenter);
    lblFontName->setFixedHeight(Scaled(kTitleHeight));
    // A long name is clipped rather than widening the window.
    lblFontName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblFontName->setFocusPolicy(Qt::NoFocus);
    root->addWidget(lblFontName);

    // The drawn face's facts, in a section under the title.
    QWidget *owner = parentWidget();
    layoutFontFacts = new TFontFactsPanel(owner ? owner->findChild<Tovi::TLang *>() : nullptr,
                                          this);
    root->addWidget(layoutFontFacts);
    layoutDetailStyle = new TDetailStyleChooser(this);
    root->addWidget(layoutDetailStyle);
    m_shapedPreview = Named(new TWaterfallLine(this), "lblDetailShaped");
    m_shapedPreview->setFocusPolicy(Qt::NoFocus);
    m_shapedPreview->setAccessibleName(
        Tovi::TLang::TranslateFor(this, QStringLiteral("Sample with the chosen features")));
    m_shapedPreview->hide();
    root->addWidget(m_shapedPreview);
    connect(layoutDetailStyle, &TDetailStyleChooser::StyleChosen, this,
            &TfrmDetailDialog::layoutDetailStyleChosen);

    auto *memo = new TDetailMemo(this);
    connect(memo, &TDetailMemo::OnApplyStyleLookup, this,
            &TfrmDetailDialog::memoDetailApplyStyleLookup);
    memoDetail = Named<QPlainTextEdit>(memo, "memoDetail");
    GuardWrapping(memoDetail);
    // Tab leaves the editor, so the bar can be reached from the keyboard;
    // a tab character can still be put in by its code.
    memoDetail->setTabChangesFocus(true);
    auto *memoBox = new QHBoxLayout;
    memoBox->setContentsMargins(4, 0, 4, 0);
    memoBox->setSpacing(0);
    // The editor and the side panel share the room; the bar between them
    // gives the panel as much of it as the user wants.
    splitGlyphs = Named(new TPanelSplitter(this), "splitGlyphs");
    splitGlyphs->addWidget(memoDetail);
    memoBox->addWidget(splitGlyphs);
    root->addLayout(memoBox, 1);

    layoutBottom = new TDetailBar(this);
    root->addWidget(layoutBottom);

    // Counted once the typing of one turn of the event loop is in.
    FMissingTimer = new QTimer(this);
    FMissingTimer->setSingleShot(true);
    FMissingTimer->setInterval(0);
    connect(FMissingTimer, &QTimer::timeout, this, &TfrmDetailDialog::UpdateMissing);
    connect(memoDetail, &QPlainTextEdit::textChanged, FMissingTimer, qOverload<>(&QTimer::start));
    connect(FMissingTimer, &QTimer::timeout, this, &TfrmDetailDialog::UpdateShapedPreview);
    // A new version of the font's file may be named and cover otherwise.
    connect(&TFaceLoader::Instance(), &TFaceLoader::FacesReplaced, this,
            [this] { SetMemoTextSettings(FMemoTextSettings); });
    memoDetail->setAccessibleName(QStringLiteral("Sample text"));

    pnlGlyphs = new TGlyphPanel(memoDetail, layoutBottom, this);
    splitGlyphs->addWidget(pnlGlyphs);
    splitGlyphs->setStretchFactor(0, 1);
    splitGlyphs->setStretchFactor(1, 1);
    // The bar before the editor never shows; it is no stop for the keys.
    splitGlyphs->handle(0)->setFocusPolicy(Qt::NoFocus);
    hndlGlyphs = splitGlyphs->PanelHandle();
    hndlGlyphs->setObjectName(QStringLiteral("hndlGlyphs"));
    hndlGlyphs->setAccessibleName(Tovi::TLang::TranslateFor(this, QStringLiteral("Panel width")));
    hndlGlyphs->setToolTip(Tovi::TLang::TranslateFor(
        this, QStringLiteral("Drag, or use the arrow keys, to share the room with the editor")));
    connect(pnlGlyphs, &TGlyphPanel::OpenChanged, this, &TfrmDetailDialog::pnlGlyphsOpenChanged);
    connect(memo, &TDetailMemo::FontsWithCharsRequested, this,
            &TfrmDetailDialog::fontsWithCharactersRequested);
    connect(pnlGlyphs, &TGlyphPanel::FontsWithCharRequested, this, [this](char32_t code) {
        Q_EMIT fontsWithCharactersRequested(QString::fromUcs4(&code, 1));
    });

    layoutBottom->chainTabOrder(memoDetail);
    layoutDetailStyle->chainTabOrder(layoutBottom->lastInTabOrder());
    layoutFontFacts->chainTabOrder(layoutDetailStyle->lastInTabOrder());
    pnlGlyphs->ChainTabOrder(layoutFontFacts->lastInTabOrder());
    setTabOrder(pnlGlyphs->LastInTabOrder(), hndlGlyphs);

    connect(layoutBottom, &TDetailBar::insertRequested, this,
            &TfrmDetailDialog::btnInputUnicodeClick);
    connect(layoutBottom, &TDetailBar::closeRequested, this,
            &TfrmDetailDialog::btnDetailCloseClick);
}

void TfrmDetailDialog::SetMemoTextSettings(const Tovi::TTextSettings &textSettings)
{
    FMemoTextSettings = textSettings;
    // The font alone, as in the row: no glyphs from other fonts.
    memoDetail->setFont(SampleFont(FMemoTextSettings));
    m_shapedPreview->setFont(memoDetail->font());
    // Two lines at most: the editor below keeps the room.
    m_shapedPreview->setMaximumHeight(int(2 * QFontMetricsF(memoDetail->font()).lineSpacing())
                                      + Scaled(8));
    m_shapedPreview->setStyleSheet(
        QStringLiteral(
            "color: %1; background-color: %2; margin: 0px 4px 2px 4px; padding: 2px 8px;")
            .arg(QColor::fromRgba(FMemoTextSettings.FontColor).name(QColor::HexArgb),
                 QColor::fromRgba(FBackColor).name(QColor::HexArgb)));
    FMissingTimer->start();
    QTextOption option = memoDetail->document()->defaultTextOption();
    option.setAlignment(FMemoTextSettings.HorzAlign & Qt::AlignHorizontal_Mask);
    memoDetail->document()->setDefaultTextOption(option);
    memoDetail->setLineWrapMode(FMemoTextSettings.WordWrap ? QPlainTextEdit::WidgetWidth
                                                           : QPlainTextEdit::NoWrap);
    // Wrapped, a word wider than the editor breaks inside, and nothing
    // (an overhanging glyph, say) brings a sideways scroll bar.
    memoDetail->setWordWrapMode(FMemoTextSettings.WordWrap
                                    ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::NoWrap);
    memoDetail->setHorizontalScrollBarPolicy(FMemoTextSettings.WordWrap ? Qt::ScrollBarAlwaysOff
                                                                        : Qt::ScrollBarAsNeeded);
    // The text colour lives in the editor's own sheet with the background.
    memoDetailApplyStyleLookup();
    pnlGlyphs->SetTextSettings(FMemoTextSettings, FBackColor);
}

void TfrmDetailDialog::SetFeatures(std::shared_ptr<const FeatureSettings> features)
{
    pnlGlyphs->SetFeatures(features);
    m_shapedPreview->SetFeatures(std::move(features));
    UpdateShapedPreview();
}

void TfrmDetailDialog::UpdateShapedPreview()
{
    m_shapedPreview->SetLine(TWaterfall::FirstLine(memoDetail->document()->firstBlock().text()));
    m_shapedPreview->setVisible(m_shapedPreview->IsShaped());
}

void TfrmDetailDialog::layoutDetailStyleChosen(const QString &styleName)
{
    Tovi::TTextSettings settings = FRowTextSettings;
    if (!styleName.isEmpty()) {
        // That face by its own name, asked for no weight or slant Qt
        // would make up on top of it.
        settings.StyleName = styleName;
        settings.Weight = 0;
        settings.Stretch = 0;
        settings.Bold = false;
        settings.Italic = false;
    }
    SetMemoTextSettings(settings);
    layoutFontFacts->SetFont(FFontProperty, settings);
}

void TfrmDetailDialog::UpdateMissing()
{
    const Tovi::TMissingGlyphs missing = Tovi::TGlyphCoverage::Instance().Missing(
        SampleFont(FMemoTextSettings), memoDetail->toPlainText());
    FMissingCount = missing.Count;
    layoutBottom->setMissing(Tovi::TGlyphCoverage::MarkerText(missing.Count, this),
                             Tovi::TGlyphCoverage::ToolTip(missing), missing.Count > 0);
    // A face whose missing glyph has no ink would hide what it lacks.
    static_cast<TDetailMemo *>(memoDetail)
        ->SetMissingBoxColor(missing.Inkless ? Tovi::TGlyphCoverage::MarkerColor : 0);
}

void TfrmDetailDialog::CenterOverOwner()
{
    if (QWidget *owner = parentWidget()) {
        QWidget *ownerWindow = owner->window();
        Tovi::centerWindow(this, ownerWindow->frameGeometry().center(), ownerWindow->screen());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        Tovi::centerWindow(this, screen->availableGeometry().center(), screen);
    } else {
        move(0, 0);
        Tovi::FitToScreenWhenFramed(this);
    }
}

void TfrmDetailDialog::keyPressEvent(QKeyEvent *event)
{
    // What a dialog does with its cancel and default buttons; keys the
    // focused control used never get here.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (!modifiers || (modifiers == Qt::KeypadModifier && event->key() == Qt::Key_Enter))) {
        layoutBottom->pressClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmDetailDialog::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmDetailDialog::FormCreate()
{
    FLimitSize = std::make_unique<Tovi::TLimitSize>(this);
    const QSize minimum = LeastSize(QSize(kMinWidth, kMinHeight), screen());
    FLimitSize->SetLimit(minimum.width(), minimum.height(), 0, 0);
}

void TfrmDetailDialog::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

void TfrmDetailDialog::FormDestroy() { FLimitSize.reset(); }

void TfrmDetailDialog::btnDetailCloseClick() { close(); }

void TfrmDetailDialog::btnInputUnicodeClick()
{
    const qint32 code = ParseCharCode(layoutBottom->code());
    // Up to FFFF one code unit, surrogate halves included; above it the
    // character's pair; past 10FFFF and control characters nothing.
    if (code < 0 || !InsertCharCode(memoDetail, char32_t(quint32(code)))) {
        layoutBottom->ShowCodeRefusal();
        TellCodeOutcome(layoutBottom->CodeRefusalText());
        return;
    }
    const auto unit = char32_t(quint32(code));
    const QString hex =
        QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
    // A surrogate half has nothing to say.
    const bool sayable = !QChar::isSurrogate(unit) && QChar::isPrint(unit);
    const QString character = sayable ? QString::fromUcs4(&unit, 1) + QStringLiteral(", ") + hex
                                      : hex;
    TellCodeOutcome(Tovi::TLang::TranslateFor(this, QStringLiteral("Inserted %1")).arg(character));
}

void TfrmDetailDialog::TellCodeOutcome(const QString &outcome)
{
    // The field's hint tells why a code went nowhere, but Orca reads no
    // description change from Qt 6.4: it reads a notice as it shows.
    if (outcome.isEmpty())
        return;
    if (!FCodeNotice)
        FCodeNotice = Named(new Tovi::TAnnouncer(this), "ntcCharCode");
    FCodeNotice->Say(outcome);
}

void TfrmDetailDialog::pnlGlyphsOpenChanged(bool open)
{
    // The editor keeps its width: the window grows by the panel's width and
    // its least size with it, and gives both back when the panel closes.
    int room = std::numeric_limits<int>::max();
    if (QScreen *screen = this->screen()) {
        const QRect inner = geometry();
        const QRect outer = frameGeometry();
        room = screen->availableGeometry().width() - (outer.width() - inner.width());
    }
    const QSize least = LeastSize(QSize(kMinWidth, kMinHeight), screen());
    const int handle = splitGlyphs->handleWidth();
    const int leastPanel = pnlGlyphs->PanelWidthFor(TGlyphMapModel::kMinColumns) + handle;
    int panelWidth = pnlGlyphs->width() + handle;
    if (open) {
        // On a narrow screen the map opens with fewer columns rather than
        // pushing the window off it.
        int columns = TGlyphMapModel::kColumns;
        while (columns > TGlyphMapModel::kMinColumns
               && least.width() + pnlGlyphs->PanelWidthFor(columns) + handle > room)
            --columns;
        panelWidth = pnlGlyphs->PanelWidthFor(columns) + handle;
    }
    int target = width() + (open ? panelWidth : -panelWidth);
    target = std::min(target, room);
    const int minHeight = open
        ? std::max(least.height(),
                   height() - memoDetail->height() + pnlGlyphs->minimumSizeHint().height())
        : least.height();
    FLimitSize->SetLimit(least.width() + (open ? leastPanel : 0), minHeight, 0, 0);
    resize(std::max(target, minimumWidth()), std::max(height(), minimumHeight()));
    if (open) {
        const int shared = splitGlyphs->width() - handle;
        // What the window could not grow by comes off the editor, down to its least.
        const int panel = std::max(
            0, std::min(panelWidth - handle, shared - memoDetail->minimumSizeHint().width()));
        splitGlyphs->setSizes({shared - panel, panel});
        if (isVisible())
            Tovi::FitToScreen(this);
    }
}

void TfrmDetailDialog::memoDetailApplyStyleLookup()
{
    // The editor's own sheet outranks the window's, which would otherwise
    // give it the book's dark grey and light text.
    const QString sheet = QStringLiteral(
                              "QPlainTextEdit#memoDetail { color: %1; background-color: %2; }")
                              .arg(Tovi::colorName(FMemoTextSettings.FontColor),
                                   Tovi::colorName(FBackColor));
    // Setting the sheet restyles the editor and brings it back here.
    if (memoDetail->styleSheet() != sheet)
        memoDetail->setStyleSheet(sheet);
}

} // namespace Glyphmere
