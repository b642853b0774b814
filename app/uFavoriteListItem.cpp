#include "uFavoriteListItem.h"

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
#include <QFontMetricsF>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>


namespace Glyphmere {

const std::array<TSpecialFont, 4> SpecialFonts = {{
    {QStringLiteral("ITC"), 1.3f},
    {QStringLiteral("ITALIC"), 1.2f},
    {QStringLiteral("SCRIPT"), 1.5f},
    {QStringLiteral("BRAVURATEXT"), 1.7f},
}};

float SpecialFontFactor(const QString &iUpperName)
{
    for (const TSpecialFont &special : SpecialFonts) {
        if (iUpperName.contains(special.FontName))
            return special.By;
    }
    return 1.0f;
}

namespace {

// The sample can be very long; a row only ever shows what fits its width.
constexpr qsizetype kMaxShownSample = 4096;

} // namespace

TFavoriteListItem::TFavoriteListItem(Tovi::TWidgetListBox *Owner,
                                     Tovi::TFontPropertyListItem *iFontItem)
    : QWidget(Owner ? Owner->Content() : nullptr)
    , FOwner(Owner)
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
    if (iFontItem)
        SetFontPropertyFromItem(iFontItem);
}

TFavoriteListItem::~TFavoriteListItem() = default;

template<class T>
T *TFavoriteListItem::Part(const char *iName) const
{
    return findChild<T *>(QString::fromLatin1(iName));
}

void TFavoriteListItem::SetFontPropertyFromItem(Tovi::TFontPropertyListItem *iFontItem)
{
    FFontProperty = iFontItem ? iFontItem->FontProperty() : nullptr;
    UpdateIndicators();
    UpdateFont();
}

void TFavoriteListItem::SetFontPop(float iSize, quint32 iColor, Tovi::TFontStyles iStyles)
{
    Tovi::TTextSettings settings = FTextSettings;
    settings.Size = iSize;
    settings.SetStyles(iStyles);
    settings.FontColor = iColor;
    if (settings == FTextSettings)
        return;
    FTextSettings = settings;
    FPartDirty = true;
    ApplyTextToPart();
}

void TFavoriteListItem::SetSample(const QString &iSample)
{
    // The sample is the window's one copy: comparing a megabyte per row on
    // every keystroke would cost more than redrawing the rows on screen.
    if (iSample.isSharedWith(FSample))
        return;
    FSample = iSample;
    FPartDirty = true;
    ApplyTextToPart();
    AccessibleChanged();
}

QString TFavoriteListItem::Text() const
{
    return FPadSpaces + FSample;
}

void TFavoriteListItem::ApplyTextToPart()
{
    // Rows off screen catch up when they are shown.
    if (!FPartDirty || !isVisible())
        return;
    auto *text = Part<Tovi::TText>("text");
    if (!text)
        return;
    FPartDirty = false;
    // The sample in the row's font alone: what it lacks is shown, not filled in.
    text->setFont(Tovi::SampleFont(FTextSettings));
    text->SetColor(FTextSettings.FontColor);
    // Only what fits is built: the row keeps no copy of a long sample.
    const qsizetype cut = ShownSampleLength();
    QString shown;
    shown.reserve(FPadSpaces.size() + cut);
    shown.append(FPadSpaces).append(QStringView(FSample).left(cut));
    text->SetText(shown);
    UpdateMissing();
}

void TFavoriteListItem::UpdateMissing()
{
    auto *marker = Part<Tovi::TText>("textMissing");
    if (!marker)
        return;
    const Tovi::TMissingGlyphs missing = FFontProperty
        ? Tovi::TGlyphCoverage::Instance().Missing(Tovi::SampleFont(FTextSettings), FSample)
        : Tovi::TMissingGlyphs();
    FMissingCount = missing.Count;
    marker->SetText(Tovi::TGlyphCoverage::MarkerText(missing.Count, this));
    marker->setToolTip(Tovi::TGlyphCoverage::ToolTip(missing));
    marker->setVisible(missing.Count > 0);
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
    ApplyTextToPart();
}

