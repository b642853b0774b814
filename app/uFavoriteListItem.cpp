// A favorites row. Over 400 lines because the row's shared look, the parts
// it borrows while in view and its catch-up when shown are one piece of state.
#include "uFavoriteListItem.h"

#include "FaceBar.h"
#include "FaceLoader.h"
#include "FavoriteListItemParts.h"
#include "FeatureNames.h"
#include "MetricLinesLayer.h"
#include "PadSpaces.h"
#include "SampleFont.h"
#include "ShapedSampleText.h"
#include "Shaper.h"

#include "Accessible.h"
#include "CircleButton.h"
#include "GlyphCoverage.h"
#include "Image.h"
#include "Lang.h"
#include "OneLine.h"
#include "PlatformClipboard.h"
#include "PlatformLocale.h"
#include "Shapes.h"
#include "WidgetListBox.h"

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

TFavoriteListItem::TFavoriteListItem(Tovi::WidgetListBox *owner, Tovi::TFontProperty *fontProperty)
    : QWidget(owner ? owner->Content() : nullptr)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("fontlistitem"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // The row's text settings are its own; none come from the template.
    m_textSettings.Family = QString();
    m_textSettings.Size = 20;
    m_textSettings.HorzAlign = Qt::AlignLeft;
    m_textSettings.VertAlign = Qt::AlignVCenter;
    m_textSettings.WordWrap = false;
    if (fontProperty)
        SetFontPropertyFromItem(fontProperty);
    // A new version of the font's file: drawn, and counted, anew.
    connect(&FaceLoader::Instance(), &FaceLoader::facesReplaced, this, [this] {
        m_partDirty = true;
        applyTextToPart();
    });
}

TFavoriteListItem::~TFavoriteListItem()
{
    // Spare parts left in this row go with it.
    if (!m_parts)
        FavoriteListItemParts::Drop(m_owner, this);
}

void TFavoriteListItem::SetFontPropertyFromItem(Tovi::TFontProperty *fontProperty)
{
    FFontProperty = fontProperty;
    UpdateIndicators();
    UpdateFont();
}

void TFavoriteListItem::SetFontPop(float size, QRgb color, Tovi::TFontStyles styles)
{
    Tovi::TTextSettings settings = m_textSettings;
    settings.Size = size;
    settings.setStyles(styles);
    settings.FontColor = color;
    if (settings == m_textSettings)
        return;
    m_textSettings = settings;
    m_partDirty = true;
    applyTextToPart();
}

void TFavoriteListItem::setSample(const QString &sample)
{
    // The sample is the window's one copy: comparing a megabyte per row on
    // every keystroke would cost more than redrawing the rows on screen.
    if (sample.isSharedWith(m_sample))
        return;
    m_sample = sample;
    m_partDirty = true;
    applyTextToPart();
    accessibleChanged();
}

QString TFavoriteListItem::Text() const
{
    takeLook();
    return FPadSpaces + m_sample;
}

const Tovi::TTextSettings &TFavoriteListItem::TextSettings() const
{
    takeLook();
    return m_textSettings;
}

void TFavoriteListItem::followLook(std::shared_ptr<const FavoriteLook> look)
{
    if (look != m_look) {
        m_look = std::move(look);
        m_lookGeneration = m_look ? m_look->Generation - 1 : 0;
    }
    catchUp();
}

void TFavoriteListItem::catchUp()
{
    if (!takeLook())
        return;
    applyTextToPart();
    accessibleChanged();
}

bool TFavoriteListItem::takeLook() const
{
    if (!m_look || m_look->Generation == m_lookGeneration)
        return false;
    m_lookGeneration = m_look->Generation;
    Tovi::TTextSettings settings = m_textSettings;
    settings.Size = m_look->Size;
    settings.setStyles(m_look->Styles);
    settings.Weight = m_look->Face.Weight;
    settings.Stretch = m_look->Face.Stretch;
    settings.FontColor = m_look->Color;
    // Last: the size the face is drawn at depends on the face.
    settings.Size = effectiveSampleSize(settings, m_look->Size, m_look->Metrics.Basis);
    m_sharedSize = m_look->Size;
    bool changed = false;
    if (!(m_look->Metrics == m_metrics)) {
        m_metrics = m_look->Metrics;
        changed = true;
    }
    if (!(settings == m_textSettings)) {
        m_textSettings = settings;
        changed = true;
    }
    // The look's sample is the window's one copy, shared by every row.
    if (!m_look->Sample.isSharedWith(m_sample)) {
        m_sample = m_look->Sample;
        changed = true;
    }
    if (m_look->Features != m_features) {
        m_features = m_look->Features;
        changed = true;
    }
    m_partDirty = m_partDirty || changed;
    return changed;
}

