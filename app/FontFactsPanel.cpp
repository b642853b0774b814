// The section keeps its rows, their links and the language list together:
// each row is a line of setup and one of filling, and apart they would only
// trade one long file for several that each need the others.
#include "FontFactsPanel.h"

#include "BrowserNotice.h"
#include "FaceFactsText.h"
#include "FaceLoader.h"
#include "LanguageNames.h"
#include "SampleFont.h"

#include "Accessible.h"
#include "FaceTables.h"
#include "Facts.h"
#include "GlyphCount.h"
#include "GlyphCoverage.h"
#include "Lang.h"
#include "OneLine.h"
#include "TextScale.h"
#include "Tovi.FontList.Default.h"
#include "Tovi.Utils.WebLabel.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCollator>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QThread>
#include <QToolButton>

#include <unicode/uloc.h>

#include <algorithm>
#include <memory>

namespace Glyphmere {

namespace {

// For the run only: nothing is stored.
bool sOpen = false;

constexpr int kMaxBodyHeight = 190;
// The About window's link colours.
constexpr QRgb kLinkOverColor = 0xFF00FFFFu;
constexpr QRgb kLinkPressedColor = 0xFFFF00FFu;

// A reader reads a value as its name, labelled by its caption; the name is
// set too since Qt would read a label's '&' as a mnemonic.
void SetValue(QLabel *value, const QString &text)
{
    value->setText(text);
    value->setAccessibleName(text);
}

const char kTitle[] = "Font facts";
const char kDescription[] =
    "Shows or hides the file, format, styles, characters, glyphs and languages of this font,"
    " and what its own tables say";
const char kCollection[] = "%1, collection index %2 of %3 faces";
const char kReading[] = "reading the file...";
const char kUnknown[] = "unknown";
const char kNone[] = "The font cache knows nothing about this font";

} // namespace

FontFactsPanel::FontFactsPanel(const Tovi::Lang *lang, QWidget *parent)
    : QWidget(parent)
    , m_lang(lang)
{
    setObjectName(QStringLiteral("layoutFontFacts"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 0, 4, 2);
    box->setSpacing(0);

    btnFontFacts = new QToolButton(this);
    btnFontFacts->setObjectName(QStringLiteral("btnFontFacts"));
    btnFontFacts->setText(Tr(kTitle));
    btnFontFacts->setCheckable(true);
    btnFontFacts->setAutoRaise(true);
    btnFontFacts->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnFontFacts->setAccessibleName(Tr(kTitle));
    btnFontFacts->setAccessibleDescription(Tr(kDescription));
    btnFontFacts->setToolTip(Tr(kDescription));
    Tovi::Lang::setShownAsSet(btnFontFacts);
    box->addWidget(btnFontFacts, 0, Qt::AlignLeft);

    layoutFontFactsBody = new QScrollArea(this);
    layoutFontFactsBody->setObjectName(QStringLiteral("layoutFontFactsBody"));
    layoutFontFactsBody->setWidgetResizable(true);
    layoutFontFactsBody->setFrameShape(QFrame::NoFrame);
    layoutFontFactsBody->setMaximumHeight(Tovi::Scaled(kMaxBodyHeight));
    layoutFontFactsBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The switch is the section's one stop on the Tab chain.
    layoutFontFactsBody->setFocusPolicy(Qt::NoFocus);
    layoutFontFactsBody->setAccessibleName(Tr(kTitle));
    auto *content = new QWidget(layoutFontFactsBody);
    content->setObjectName(QStringLiteral("layoutFontFactsContent"));
    // A grid, not a form: Qt 6.4's form gives a row shown again after
    // others were hidden no height when its labels wrap.
    auto *form = new QGridLayout(content);
    form->setContentsMargins(8, 2, 4, 2);
    form->setColumnStretch(1, 1);
    lblFactFile = AddRow(form, "File", "lblFactFile");
    lblFactFormat = AddRow(form, "Format", "lblFactFormat");
    lblFactStyles = AddRow(form, "Styles", "lblFactStyles");
    lblFactCharacters = AddRow(form, "Characters", "lblFactCharacters");
    lblFactGlyphs = AddRow(form, "Glyph count", "lblFactGlyphs");
    lblFactVersion = AddRow(form, "Version", "lblFactVersion");
    lblFactDesigner = AddRow(form, "Designer", "lblFactDesigner");
    lblFactManufacturer = AddRow(form, "Manufacturer", "lblFactManufacturer");
    lblFactCopyright = AddRow(form, "Copyright", "lblFactCopyright");
    lblFactTrademark = AddRow(form, "Trademark", "lblFactTrademark");
    lblFactLicence = AddRow(form, "Licence", "lblFactLicence");
    lblFactLicenceUrl = AddRow(form, "Licence URL", "lblFactLicenceUrl");
    lblFactVendorUrl = AddRow(form, "Vendor URL", "lblFactVendorUrl");
    lblFactEmbedding = AddRow(form, "Embedding", "lblFactEmbedding");
    lblFactUnitsPerEm = AddRow(form, "Units per em", "lblFactUnitsPerEm");
    lblFactXHeight = AddRow(form, "x-height", "lblFactXHeight");
    lblFactCapHeight = AddRow(form, "Cap height", "lblFactCapHeight");
    lblFactAscender = AddRow(form, "Ascender / descender", "lblFactAscender");
    lblFactVariable = AddRow(form, "Variable", "lblFactVariable");
    lblFactAxes = AddRow(form, "Axes", "lblFactAxes");
    lblFactInstances = AddRow(form, "Named instances", "lblFactInstances");
    lblFactFeatures = AddRow(form, "OpenType features", "lblFactFeatures");
    lblFactColour = AddRow(form, "Colour formats", "lblFactColour");
    // The longest list last, where it holds up no other fact.
    lblFactLanguages = AddRow(form, "Languages", "lblFactLanguages");
    m_form = form;
    for (QLabel *value : tableValues())
        setRowShown(value, false);
    lblFactNone = new QLabel(Tr(kNone), content);
    lblFactNone->setObjectName(QStringLiteral("lblFactNone"));
    Tovi::Lang::setShownAsSet(lblFactNone);
    form->addWidget(lblFactNone, form->rowCount(), 0, 1, 2);
    layoutFontFactsBody->setWidget(content);
    // The facts sit on the window's own background.
    layoutFontFactsBody->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layoutFontFactsBody->setStyleSheet(
        QStringLiteral("QScrollArea#layoutFontFactsBody, QWidget#layoutFontFactsContent"
                       " { background: transparent; border: none; }"));
    box->addWidget(layoutFontFactsBody);
    rectNoBrowser = new BrowserNotice(this);
    rectNoBrowser->setMinimumHeight(Tovi::Scaled(52));
    box->addWidget(rectNoBrowser);

    btnFontFacts->setChecked(sOpen);
    layoutFontFactsBody->setVisible(sOpen);
    btnFontFacts->setArrowType(sOpen ? Qt::DownArrow : Qt::RightArrow);
    connect(btnFontFacts, &QToolButton::toggled, this, &FontFactsPanel::SetOpen);
    Refresh();
}

FontFactsPanel::~FontFactsPanel()
{
    // Before the labels go, which the links still watch.
    m_licenceLink.reset();
    m_vendorLink.reset();
}

void FontFactsPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    fitBodyHeight();
}

bool FontFactsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        fitBodyHeight();
    return QWidget::eventFilter(watched, event);
}

