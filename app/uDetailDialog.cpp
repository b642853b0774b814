#include "uDetailDialog.h"

#include "Waterfall.h"
#include "WaterfallLine.h"

#include "CharCodeParse.h"
#include "CharInsert.h"
#include "Controls.h"
#include "DetailBar.h"
#include "DetailMemo.h"
#include "DetailStyleChooser.h"
#include "FaceBar.h"
#include "FaceLoader.h"
#include "FontFactsPanel.h"
#include "GlyphMapModel.h"
#include "GlyphPanel.h"
#include "PanelSplitter.h"
#include "SampleFont.h"
#include "WrapGuard.h"

#include "Lang.h"
#include "OneLine.h"

#include "Accessible.h"
#include "Announcer.h"

#include "FitScreen.h"
#include "GlyphCoverage.h"
#include "HexDigits.h"
#include "StyleBook.h"
#include "TextCap.h"
#include "Tovi.FontList.Default.h"
#include "Tovi.LimitSize.h"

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
    const QString text = Tovi::cutToRoom(sample, Tovi::MaxTextLength);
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
        fontProperty ? Tovi::shownOnOneLine(fontProperty->toStringShown(&Tovi::shownIsolated))
                     : QString());
    dialog->layoutFontFacts->SetFont(fontProperty, textSettings);

    // A copy of the row's settings, but always wrapping. Wrapping goes on
    // before the text goes in, so a long sample is laid out once, not twice.
    Tovi::TTextSettings settings = textSettings;
    settings.WordWrap = true;
    dialog->setMemoTextSettings(settings);
    dialog->m_rowTextSettings = settings;
    dialog->FFontProperty = fontProperty;
    dialog->layoutDetailStyle->setStyles(
        fontProperty ? namedStylesOf(sampleFamily(fontProperty->RealName())) : QStringList());

    dialog->pnlGlyphs->setSample(text);

    // Modeless: nothing waits for it.
    dialog->centerOverOwner();
    dialog->show();

    // The text goes in once the editor has its final size and look: the
    // editor lays out a paragraph whole, and a long one is slow to lay out.
    prepareWrapping(dialog->memoDetail, text);
    dialog->memoDetail->setPlainText(text);

    // Caret at the end. A "\r\n" becomes one break, so the end may come sooner.
    QTextCursor cursor = dialog->memoDetail->textCursor();
    const int end = dialog->memoDetail->document()->characterCount() - 1;
    cursor.setPosition(int(std::min<qsizetype>(text.size(), end)));
    dialog->memoDetail->setTextCursor(cursor);

    dialog->memoDetail->setFocus(Qt::OtherFocusReason);
    if (text.size() < sample.size())
        Tovi::showTextCut(dialog->memoDetail);
    return dialog;
}