void TFavoriteListItem::BuildTemplate()
{
    if (Part<QWidget>("fontnameback"))
        return;

    auto *text = new Tovi::TText(this);
    text->setObjectName(QStringLiteral("text"));
    // The sample and the font's name are the user's and the font's own
    // words, never captions to translate.
    Tovi::TLang::SetShownAsSet(text);

    auto *back = new Tovi::TRectangle(this);
    back->setObjectName(QStringLiteral("fontnameback"));
    back->SetFillColor(0xFF404040);
    back->SetStrokeColor(0x00000000);
    // Hit testing stays on: in Qt a widget that lets the pointer through
    // takes its children, the buttons, with it.

    auto *name = new Tovi::TText(back);
    name->setObjectName(QStringLiteral("fontname"));
    Tovi::TLang::SetShownAsSet(name);
    name->SetColor(0xFFFFFFFF);
    name->SetText(QStringLiteral("Tgxy"));
    QFont nameFont = font();
    nameFont.setPixelSize(16);
    name->setFont(nameFont);

    auto *buttons = new QWidget(back);
    buttons->setObjectName(QStringLiteral("layoutButtonBases"));
    const struct
    {
        const char *Name;
        const char *Icon;
        const char *Tip;
        QMargins Margins;
    } buttonParts[] = {
        {"buttondetail", ":/glyphmere/icons/detail.svg", "Show details", {2, 1, 2, 2}},
        {"buttoncopy", ":/glyphmere/icons/copy.svg", "Copy the font name", {2, 1, 2, 2}},
        {"buttonadd", ":/glyphmere/icons/add.svg", "Add to the favorites", {2, 1, 2, 2}},
        {"buttondelete", ":/glyphmere/icons/delete.svg", "Remove from the favorites", {2, 2, 2, 2}},
    };
    for (const auto &part : buttonParts) {
        auto *button = new Tovi::TCircleButton(buttons);
        button->setObjectName(QString::fromLatin1(part.Name));
        button->SetIconPath(QString::fromLatin1(part.Icon));
        button->SetIconMargins(part.Margins);
        button->setFocusPolicy(Qt::NoFocus);
        const QString tip = Tovi::TLang::TranslateFor(this, QString::fromLatin1(part.Tip));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }

    // How many characters of the sample the font lacks; its tooltip
    // lists them.
    auto *missing = new Tovi::TText(back);
    missing->setObjectName(QStringLiteral("textMissing"));
    missing->SetColor(0xFFFFB347);
    missing->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    missing->SetHitTest(true);
    Tovi::TLang::SetShownAsSet(missing);
    QFont missingFont = font();
    missingFont.setPixelSize(12);
    missing->setFont(missingFont);

    auto *status = new QWidget(back);
    status->setObjectName(QStringLiteral("layoutStatusBase"));
    auto *mono = new Tovi::TText(status);
    mono->setObjectName(QStringLiteral("textMonospace"));
    mono->SetColor(0xFFFFFFFF);
    mono->SetText(QStringLiteral("MONO"));
    QFont monoFont(QStringLiteral("Courier New"));
    monoFont.setStyleHint(QFont::Monospace);
    monoFont.setPixelSize(12);
    mono->setFont(monoFont);
    mono->SetOpacity(0);
    auto *flag = new Tovi::TImage(QStringLiteral(":/glyphmere/icons/flag-japan.svg"), status);
    flag->setObjectName(QStringLiteral("imageJapanese"));
    flag->SetOpacity(0);
    flag->setToolTip(Tovi::TLang::TranslateFor(this, QStringLiteral("Japanese")));
    flag->setAccessibleName(flag->toolTip());

    // Parts made after the row was shown would stay hidden otherwise.
    for (QWidget *part : findChildren<QWidget *>())
        part->show();
    missing->hide();
    FPartDirty = true;
    LayoutParts();
}

void TFavoriteListItem::LayoutParts()
{
    const int w = width();
    const int h = height();
    if (auto *back = Part<QWidget>("fontnameback"))
        back->setGeometry(0, 0, w, 24);
    if (auto *text = Part<QWidget>("text"))
        text->setGeometry(2, 24, std::max(0, w - 4), std::max(0, h - 24));
    if (auto *name = Part<QWidget>("fontname"))
        name->setGeometry(4, 0, std::max(0, w - 8), 24);
    if (auto *buttons = Part<QWidget>("layoutButtonBases")) {
        buttons->setGeometry(w - 2 - 64, 2, 64, 20);
        if (auto *detail = Part<QWidget>("buttondetail"))
            detail->setGeometry(0, 0, 20, 20);
        if (auto *copy = Part<QWidget>("buttoncopy"))
            copy->setGeometry(20, 0, 20, 20);
        // Add and delete share the right end of the strip.
        if (auto *add = Part<QWidget>("buttonadd"))
            add->setGeometry(44, 0, 20, 20);
        if (auto *del = Part<QWidget>("buttondelete"))
            del->setGeometry(44, 0, 20, 20);
    }
    // Right of the buttons' strip, with the flag beside the marker. The
    // marker grows where the user's monospace font is wider than 40 for it.
    int monoWidth = 40;
    if (auto *mono = Part<Tovi::TText>("textMonospace"))
        monoWidth = std::max(monoWidth, int(std::ceil(QFontMetricsF(mono->font()).horizontalAdvance(mono->Text()))));
    if (auto *missing = Part<QWidget>("textMissing"))
        missing->setGeometry(std::max(0, w - 2 - 64 - 24 - (monoWidth + 24) - 104), 2, 100, 20);
    if (auto *status = Part<QWidget>("layoutStatusBase")) {
        status->setGeometry(w - 2 - 64 - 24 - (monoWidth + 24), 2, monoWidth + 24, 20);
        if (auto *mono = Part<QWidget>("textMonospace"))
            mono->setGeometry(0, 0, monoWidth, 20);
        if (auto *flag = Part<QWidget>("imageJapanese"))
            flag->setGeometry(monoWidth, 4, 20, 12);
    }
}

void TFavoriteListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutParts();
}

void TFavoriteListItem::ApplyStyleLookup()
{
    BuildTemplate();
    ApplyStyle();
    ApplyTextToPart();
}

void TFavoriteListItem::ApplyStyle()
{
    FIsTop = FOwner && FOwner->IndexOf(this) == 0;
    UpdateFont();
    UpdateIndicators();
    // Bound anew at every application, as the parts may be new.
    if (auto *add = Part<Tovi::TCircleButton>("buttonadd")) {
        add->disconnect(this);
        connect(add, &QAbstractButton::clicked, this, &TFavoriteListItem::AddClick);
        add->setVisible(FIsTop);
    }
    if (auto *del = Part<Tovi::TCircleButton>("buttondelete")) {
        del->disconnect(this);
        connect(del, &QAbstractButton::clicked, this, &TFavoriteListItem::DeleteClick);
        del->setVisible(!FIsTop);
    }
    if (auto *copy = Part<Tovi::TCircleButton>("buttoncopy")) {
        copy->disconnect(this);
        connect(copy, &QAbstractButton::clicked, this, &TFavoriteListItem::CopyClick);
    }
    if (auto *detail = Part<Tovi::TCircleButton>("buttondetail")) {
        detail->disconnect(this);
        connect(detail, &QAbstractButton::clicked, this, &TFavoriteListItem::DetailClick);
    }
}

void TFavoriteListItem::UpdateFont()
{
    if (!FFontProperty)
        return;
    const bool hasParts = Part<QWidget>("fontnameback") != nullptr;
    // A row that keeps its font has nothing to redo: reloads re-point every
    // favorite at the font it already shows.
    if (FFontProperty == FMeasuredFont && hasParts)
        return;
    if (auto *name = Part<Tovi::TText>("fontname"))
        name->SetText(Tovi::ShownOnOneLine(FFontProperty->DisplayName()));
    AccessibleChanged();
    const QString realName = FFontProperty->RealName();
    if (FTextSettings.Family != realName) {
        FTextSettings.Family = realName;
        FPartDirty = true;
        ApplyTextToPart();
    }
    const QString oldPad = FPadSpaces;
    FPadSpaces.clear();
    FMeasuredFont = nullptr;
    // Measured only once the row has its parts, as in a window.
    if (hasParts) {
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
    if (auto *mono = Part<Tovi::TText>("textMonospace"))
        mono->SetOpacity(FFontProperty->IsMonoSpace() ? 1.0 : 0.0);
    if (auto *flag = Part<Tovi::TImage>("imageJapanese"))
        flag->SetOpacity(FFontProperty->IsJapanese() ? 1.0 : 0.0);
    AccessibleChanged();
}

QString TFavoriteListItem::AccessibleName() const
{
    const auto tr = [this](const char *iText) {
        return Tovi::TLang::TranslateFor(this, QString::fromLatin1(iText));
    };
    QString name;
    if (FFontProperty) {
        name = FFontProperty->DisplayName();
        if (FFontProperty->IsMonoSpace())
            name += QStringLiteral(", ") + tr("monospace");
        if (FFontProperty->IsJapanese())
            name += QStringLiteral(", ") + tr("Japanese");
        // The count the row shows of the sample's characters the font lacks.
        if (FMissingCount > 0)
            name += QStringLiteral(", ") + Tovi::TGlyphCoverage::MarkerText(FMissingCount, this);
    } else {
        name = tr("No font selected");
    }
    // The top row is the one that follows the name list's selection.
    if (FIsTop)
        name = tr("Selected font") + QStringLiteral(": ") + name;
    return name;
}

QString TFavoriteListItem::AccessibleDescription() const
{
    // The sample as the row shows it, without the lead-in spaces.
    return FSample.left(ShownSampleLength());
}

void TFavoriteListItem::AccessibleChanged()
{
    if (!QAccessible::isActive())
        return;
    Tovi::NotifyAccessibleNameChanged(this);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TFavoriteListItem::KeyDown(QKeyEvent *iEvent)
{
    const Qt::KeyboardModifiers mods = iEvent->modifiers() & ~Qt::KeypadModifier;
    const int key = iEvent->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        DetailClick();
    } else if (iEvent->matches(QKeySequence::Copy)) {
        CopyClick();
    } else if (mods == Qt::NoModifier && key == Qt::Key_Delete && !FIsTop) {
        DeleteClick();
    } else if (mods == Qt::NoModifier && key == Qt::Key_Insert && FIsTop) {
        AddClick();
    } else {
        return;
    }
    iEvent->accept();
}

void TFavoriteListItem::AddClick()
{
    Q_EMIT OnAdd(this);
}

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

void TFavoriteListItem::DetailClick()
{
    Q_EMIT OnDetail(this, FFontProperty, FTextSettings);
}

} // namespace Glyphmere