void FontFactsPanel::fitBodyHeight()
{
    // A tall window gives the facts room, up to all they need; a small one
    // keeps its editor.
    const int share = window()->height() * 2 / 5;
    const int limit = std::max(Tovi::Scaled(kMaxBodyHeight), share);
    layoutFontFactsBody->setMaximumHeight(limit);
    QWidget *content = layoutFontFactsBody->widget();
    // Rows just shown or hidden: what the form remembers of its heights is
    // out of date, and asking now would keep it so.
    content->layout()->invalidate();
    const int width = layoutFontFactsBody->viewport()->width();
    const int wanted = content->hasHeightForWidth() && width > 0 ? content->heightForWidth(width)
                                                                 : content->sizeHint().height();
    layoutFontFactsBody->setMinimumHeight(std::max(0, std::min(wanted, share)));
}

QList<QLabel *> FontFactsPanel::tableValues() const
{
    return {lblFactVersion,   lblFactDesigner,   lblFactManufacturer, lblFactCopyright,
            lblFactTrademark, lblFactLicence,    lblFactLicenceUrl,   lblFactVendorUrl,
            lblFactEmbedding, lblFactUnitsPerEm, lblFactXHeight,      lblFactCapHeight,
            lblFactAscender,  lblFactVariable,   lblFactAxes,         lblFactInstances,
            lblFactFeatures,  lblFactColour};
}