TfrmDetailDialog::TfrmDetailDialog(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmDetailDialog"));
    setWindowTitle(QStringLiteral("Font detail"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain top-level widget would read as a filler, not as a window.
    Tovi::installAccessibility();
    Tovi::setAccessibleRole(this, QAccessible::Dialog);

    buildLayout();
    resize(Scaled(QSize(kClientWidth, kClientHeight)));

    FormCreate();
}

TfrmDetailDialog::~TfrmDetailDialog()
{
    // The editor outlives this object's fields by a little.
    disconnect(static_cast<DetailMemo *>(memoDetail), &DetailMemo::styleLookupApplied, this,
               nullptr);
    FormDestroy();
}

void TfrmDetailDialog::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    lblFontName = Named(new QLabel(this), "lblFontName");
    // Font names are untrusted text, never markup.
    lblFontName->setTextFormat(Qt::PlainText);
    Tovi::Lang::setShownAsSet(lblFontName);
    lblFontName->setFont(pixelFont(lblFontName->font(), 20));
    lblFontName->setAlignment(Qt::AlignCenter);
    lblFontName->setFixedHeight(Scaled(kTitleHeight));
    // A long name is clipped rather than widening the window.
    lblFontName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblFontName->setFocusPolicy(Qt::NoFocus);
    root->addWidget(lblFontName);

    // The drawn face's facts, in a section under the title.
    QWidget *owner = parentWidget();
    layoutFontFacts = new FontFactsPanel(owner ? owner->findChild<Tovi::Lang *>() : nullptr, this);
    root->addWidget(layoutFontFacts);
    layoutDetailStyle = new DetailStyleChooser(this);
    root->addWidget(layoutDetailStyle);
    m_shapedPreview = Named(new WaterfallLine(this), "lblDetailShaped");
    m_shapedPreview->setFocusPolicy(Qt::NoFocus);
    m_shapedPreview->setAccessibleName(
        Tovi::Lang::translateFor(this, QStringLiteral("Sample with the chosen features")));
    m_shapedPreview->hide();
    root->addWidget(m_shapedPreview);
    connect(layoutDetailStyle, &DetailStyleChooser::styleChosen, this,
            &TfrmDetailDialog::layoutDetailStyleChosen);

    auto *memo = new DetailMemo(this);
    connect(memo, &DetailMemo::styleLookupApplied, this,
            &TfrmDetailDialog::memoDetailApplyStyleLookup);
    memoDetail = Named<QPlainTextEdit>(memo, "memoDetail");
    guardWrapping(memoDetail);
    // Tab leaves the editor, so the bar can be reached from the keyboard;
    // a tab character can still be put in by its code.
    memoDetail->setTabChangesFocus(true);
    auto *memoBox = new QHBoxLayout;
    memoBox->setContentsMargins(4, 0, 4, 0);
    memoBox->setSpacing(0);
    // The editor and the side panel share the room; the bar between them
    // gives the panel as much of it as the user wants.
    splitGlyphs = Named(new PanelSplitter(this), "splitGlyphs");
    splitGlyphs->addWidget(memoDetail);
    memoBox->addWidget(splitGlyphs);
    root->addLayout(memoBox, 1);

    layoutBottom = new DetailBar(this);
    root->addWidget(layoutBottom);

    // Counted once the typing of one turn of the event loop is in.
    m_missingTimer = new QTimer(this);
    m_missingTimer->setSingleShot(true);
    m_missingTimer->setInterval(0);
    connect(m_missingTimer, &QTimer::timeout, this, &TfrmDetailDialog::updateMissing);
    connect(memoDetail, &QPlainTextEdit::textChanged, m_missingTimer, qOverload<>(&QTimer::start));
    connect(m_missingTimer, &QTimer::timeout, this, &TfrmDetailDialog::updateShapedPreview);
    // A new version of the font's file may be named and cover otherwise.
    connect(&FaceLoader::Instance(), &FaceLoader::facesReplaced, this,
            [this] { setMemoTextSettings(m_memoTextSettings); });
    memoDetail->setAccessibleName(QStringLiteral("Sample text"));

    pnlGlyphs = new GlyphPanel(memoDetail, layoutBottom, this);
    splitGlyphs->addWidget(pnlGlyphs);
    splitGlyphs->setStretchFactor(0, 1);
    splitGlyphs->setStretchFactor(1, 1);
    // The bar before the editor never shows; it is no stop for the keys.
    splitGlyphs->handle(0)->setFocusPolicy(Qt::NoFocus);
    hndlGlyphs = splitGlyphs->panelHandle();
    hndlGlyphs->setObjectName(QStringLiteral("hndlGlyphs"));
    hndlGlyphs->setAccessibleName(Tovi::Lang::translateFor(this, QStringLiteral("Panel width")));
    hndlGlyphs->setToolTip(Tovi::Lang::translateFor(
        this, QStringLiteral("Drag, or use the arrow keys, to share the room with the editor")));
    connect(pnlGlyphs, &GlyphPanel::openChanged, this, &TfrmDetailDialog::pnlGlyphsOpenChanged);
    connect(memo, &DetailMemo::fontsWithCharsRequested, this,
            &TfrmDetailDialog::fontsWithCharactersRequested);
    connect(pnlGlyphs, &GlyphPanel::fontsWithCharRequested, this, [this](char32_t code) {
        Q_EMIT fontsWithCharactersRequested(QString::fromUcs4(&code, 1));
    });

    layoutBottom->chainTabOrder(memoDetail);
    layoutDetailStyle->chainTabOrder(layoutBottom->lastInTabOrder());
    layoutFontFacts->chainTabOrder(layoutDetailStyle->lastInTabOrder());
    pnlGlyphs->ChainTabOrder(layoutFontFacts->lastInTabOrder());
    setTabOrder(pnlGlyphs->LastInTabOrder(), hndlGlyphs);

    connect(layoutBottom, &DetailBar::insertRequested, this,
            &TfrmDetailDialog::btnInputUnicodeClick);
    connect(layoutBottom, &DetailBar::closeRequested, this, &TfrmDetailDialog::btnDetailCloseClick);
}

void TfrmDetailDialog::setMemoTextSettings(const Tovi::TTextSettings &textSettings)
{
    m_memoTextSettings = textSettings;
    // The font alone, as in the row: no glyphs from other fonts.
    memoDetail->setFont(SampleFont(m_memoTextSettings));
    m_shapedPreview->setFont(memoDetail->font());
    // Two lines at most: the editor below keeps the room.
    m_shapedPreview->setMaximumHeight(int(2 * QFontMetricsF(memoDetail->font()).lineSpacing())
                                      + Scaled(8));
    m_shapedPreview->setStyleSheet(
        QStringLiteral(
            "color: %1; background-color: %2; margin: 0px 4px 2px 4px; padding: 2px 8px;")
            .arg(QColor::fromRgba(m_memoTextSettings.FontColor).name(QColor::HexArgb),
                 QColor::fromRgba(FBackColor).name(QColor::HexArgb)));
    m_missingTimer->start();
    QTextOption option = memoDetail->document()->defaultTextOption();
    option.setAlignment(m_memoTextSettings.HorzAlign & Qt::AlignHorizontal_Mask);
    memoDetail->document()->setDefaultTextOption(option);
    memoDetail->setLineWrapMode(m_memoTextSettings.WordWrap ? QPlainTextEdit::WidgetWidth
                                                            : QPlainTextEdit::NoWrap);
    // Wrapped, a word wider than the editor breaks inside, and nothing
    // (an overhanging glyph, say) brings a sideways scroll bar.
    memoDetail->setWordWrapMode(m_memoTextSettings.WordWrap
                                    ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::NoWrap);
    memoDetail->setHorizontalScrollBarPolicy(m_memoTextSettings.WordWrap ? Qt::ScrollBarAlwaysOff
                                                                         : Qt::ScrollBarAsNeeded);
    // The text colour lives in the editor's own sheet with the background.
    memoDetailApplyStyleLookup();
    pnlGlyphs->setTextSettings(m_memoTextSettings, FBackColor);
}

void TfrmDetailDialog::SetFeatures(std::shared_ptr<const FeatureSettings> features)
{
    pnlGlyphs->SetFeatures(features);
    m_shapedPreview->SetFeatures(std::move(features));
    updateShapedPreview();
}

void TfrmDetailDialog::updateShapedPreview()
{
    m_shapedPreview->SetLine(Waterfall::FirstLine(memoDetail->document()->firstBlock().text()));
    m_shapedPreview->setVisible(m_shapedPreview->isShaped());
}

void TfrmDetailDialog::layoutDetailStyleChosen(const QString &styleName)
{
    Tovi::TTextSettings settings = m_rowTextSettings;
    if (!styleName.isEmpty()) {
        // That face by its own name, asked for no weight or slant Qt
        // would make up on top of it.
        settings.StyleName = styleName;
        settings.Weight = 0;
        settings.Stretch = 0;
        settings.Bold = false;
        settings.Italic = false;
    }
    setMemoTextSettings(settings);
    layoutFontFacts->SetFont(FFontProperty, settings);
}

void TfrmDetailDialog::updateMissing()
{
    const Tovi::MissingGlyphs missing = Tovi::GlyphCoverage::Instance().Missing(
        SampleFont(m_memoTextSettings), memoDetail->toPlainText());
    m_missingCount = missing.Count;
    layoutBottom->setMissing(Tovi::GlyphCoverage::markerText(missing.Count, this),
                             Tovi::GlyphCoverage::ToolTip(missing), missing.Count > 0);
    // A face whose missing glyph has no ink would hide what it lacks.
    static_cast<DetailMemo *>(memoDetail)
        ->setMissingBoxColor(missing.Inkless ? Tovi::GlyphCoverage::MarkerColor : 0);
}

void TfrmDetailDialog::centerOverOwner()
{
    if (QWidget *owner = parentWidget()) {
        QWidget *ownerWindow = owner->window();
        Tovi::centerWindow(this, ownerWindow->frameGeometry().center(), ownerWindow->screen());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        Tovi::centerWindow(this, screen->availableGeometry().center(), screen);
    } else {
        move(0, 0);
        Tovi::fitToScreenWhenFramed(this);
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
    const QSize minimum = leastSize(QSize(kMinWidth, kMinHeight), screen());
    FLimitSize->SetLimit(minimum.width(), minimum.height(), 0, 0);
}

void TfrmDetailDialog::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

void TfrmDetailDialog::FormDestroy() { FLimitSize.reset(); }

void TfrmDetailDialog::btnDetailCloseClick() { close(); }

void TfrmDetailDialog::btnInputUnicodeClick()
{
    const qint32 code = parseCharCode(layoutBottom->code());
    // Up to FFFF one code unit, surrogate halves included; above it the
    // character's pair; past 10FFFF and control characters nothing.
    if (code < 0 || !insertCharCode(memoDetail, char32_t(quint32(code)))) {
        layoutBottom->showCodeRefusal();
        tellCodeOutcome(layoutBottom->codeRefusalText());
        return;
    }
    const auto unit = char32_t(quint32(code));
    const QString hex =
        QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
    // A surrogate half has nothing to say.
    const bool sayable = !QChar::isSurrogate(unit) && QChar::isPrint(unit);
    const QString character = sayable ? QString::fromUcs4(&unit, 1) + QStringLiteral(", ") + hex
                                      : hex;
    tellCodeOutcome(Tovi::Lang::translateFor(this, QStringLiteral("Inserted %1")).arg(character));
}

void TfrmDetailDialog::tellCodeOutcome(const QString &outcome)
{
    // The field's hint tells why a code went nowhere, but Orca reads no
    // description change from Qt 6.4: it reads a notice as it shows.
    if (outcome.isEmpty())
        return;
    if (!m_codeNotice)
        m_codeNotice = Named(new Tovi::Announcer(this), "ntcCharCode");
    m_codeNotice->Say(outcome);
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
    const QSize least = leastSize(QSize(kMinWidth, kMinHeight), screen());
    const int handle = splitGlyphs->handleWidth();
    const int leastPanel = pnlGlyphs->panelWidthFor(GlyphMapModel::kMinColumns) + handle;
    int panelWidth = pnlGlyphs->width() + handle;
    if (open) {
        // On a narrow screen the map opens with fewer columns rather than
        // pushing the window off it.
        int columns = GlyphMapModel::kColumns;
        while (columns > GlyphMapModel::kMinColumns
               && least.width() + pnlGlyphs->panelWidthFor(columns) + handle > room)
            --columns;
        panelWidth = pnlGlyphs->panelWidthFor(columns) + handle;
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
            Tovi::fitToScreen(this);
    }
}

void TfrmDetailDialog::memoDetailApplyStyleLookup()
{
    // The editor's own sheet outranks the window's, which would otherwise
    // give it the book's dark grey and light text.
    const QString sheet = QStringLiteral(
                              "QPlainTextEdit#memoDetail { color: %1; background-color: %2; }")
                              .arg(Tovi::colorName(m_memoTextSettings.FontColor),
                                   Tovi::colorName(FBackColor));
    // Setting the sheet restyles the editor and brings it back here.
    if (memoDetail->styleSheet() != sheet)
        memoDetail->setStyleSheet(sheet);
}

} // namespace Glyphmere
