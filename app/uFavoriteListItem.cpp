// A favorites row. Over 400 lines because the row's shared look, the parts
// it borrows while in view and its catch-up when shown are one piece of state.
#include "uFavoriteListItem.h"

#include "FeatureNames.h"
#include "SampleFont.h"
#include "ShapedSampleText.h"
#include "Shaper.h"
#include "uFaceBar.h"
#include "uFaceLoader.h"
#include "uFavoriteListItemParts.h"
#include "uMetricLinesLayer.h"
#include "uPadSpaces.h"

#include "Tovi.Accessible.h"
#include "Tovi.CircleButton.h"
#include "Tovi.GlyphCoverage.h"
#include "Tovi.Image.h"
#include "Tovi.Lang.h"
#include "Tovi.OneLine.h"
#include "Tovi.Platform.Clipboard.h"
#include "Tovi.Platform.Locale.h"
#include "Tovi.Shapes.h"
#include "Tovi.WidgetListBox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QResizeEvent>

#include <algorithm>

namespace Glyphmere {

const std::array<TSpecialFont, 4> SpecialFonts = {{
    {QStringLiteral("ITC"), 1.3f},
    {QStringLiteral("ITALIC"), 1.2f},
    {QStringLiteral("SCRIPT"), 1.5f},
    {QStringLiteral("BRAVURATEXT"), 1.7f},
}};

float SpecialFontFactor(const QString &upperName)
{
    for (const TSpecialFont &special : SpecialFonts) {
        if (upperName.contains(special.FontName))
            return special.By;
    }
    return 1.0f;
}

namespace {

// The sample can be very long; a row only ever shows what fits its width.
constexpr qsizetype kMaxShownSample = 4096;

} // namespace

TFavoriteListItem::TFavoriteListItem(Tovi::TWidgetListBox *owner, Tovi::TFontProperty *fontProperty)
    : QWidget(owner ? owner->Content() : nullptr)
    , FOwner(owner)
{
    setObjectName(QStringLiteral("fontlistitem"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // The row's text settings are its own; none come from the template.
    FTextSettings.Family = QString();
    FTextSettings.Size = 20;
    FTextSettings.HorzAlign = Qt::AlignLeft;
    FTextSettings.VertAlign = Qt::AlignVCenter;
    FTextSettings.WordWrap = false;
    if (fontProperty)
        SetFontPropertyFromItem(fontProperty);
    // A new version of the font's file: drawn, and counted, anew.
    connect(&TFaceLoader::Instance(), &TFaceLoader::FacesReplaced, this, [this] {
        FPartDirty = true;
        ApplyTextToPart();
    });
}

TFavoriteListItem::~TFavoriteListItem()
{
    // Spare parts left in this row go with it.
    if (!FParts)
        TFavoriteListItemParts::Drop(FOwner, this);
}

void TFavoriteListItem::SetFontPropertyFromItem(Tovi::TFontProperty *fontProperty)
{
    FFontProperty = fontProperty;
    UpdateIndicators();
    UpdateFont();
}

void TFavoriteListItem::SetFontPop(float size, QRgb color, Tovi::TFontStyles styles)
{
    Tovi::TTextSettings settings = FTextSettings;
    settings.Size = size;
    settings.SetStyles(styles);
    settings.FontColor = color;
    if (settings == FTextSettings)
        return;
    FTextSettings = settings;
    FPartDirty = true;
    ApplyTextToPart();
}

void TFavoriteListItem::SetSample(const QString &sample)
{
    // The sample is the window's one copy: comparing a megabyte per row on
    // every keystroke would cost more than redrawing the rows on screen.
    if (sample.isSharedWith(FSample))
        return;
    FSample = sample;
    FPartDirty = true;
    ApplyTextToPart();
    AccessibleChanged();
}

QString TFavoriteListItem::Text() const
{
    TakeLook();
    return FPadSpaces + FSample;
}

const Tovi::TTextSettings &TFavoriteListItem::TextSettings() const
{
    TakeLook();
    return FTextSettings;
}

void TFavoriteListItem::FollowLook(std::shared_ptr<const TFavoriteLook> look)
{
    if (look != FLook) {
        FLook = std::move(look);
        FLookGeneration = FLook ? FLook->Generation - 1 : 0;
    }
    CatchUp();
}

void TFavoriteListItem::CatchUp()
{
    if (!TakeLook())
        return;
    ApplyTextToPart();
    AccessibleChanged();
}

bool TFavoriteListItem::TakeLook() const
{
    if (!FLook || FLook->Generation == FLookGeneration)
        return false;
    FLookGeneration = FLook->Generation;
    Tovi::TTextSettings settings = FTextSettings;
    settings.Size = FLook->Size;
    settings.SetStyles(FLook->Styles);
    settings.Weight = FLook->Face.Weight;
    settings.Stretch = FLook->Face.Stretch;
    settings.FontColor = FLook->Color;
    // Last: the size the face is drawn at depends on the face.
    settings.Size = EffectiveSampleSize(settings, FLook->Size, FLook->Metrics.Basis);
    FSharedSize = FLook->Size;
    bool changed = false;
    if (!(FLook->Metrics == FMetrics)) {
        FMetrics = FLook->Metrics;
        changed = true;
    }
    if (!(settings == FTextSettings)) {
        FTextSettings = settings;
        changed = true;
    }
    // The look's sample is the window's one copy, shared by every row.
    if (!FLook->Sample.isSharedWith(FSample)) {
        FSample = FLook->Sample;
        changed = true;
    }
    if (FLook->Features != m_features) {
        m_features = FLook->Features;
        changed = true;
    }
    FPartDirty = FPartDirty || changed;
    return changed;
}

void TFavoriteListItem::ApplyTextToPart()
{
    // Rows off screen catch up when they are shown.
    if (!FPartDirty || !isVisible())
        return;
    if (!FParts)
        return;
    ShapedSampleText *text = FParts->text;
    FPartDirty = false;
    // The sample in the row's font alone: what it lacks is shown, not filled in.
    FDrawnFace = SampleFace(FTextSettings);
    text->setFont(FDrawnFace.Font);
    text->SetColor(FTextSettings.FontColor);
    ApplyMetricsToPart();
    // Only what fits is built: the row keeps no copy of a long sample.
    const qsizetype cut = ShownSampleLength();
    QString shown;
    shown.reserve(FPadSpaces.size() + cut);
    shown.append(FPadSpaces).append(QStringView(FSample).left(cut));
    text->SetText(shown);
    UpdateShaped(shown);
    UpdateMissing();
    ShowDrawnFace();
    // After the drawn face's tooltip, which the size it is drawn at joins.
    const QString sizeTip = EffectiveSizeToolTip(this, FSharedSize, float(FTextSettings.Size),
                                                 FMetrics.Basis);
    if (!sizeTip.isEmpty())
        setToolTip(toolTip().isEmpty() ? sizeTip : toolTip() + u'\n' + sizeTip);
}

void TFavoriteListItem::UpdateShaped(const QString &shown)
{
    // At every default the toolkit draws the text as it always has.
    if (!m_features || m_features->IsDefault() || !FFontProperty)
        m_shaped.reset();
    else
        m_shaped = std::make_shared<const ShapedText>(
            Shaper::Instance().Shape(FDrawnFace.Font, shown, *m_features));
    if (m_shaped && !m_shaped->Valid)
        m_shaped.reset();
    FParts->text->SetShaped(m_shaped && m_shaped->ChangesDrawing ? m_shaped : nullptr);
    UpdateLacking();
}

void TFavoriteListItem::UpdateLacking()
{
    Tovi::TText *marker = FParts->textLacking;
    QStringList shown;
    QStringList lines;
    if (m_shaped) {
        for (OpenTypeTag tag : m_shaped->LackingFeatures) {
            shown.append(FeatureNames::LackingMarker(tag, this));
            lines.append(FeatureNames::LackingFeatureTip(tag, this));
        }
        for (OpenTypeTag tag : m_shaped->LackingAxes) {
            shown.append(FeatureNames::LackingMarker(tag, this));
            lines.append(FeatureNames::LackingAxisTip(tag, this));
        }
        if (m_shaped->ColorKept) {
            shown.append(FeatureNames::ColorKeptMarker(this));
            lines.append(FeatureNames::ColorKeptTip(this));
        }
    }
    marker->SetText(shown.join(QStringLiteral(", ")));
    marker->setToolTip(lines.join(u'\n'));
    marker->setAccessibleName(marker->toolTip());
    marker->setVisible(!shown.isEmpty());
    AccessibleChanged();
}

void TFavoriteListItem::ApplyMetricsToPart()
{
    TMetricLinesLayer::Show(FParts->text, FMetrics.Lines, FMetrics.BackColor,
                            FTextSettings.FontColor);
}

void TFavoriteListItem::UpdateMissing()
{
    if (!FParts)
        return;
    Tovi::TText *marker = FParts->textMissing;
    // A shaped run counts what it lacks itself: substitutions change
    // glyphs, never what the face covers.
    Tovi::TMissingGlyphs missing;
    if (FFontProperty)
        missing = m_shaped ? m_shaped->Missing
                           : Tovi::TGlyphCoverage::Instance().Missing(FDrawnFace.Font, FSample);
    FMissingCount = missing.Count;
    marker->SetText(Tovi::TGlyphCoverage::MarkerText(missing.Count, this));
    marker->setToolTip(Tovi::TGlyphCoverage::ToolTip(missing));
    marker->setVisible(missing.Count > 0);
    // A face whose missing glyph has no ink would hide what it lacks.
    FParts->text->SetMissingBoxColor(missing.Inkless ? Tovi::TGlyphCoverage::MarkerColor : 0);
    AccessibleChanged();
}

qsizetype TFavoriteListItem::ShownSampleLength() const
{
    const qsizetype room = std::max<qsizetype>(0, kMaxShownSample - FPadSpaces.size());
    qsizetype cut = std::min(room, FSample.size());
    if (cut < FSample.size() && cut > 0 && FSample.at(cut - 1).isHighSurrogate())
        --cut;
    return cut;
}

void TFavoriteListItem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CatchUp();
    ApplyTextToPart();
}

bool TFavoriteListItem::event(QEvent *event)
{
    // The list shows only the rows in view; parts go with being shown.
    switch (event->type()) {
    case QEvent::ShowToParent:
        TakeParts();
        break;
    case QEvent::HideToParent:
        GiveUpParts();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TFavoriteListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (FParts)
        FParts->Place(this);
}

void TFavoriteListItem::TakeParts()
{
    if (FParts || !FStyled)
        return;
    FParts = TFavoriteListItemParts::TakeSpare(FOwner, this);
    if (!FParts)
        FParts = new TFavoriteListItemParts(this);
    FParts->MoveInto(this);
    connect(FParts->buttonadd, &QAbstractButton::clicked, this, &TFavoriteListItem::AddClick);
    connect(FParts->buttondelete, &QAbstractButton::clicked, this, &TFavoriteListItem::DeleteClick);
    connect(FParts->buttoncopy, &QAbstractButton::clicked, this, &TFavoriteListItem::CopyClick);
    connect(FParts->buttondetail, &QAbstractButton::clicked, this, &TFavoriteListItem::DetailClick);
    FillParts();
}

void TFavoriteListItem::FillParts()
{
    // Every part that differs between rows, whether the parts are this
    // row's own from before or another's: its name, markers, buttons,
    // sample and missing count.
    FParts->fontname->SetText(FFontProperty ? Tovi::ShownIsolated(FFontProperty->DisplayName())
                                            : QStringLiteral("Tgxy"));
    ShowIndicators();
    ShowButtons();
    FPartDirty = true;
    ApplyTextToPart();
}

void TFavoriteListItem::GiveUpParts()
{
    if (!FParts || !FOwner)
        return;
    for (QObject *button :
         {static_cast<QObject *>(FParts->buttonadd), static_cast<QObject *>(FParts->buttondelete),
          static_cast<QObject *>(FParts->buttoncopy), static_cast<QObject *>(FParts->buttondetail)})
        disconnect(button, nullptr, this, nullptr);
    FParts->GiveUp(FOwner);
    FParts = nullptr;
}

void TFavoriteListItem::ApplyStyleLookup()
{
    FStyled = true;
    if (!isHidden())
        TakeParts();
    ApplyStyle();
    ApplyTextToPart();
}

void TFavoriteListItem::ApplyStyle()
{
    FIsTop = FOwner && FOwner->IndexOf(this) == 0;
    UpdateFont();
    UpdateIndicators();
    ShowButtons();
}

void TFavoriteListItem::UpdateFont()
{
    if (!FFontProperty)
        return;
    // A row that keeps its font has nothing to redo: reloads re-point every
    // favorite at the font it already shows.
    if (FFontProperty == FMeasuredFont && FStyled)
        return;
    if (FParts)
        FParts->fontname->SetText(Tovi::ShownIsolated(FFontProperty->DisplayName()));
    AccessibleChanged();
    const QString realName = FFontProperty->RealName();
    if (FTextSettings.Family != realName) {
        FTextSettings.Family = realName;
        // Another face may take another size for the same look.
        if (FLook && FLook->Metrics.Basis != TSizeBasis::Em)
            FLookGeneration = FLook->Generation - 1;
        FPartDirty = true;
        ApplyTextToPart();
    }
    const QString oldPad = FPadSpaces;
    FPadSpaces.clear();
    FMeasuredFont = nullptr;
    // Measured only once the row took its style, as in a window.
    if (FStyled) {
        FMeasuredFont = FFontProperty;
        if (!FFontProperty->IsMonoSpace() && !FFontProperty->IsJapanese())
            FPadSpaces = PadSpacesFor(realName, SpecialFontFactor(Tovi::UserUpperCase(realName)));
    }
    if (FPadSpaces != oldPad) {
        FPartDirty = true;
        ApplyTextToPart();
    }
}

void TFavoriteListItem::UpdateIndicators()
{
    if (!FFontProperty)
        return;
    ShowIndicators();
    AccessibleChanged();
}

void TFavoriteListItem::ShowIndicators()
{
    if (!FParts)
        return;
    FParts->textMonospace->SetOpacity(FFontProperty && FFontProperty->IsMonoSpace() ? 1.0 : 0.0);
    FParts->imageJapanese->SetOpacity(FFontProperty && FFontProperty->IsJapanese() ? 1.0 : 0.0);
}

void TFavoriteListItem::ShowButtons()
{
    if (!FParts)
        return;
    FParts->buttonadd->setVisible(FIsTop);
    FParts->buttondelete->setVisible(!FIsTop);
}

QString TFavoriteListItem::AccessibleName() const
{
    const auto translated = [this](const char *text) {
        return Tovi::TLang::TranslateFor(this, QString::fromLatin1(text));
    };
    QString name;
    if (FFontProperty) {
        name = FFontProperty->DisplayName();
        if (FFontProperty->IsMonoSpace())
            name += QStringLiteral(", ") + translated("monospace");
        if (FFontProperty->IsJapanese())
            name += QStringLiteral(", ") + translated("Japanese");
        // What the name bar says of the face drawn.
        const QString face = DrawnFaceText(FDrawnFace, AskedFace(), this);
        if (!face.isEmpty())
            name += QStringLiteral(", ") + face;
        // The count the row shows of the sample's characters the font lacks.
        if (FMissingCount > 0)
            name += QStringLiteral(", ") + Tovi::TGlyphCoverage::MarkerText(FMissingCount, this);
        // The chosen features and axes the font lacks, as its name bar says.
        if (FParts && !FParts->textLacking->isHidden())
            name += QStringLiteral(", ") + FParts->textLacking->Text();
    } else {
        name = translated("No font selected");
    }
    // The top row is the one that follows the name list's selection.
    if (FIsTop)
        name = translated("Selected font") + QStringLiteral(": ") + name;
    return name;
}

QString TFavoriteListItem::AccessibleDescription() const
{
    // The sample as the row shows it, without the lead-in spaces.
    TakeLook();
    return FSample.left(ShownSampleLength());
}

TFaceChoice TFavoriteListItem::AskedFace() const { return FLook ? FLook->Face : TFaceChoice(); }

void TFavoriteListItem::ShowDrawnFace()
{
    if (!FParts)
        return;
    if (FFontProperty && FTextSettings.Family != FNamedStylesOf) {
        FNamedStylesOf = FTextSettings.Family;
        FNamedStyles = NamedStylesOf(SampleFamily(FNamedStylesOf));
    }
    ShowFaceOnBar(*FParts, FFontProperty ? &FDrawnFace : nullptr, AskedFace(), FNamedStyles, this);
    AccessibleChanged();
}

void TFavoriteListItem::AccessibleChanged()
{
    if (!QAccessible::isActive())
        return;
    Tovi::NotifyAccessibleNameChanged(this);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TFavoriteListItem::KeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        DetailClick();
    } else if (event->matches(QKeySequence::Copy)) {
        CopyClick();
    } else if (mods == Qt::NoModifier && key == Qt::Key_Delete && !FIsTop) {
        DeleteClick();
    } else if (FIsTop
               && ((mods == Qt::NoModifier && key == Qt::Key_Insert)
                   || (mods == Qt::ControlModifier && key == Qt::Key_D))) {
        AddClick();
    } else {
        return;
    }
    event->accept();
}

void TFavoriteListItem::AddClick() { Q_EMIT OnAdd(this); }

void TFavoriteListItem::DeleteClick()
{
    // Out of the list first; destroyed once the click has been handled.
    if (FOwner)
        FOwner->RemoveItem(this);
    if (FFontProperty)
        Q_EMIT OnDelete(this, FFontProperty);
    deleteLater();
}

void TFavoriteListItem::CopyClick()
{
    if (!FFontProperty)
        return;
    auto clipboard = Tovi::TPlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return;
    clipboard->SetClipboard(FFontProperty->RealName());
    Q_EMIT OnCopied(this);
}

void TFavoriteListItem::DetailClick() { Q_EMIT OnDetail(this, FFontProperty, TextSettings()); }

} // namespace Glyphmere