QString FontFactsPanel::Tr(const char *caption) const
{
    const QString text = QString::fromUtf8(caption);
    return m_lang ? m_lang->Translate(text) : text;
}

QLabel *FontFactsPanel::AddRow(QGridLayout *form, const char *caption, const char *name)
{
    auto *title = new QLabel(Tr(caption), form->parentWidget());
    title->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    Tovi::Lang::setShownAsSet(title);
    auto *value = new QLabel(form->parentWidget());
    value->setObjectName(QString::fromLatin1(name));
    // Paths and names come from files: plain text, never markup.
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Tovi::Lang::setShownAsSet(value);
    title->setBuddy(value);
    const int row = form->rowCount();
    form->addWidget(title, row, 0, Qt::AlignLeft | Qt::AlignTop);
    form->addWidget(value, row, 1);
    return value;
}

bool FontFactsPanel::IsOpen() const { return btnFontFacts->isChecked(); }

void FontFactsPanel::SetOpen(bool open)
{
    sOpen = open;
    if (btnFontFacts->isChecked() != open)
        btnFontFacts->setChecked(open);
    btnFontFacts->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    layoutFontFactsBody->setVisible(open);
    Refresh();
}

void FontFactsPanel::SetFont(const Tovi::TFontProperty *fontProperty,
                             const Tovi::TTextSettings &textSettings)
{
    m_family = fontProperty ? fontProperty->RealName() : QString();
    m_drawnFont = SampleFont(textSettings);
    m_bold = textSettings.Bold;
    m_italic = textSettings.Italic;
    m_read = false;
    ++m_generation;
    showTables(m_generation, std::nullopt);
    rectNoBrowser->hide();
    Refresh();
}

void FontFactsPanel::Refresh()
{
    // Read once, and only when someone looks.
    if (m_read || !IsOpen())
        return;
    m_read = true;
    std::optional<Tovi::FontFacts> facts;
    if (!m_family.isEmpty()) {
        const std::shared_ptr<Tovi::IFontFacts> reader = Tovi::createFontFacts();
        if (const std::optional<Tovi::FaceFile> drawn = FaceLoader::Instance().drawnFace(
                m_family, m_drawnFont))
            facts = reader->getFaceFacts(m_family, *drawn);
        // Faces Qt found itself: the cache's nearest to the style.
        if (!facts)
            facts = reader->getFontFacts(m_family, m_bold, m_italic);
    }
    if (facts) {
        showFacts(*facts);
        return;
    }
    for (QLabel *value : {lblFactFile, lblFactFormat, lblFactStyles, lblFactCharacters,
                          lblFactGlyphs, lblFactLanguages})
        SetValue(value, QString());
    lblFactNone->show();
}

void FontFactsPanel::showFacts(const Tovi::FontFacts &facts)
{
    lblFactNone->hide();
    // Paths and style names come from the file system and the font.
    SetValue(lblFactFile, Tovi::shownIsolated(facts.FilePath));

    QString format = facts.Format;
    if (format == QLatin1String("CFF"))
        format = QStringLiteral("OpenType/CFF");
    if (facts.FacesInFile > 1)
        format = Tr(kCollection).arg(format).arg(facts.FaceIndex).arg(facts.FacesInFile);
    SetValue(lblFactFormat, format);

    QStringList styles;
    for (const QString &style : facts.FamilyStyles)
        styles << Tovi::shownIsolated(style);
    SetValue(lblFactStyles, styles.join(QStringLiteral(", ")));
    const bool japanese = m_lang && m_lang->isInForce()
        && m_lang->language() == QLatin1String("ja");
    SetValue(lblFactCharacters, Locale().toString(facts.CharacterCount));
    startFileRead(facts.FilePath, facts.FaceIndex);

    SetValue(lblFactLanguages,
             LanguageList(facts.Languages, m_lang)
                 .join(japanese ? QStringLiteral(u"、") : QStringLiteral(", ")));
}