void TFavoriteListItem::applyTextToPart()
{
    // Rows off screen catch up when they are shown.
    if (!m_partDirty || !isVisible())
        return;
    if (!m_parts)
        return;
    ShapedSampleText *text = m_parts->text;
    m_partDirty = false;
    // The sample in the row's font alone: what it lacks is shown, not filled in.
    m_drawnFace = sampleFace(m_textSettings);
    text->setFont(m_drawnFace.Font);
    text->SetColor(m_textSettings.FontColor);
    applyMetricsToPart();
    // Only what fits is built: the row keeps no copy of a long sample.
    const qsizetype cut = shownSampleLength();
    QString shown;
    shown.reserve(FPadSpaces.size() + cut);
    shown.append(FPadSpaces).append(QStringView(m_sample).left(cut));
    text->SetText(shown);
    updateShaped(shown);
    updateMissing();
    showDrawnFace();
    // After the drawn face's tooltip, which the size it is drawn at joins.
    const QString sizeTip = effectiveSizeToolTip(this, m_sharedSize, float(m_textSettings.Size),
                                                 m_metrics.Basis);
    if (!sizeTip.isEmpty())
        setToolTip(toolTip().isEmpty() ? sizeTip : toolTip() + u'\n' + sizeTip);
}

void TFavoriteListItem::updateShaped(const QString &shown)
{
    // At every default the toolkit draws the text as it always has.
    if (!m_features || m_features->IsDefault() || !FFontProperty)
        m_shaped.reset();
    else
        m_shaped = std::make_shared<const ShapedText>(
            Shaper::Instance().Shape(m_drawnFace.Font, shown, *m_features));
    if (m_shaped && !m_shaped->Valid)
        m_shaped.reset();
    m_parts->text->setShaped(m_shaped && m_shaped->ChangesDrawing ? m_shaped : nullptr);
    updateLacking();
}

void TFavoriteListItem::updateLacking()
{
    Tovi::TText *marker = m_parts->textLacking;
    QStringList shown;
    QStringList lines;
    if (m_shaped) {
        for (OpenTypeTag tag : m_shaped->LackingFeatures) {
            shown.append(FeatureNames::lackingMarker(tag, this));
            lines.append(FeatureNames::lackingFeatureTip(tag, this));
        }
        for (OpenTypeTag tag : m_shaped->LackingAxes) {
            shown.append(FeatureNames::lackingMarker(tag, this));
            lines.append(FeatureNames::lackingAxisTip(tag, this));
        }
        if (m_shaped->ColorKept) {
            shown.append(FeatureNames::colorKeptMarker(this));
            lines.append(FeatureNames::colorKeptTip(this));
        }
    }
    marker->SetText(shown.join(QStringLiteral(", ")));
    marker->setToolTip(lines.join(u'\n'));
    marker->setAccessibleName(marker->toolTip());
    marker->setVisible(!shown.isEmpty());
    accessibleChanged();
}

void TFavoriteListItem::applyMetricsToPart()
{
    MetricLinesLayer::Show(m_parts->text, m_metrics.Lines, m_metrics.BackColor,
                           m_textSettings.FontColor);
}

void TFavoriteListItem::updateMissing()
{
    if (!m_parts)
        return;
    Tovi::TText *marker = m_parts->textMissing;
    // A shaped run counts what it lacks itself: substitutions change
    // glyphs, never what the face covers.
    Tovi::MissingGlyphs missing;
    if (FFontProperty)
        missing = m_shaped ? m_shaped->Missing
                           : Tovi::GlyphCoverage::Instance().Missing(m_drawnFace.Font, m_sample);
    m_missingCount = missing.Count;
    marker->SetText(Tovi::GlyphCoverage::markerText(missing.Count, this));
    marker->setToolTip(Tovi::GlyphCoverage::ToolTip(missing));
    marker->setVisible(missing.Count > 0);
    // A face whose missing glyph has no ink would hide what it lacks.
    m_parts->text->setMissingBoxColor(missing.Inkless ? Tovi::GlyphCoverage::MarkerColor : 0);
    accessibleChanged();
}

qsizetype TFavoriteListItem::shownSampleLength() const
{
    const qsizetype room = std::max<qsizetype>(0, kMaxShownSample - FPadSpaces.size());
    qsizetype cut = std::min(room, m_sample.size());
    if (cut < m_sample.size() && cut > 0 && m_sample.at(cut - 1).isHighSurrogate())
        --cut;
    return cut;
}

void TFavoriteListItem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    catchUp();
    applyTextToPart();
}

bool TFavoriteListItem::event(QEvent *event)
{
    // The list shows only the rows in view; parts go with being shown.
    switch (event->type()) {
    case QEvent::ShowToParent:
        takeParts();
        break;
    case QEvent::HideToParent:
        giveUpParts();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TFavoriteListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_parts)
        m_parts->Place(this);
}

void TFavoriteListItem::takeParts()
{
    if (m_parts || !m_styled)
        return;
    m_parts = FavoriteListItemParts::takeSpare(m_owner, this);
    if (!m_parts)
        m_parts = new FavoriteListItemParts(this);
    m_parts->moveInto(this);
    connect(m_parts->buttonadd, &QAbstractButton::clicked, this, &TFavoriteListItem::addClick);
    connect(m_parts->buttondelete, &QAbstractButton::clicked, this,
            &TFavoriteListItem::deleteClick);
    connect(m_parts->buttoncopy, &QAbstractButton::clicked, this, &TFavoriteListItem::copyClick);
    connect(m_parts->buttondetail, &QAbstractButton::clicked, this,
            &TFavoriteListItem::detailClick);
    fillParts();
}

void TFavoriteListItem::fillParts()
{
    // Every part that differs between rows, whether the parts are this
    // row's own from before or another's: its name, markers, buttons,
    // sample and missing count.
    m_parts->fontname->SetText(FFontProperty ? Tovi::shownIsolated(FFontProperty->DisplayName())
                                             : QStringLiteral("Tgxy"));
    showIndicators();
    showButtons();
    m_partDirty = true;
    applyTextToPart();
}

void TFavoriteListItem::giveUpParts()
{
    if (!m_parts || !m_owner)
        return;
    for (QObject *button :
         {static_cast<QObject *>(m_parts->buttonadd), static_cast<QObject *>(m_parts->buttondelete),
          static_cast<QObject *>(m_parts->buttoncopy),
          static_cast<QObject *>(m_parts->buttondetail)})
        disconnect(button, nullptr, this, nullptr);
    m_parts->giveUp(m_owner);
    m_parts = nullptr;
}

void TFavoriteListItem::ApplyStyleLookup()
{
    m_styled = true;
    if (!isHidden())
        takeParts();
    applyStyle();
    applyTextToPart();
}

void TFavoriteListItem::applyStyle()
{
    m_isTop = m_owner && m_owner->IndexOf(this) == 0;
    UpdateFont();
    UpdateIndicators();
    showButtons();
}

void TFavoriteListItem::UpdateFont()
{
    if (!FFontProperty)
        return;
    // A row that keeps its font has nothing to redo: reloads re-point every
    // favorite at the font it already shows.
    if (FFontProperty == m_measuredFont && m_styled)
        return;
    if (m_parts)
        m_parts->fontname->SetText(Tovi::shownIsolated(FFontProperty->DisplayName()));
    accessibleChanged();
    const QString realName = FFontProperty->RealName();
    if (m_textSettings.Family != realName) {
        m_textSettings.Family = realName;
        // Another face may take another size for the same look.
        if (m_look && m_look->Metrics.Basis != SizeBasis::Em)
            m_lookGeneration = m_look->Generation - 1;
        m_partDirty = true;
        applyTextToPart();
    }
    const QString oldPad = FPadSpaces;
    FPadSpaces.clear();
    m_measuredFont = nullptr;
    // Measured only once the row took its style, as in a window.
    if (m_styled) {
        m_measuredFont = FFontProperty;
        if (!FFontProperty->IsMonoSpace() && !FFontProperty->IsJapanese())
            FPadSpaces = padSpacesFor(realName, SpecialFontFactor(Tovi::userUpperCase(realName)));
    }
    if (FPadSpaces != oldPad) {
        m_partDirty = true;
        applyTextToPart();
    }
}