QLocale FontFactsPanel::Locale() const
{
    const bool japanese = m_lang && m_lang->isInForce()
        && m_lang->language() == QLatin1String("ja");
    return QLocale(japanese ? QLocale::Japanese : QLocale::English);
}

void FontFactsPanel::startFileRead(const QString &path, int faceIndex)
{
    // The cache holds neither the glyph count nor the tables, and the file
    // may sit on a slow disk: it is read on a thread of its own.
    SetValue(lblFactGlyphs, Tr(kReading));
    struct Read
    {
        std::optional<int> Count;
        std::optional<Tovi::FaceTables> Tables;
    };
    auto read = std::make_shared<Read>();
    QThread *worker = QThread::create([read, path, faceIndex] {
        read->Count = Tovi::readGlyphCount(path, faceIndex);
        read->Tables = Tovi::readFaceTables(path, faceIndex);
    });
    // Its own name in a debugger, and for the tests that wait for it to end.
    worker->setObjectName(QStringLiteral("FaceFacts"));
    // The panel as context: a window closed meanwhile drops the facts.
    connect(worker, &QThread::finished, this, [this, read, generation = m_generation] {
        showGlyphCount(generation, read->Count);
        showTables(generation, read->Tables);
    });
    // No parent: the thread object outlives a closed window and goes when the read ends.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

void FontFactsPanel::showGlyphCount(int generation, std::optional<int> count)
{
    if (generation != m_generation)
        return;
    SetValue(lblFactGlyphs, count ? Locale().toString(*count) : Tr(kUnknown));
}

void FontFactsPanel::setRowShown(QLabel *value, bool shown)
{
    value->setVisible(shown);
    if (auto *title = findChild<QLabel *>(value->objectName() + QStringLiteral("Title")))
        title->setVisible(shown);
}

void FontFactsPanel::setTableValue(QLabel *value, const QString &text)
{
    SetValue(value, text);
    setRowShown(value, !text.isEmpty());
}

namespace {

// A reader asks for a widget's interface once and keeps it: one made for
// the other role is dropped, so the next question gets the new one.
void SetRole(QLabel *value, QAccessible::Role role)
{
    Tovi::setAccessibleRole(value, role);
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(value);
        face && face->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace

void FontFactsPanel::setLink(QLabel *value, std::unique_ptr<Tovi::TWebLabel> &link,
                             const QString &text)
{
    link.reset();
    value->setFocusPolicy(Qt::NoFocus);
    value->unsetCursor();
    SetRole(value, QAccessible::StaticText);
    setTableValue(value, FaceFactsText::Text(text));
    const QString url = FaceFactsText::webUrl(text);
    if (url.isEmpty())
        return;
    // Only a web address is handed to the browser; anything else is text.
    const QRgb normal = value->palette().color(value->foregroundRole()).rgba();
    link = std::make_unique<Tovi::TWebLabel>(value, normal, kLinkOverColor, kLinkPressedColor, url);
    SetRole(value, QAccessible::Link);
    connect(link.get(), &Tovi::TWebLabel::noBrowser, rectNoBrowser, &BrowserNotice::showFor);
}

void FontFactsPanel::showTables(int generation, const std::optional<Tovi::FaceTables> &tables)
{
    if (generation != m_generation)
        return;
    if (!tables) {
        setLink(lblFactLicenceUrl, m_licenceLink, QString());
        setLink(lblFactVendorUrl, m_vendorLink, QString());
        for (QLabel *value : tableValues())
            setTableValue(value, QString());
        return;
    }
    const FaceFactsText text(m_lang);
    setTableValue(lblFactVersion, text.Text(tables->Version));
    setTableValue(lblFactDesigner, text.Text(tables->Designer));
    setTableValue(lblFactManufacturer, text.Manufacturer(*tables));
    setTableValue(lblFactCopyright, text.Text(tables->Copyright));
    setTableValue(lblFactTrademark, text.Text(tables->Trademark));
    setTableValue(lblFactLicence, text.Text(tables->Licence));
    setLink(lblFactLicenceUrl, m_licenceLink, tables->LicenceUrl);
    setLink(lblFactVendorUrl, m_vendorLink, tables->VendorUrl);
    setTableValue(lblFactEmbedding, text.Embedding(*tables));
    setTableValue(lblFactUnitsPerEm, text.Metric(tables->UnitsPerEm));
    // Zero is what a face that never measured them writes.
    setTableValue(lblFactXHeight,
                  tables->XHeight.value_or(0) ? text.Metric(tables->XHeight) : QString());
    setTableValue(lblFactCapHeight,
                  tables->CapHeight.value_or(0) ? text.Metric(tables->CapHeight) : QString());
    setTableValue(lblFactAscender, text.ascenderDescender(*tables));
    setTableValue(lblFactVariable, text.Variable(*tables));
    setTableValue(lblFactAxes, text.Axes(*tables));
    setTableValue(lblFactInstances, text.namedInstances(*tables));
    setTableValue(lblFactFeatures, text.Features(*tables));
    setTableValue(lblFactColour, text.colorFormats(*tables));
    fitBodyHeight();
}

QStringList FontFactsPanel::LanguageList(const QStringList &codes, const Tovi::Lang *lang)
{
    const bool japanese = lang && lang->isInForce() && lang->language() == QLatin1String("ja");
    QStringList names;
    QStringList unnamed;
    for (const QString &code : codes) {
        // fontconfig's "no" is Bokmål's orthography under the older code.
        const QString wanted = code == QLatin1String("no") ? QStringLiteral("nb") : code;
        const QString name = languageName(wanted, lang);
        // "ber (Algeria)": a code still, with only its region named.
        const bool named = name != wanted
            && !name.startsWith(wanted.section(QLatin1Char('-'), 0, 0) + QStringLiteral(" ("));
        QStringList &list = named ? names : unnamed;
        if (!list.contains(name))
            list << name;
    }
    QCollator collator(japanese ? QLocale(QLocale::Japanese) : QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto before = [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    };
    std::stable_sort(names.begin(), names.end(), before);
    // A bare code says less than any name: the codes come last.
    std::stable_sort(unnamed.begin(), unnamed.end(), before);
    return names + unnamed;
}

QString FontFactsPanel::languageName(const QString &code, const Tovi::Lang *lang)
{
    const QString base = code.section(QLatin1Char('-'), 0, 0);
    const QString region = code.section(QLatin1Char('-'), 1);
    const bool japanese = lang && lang->isInForce() && lang->language() == QLatin1String("ja");
    // fontconfig's "und-zsye", "und-zmth": a script, not a language.
    if (base == QLatin1String("und") && region.size() == 4) {
        const QByteArray locale = QByteArrayLiteral("und_") + region.toLatin1();
        UChar name[128];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uloc_getDisplayScript(locale.constData(), japanese ? "ja" : "en",
                                                     name, int32_t(std::size(name)), &status);
        if (U_SUCCESS(status) && length > 0 && length < int32_t(std::size(name))) {
            QString shown = QString::fromUtf16(reinterpret_cast<const char16_t *>(name), length);
            if (shown.compare(region, Qt::CaseInsensitive) != 0)
                return shown;
        }
        return code;
    }
    if (QString name = Glyphmere::LanguageNames::nameOf(code.toLatin1(), japanese); !name.isEmpty())
        return name;
    if (japanese) {
        // Japanese names ICU lacks come from the translation table.
        const QString key = QStringLiteral("language:") + code;
        QString name = lang->Translate(key);
        if (name != key)
            return name;
        if (!region.isEmpty()) {
            const QString baseKey = QStringLiteral("language:") + base;
            const QString baseName = lang->Translate(baseKey);
            if (baseName != baseKey)
                return QStringLiteral("%1 (%2)").arg(baseName, region.toUpper());
        }
        return code;
    }
    const QLocale::Language language = QLocale::codeToLanguage(base);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return code;
    QString name = QLocale::languageToString(language);
    if (!region.isEmpty()) {
        const QLocale::Territory territory = QLocale::codeToTerritory(region);
        name += QStringLiteral(" (%1)").arg(territory == QLocale::AnyTerritory
                                                ? region.toUpper()
                                                : QLocale::territoryToString(territory));
    }
    return name;
}

void FontFactsPanel::chainTabOrder(QWidget *after) { setTabOrder(after, btnFontFacts); }

QWidget *FontFactsPanel::lastInTabOrder() const { return btnFontFacts; }

} // namespace Glyphmere