void TFavoriteListItem::UpdateIndicators()
{
    if (!FFontProperty)
        return;
    showIndicators();
    accessibleChanged();
}

void TFavoriteListItem::showIndicators()
{
    if (!m_parts)
        return;
    m_parts->textMonospace->SetOpacity(FFontProperty && FFontProperty->IsMonoSpace() ? 1.0 : 0.0);
    m_parts->imageJapanese->SetOpacity(FFontProperty && FFontProperty->IsJapanese() ? 1.0 : 0.0);
}

void TFavoriteListItem::showButtons()
{
    if (!m_parts)
        return;
    m_parts->buttonadd->setVisible(m_isTop);
    m_parts->buttondelete->setVisible(!m_isTop);
}

QString TFavoriteListItem::AccessibleName() const
{
    const auto translated = [this](const char *text) {
        return Tovi::Lang::translateFor(this, QString::fromLatin1(text));
    };
    QString name;
    if (FFontProperty) {
        name = FFontProperty->DisplayName();
        if (FFontProperty->IsMonoSpace())
            name += QStringLiteral(", ") + translated("monospace");
        if (FFontProperty->IsJapanese())
            name += QStringLiteral(", ") + translated("Japanese");
        // What the name bar says of the face drawn.
        const QString face = drawnFaceText(m_drawnFace, askedFace(), this);
        if (!face.isEmpty())
            name += QStringLiteral(", ") + face;
        // The count the row shows of the sample's characters the font lacks.
        if (m_missingCount > 0)
            name += QStringLiteral(", ") + Tovi::GlyphCoverage::markerText(m_missingCount, this);
        // The chosen features and axes the font lacks, as its name bar says.
        if (m_parts && !m_parts->textLacking->isHidden())
            name += QStringLiteral(", ") + m_parts->textLacking->Text();
    } else {
        name = translated("No font selected");
    }
    // The top row is the one that follows the name list's selection.
    if (m_isTop)
        name = translated("Selected font") + QStringLiteral(": ") + name;
    return name;
}

QString TFavoriteListItem::AccessibleDescription() const
{
    // The sample as the row shows it, without the lead-in spaces.
    takeLook();
    return m_sample.left(shownSampleLength());
}

FaceChoice TFavoriteListItem::askedFace() const { return m_look ? m_look->Face : FaceChoice(); }

void TFavoriteListItem::showDrawnFace()
{
    if (!m_parts)
        return;
    if (FFontProperty && m_textSettings.Family != m_namedStylesOf) {
        m_namedStylesOf = m_textSettings.Family;
        m_namedStyles = namedStylesOf(sampleFamily(m_namedStylesOf));
    }
    showFaceOnBar(*m_parts, FFontProperty ? &m_drawnFace : nullptr, askedFace(), m_namedStyles,
                  this);
    accessibleChanged();
}

void TFavoriteListItem::accessibleChanged()
{
    if (!QAccessible::isActive())
        return;
    Tovi::notifyAccessibleNameChanged(this);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TFavoriteListItem::KeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        detailClick();
    } else if (event->matches(QKeySequence::Copy)) {
        copyClick();
    } else if (mods == Qt::NoModifier && key == Qt::Key_Delete && !m_isTop) {
        deleteClick();
    } else if (m_isTop
               && ((mods == Qt::NoModifier && key == Qt::Key_Insert)
                   || (mods == Qt::ControlModifier && key == Qt::Key_D))) {
        addClick();
    } else {
        return;
    }
    event->accept();
}

void TFavoriteListItem::addClick() { Q_EMIT OnAdd(this); }

void TFavoriteListItem::deleteClick()
{
    // Out of the list first; destroyed once the click has been handled.
    if (m_owner)
        m_owner->RemoveItem(this);
    if (FFontProperty)
        Q_EMIT OnDelete(this, FFontProperty);
    deleteLater();
}

void TFavoriteListItem::copyClick()
{
    if (!FFontProperty)
        return;
    auto clipboard = Tovi::PlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return;
    clipboard->SetClipboard(FFontProperty->RealName());
    Q_EMIT OnCopied(this);
}

void TFavoriteListItem::detailClick() { Q_EMIT OnDetail(this, FFontProperty, TextSettings()); }

} // namespace Glyphmere
