/*
 * Shows a collapsible section with what the font cache and the font file tell about one font.
 * SetFont() notes the family and style and marks the facts as unread; Refresh() does the lookup
 * once the section is open, whether that comes from a new font or from the switch. ShowFacts()
 * fills the rows at once except for the glyph count, which a worker thread reads from the file. A
 * generation number, raised with each font, lets a late count be told from a current one. The open
 * state is shared by the panels of a run, so a new panel starts as the last switch left it.
 */
#include "uFontFactsPanel.h"

#include "Tovi.FontList.Default.h"
#include "Tovi.FontList.Facts.h"
#include "Tovi.FontList.GlyphCount.h"
#include "Tovi.Lang.h"
#include "Tovi.OneLine.h"
#include "Tovi.TextScale.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QThread>
#include <QToolButton>

#include <memory>

namespace Glyphmere {

namespace {

// For the run only: nothing is stored.
bool sOpen = false;

// The height before text scaling; longer facts scroll within it.
constexpr int kMaxBodyHeight = 190;

// A reader reads a value as its name, labelled by its caption; the name is
// set too since Qt would read a label's '&' as a mnemonic.
void SetValue(QLabel *value, const QString &text)
{
    value->setText(text);
    value->setAccessibleName(text);
}

// These English texts are also the keys Tr() looks up, so changing one here parts it from its
// translation.
const char kTitle[] = "Font facts";
const char kDescription[] =
    "Shows or hides the file, format, styles, characters, glyphs and languages of this font";
// Filled in ShowFacts() with the format, the face index as the facts give it, and the number of
// faces in the file.
const char kCollection[] = "%1, collection index %2 of %3 faces";
const char kReading[] = "reading the file...";
const char kUnknown[] = "unknown";
const char kNone[] = "The font cache knows nothing about this font";

} // namespace

// FLang is set in the initializer list because Tr() is already needed while the widgets are built.
// A null language leaves the captions in English.
TFontFactsPanel::TFontFactsPanel(const Tovi::TLang *lang, QWidget *parent)
    : QWidget(parent)
    , FLang(lang)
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
    Tovi::TLang::SetShownAsSet(btnFontFacts);
    box->addWidget(btnFontFacts, 0, Qt::AlignLeft);

    layoutFontFactsBody = new QScrollArea(this);
    layoutFontFactsBody->setObjectName(QStringLiteral("layoutFontFactsBody"));
    // The content follows the width of the view, so long values wrap; with the horizontal bar off
    // they could not be reached otherwise.
    layoutFontFactsBody->setWidgetResizable(true);
    layoutFontFactsBody->setFrameShape(QFrame::NoFrame);
    layoutFontFactsBody->setMaximumHeight(Tovi::Scaled(kMaxBodyHeight));
    layoutFontFactsBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The switch is the section's one stop on the Tab chain.
    layoutFontFactsBody->setFocusPolicy(Qt::NoFocus);
    layoutFontFactsBody->setAccessibleName(Tr(kTitle));
    auto *content = new QWidget(layoutFontFactsBody);
    content->setObjectName(QStringLiteral("layoutFontFactsContent"));
    auto *form = new QFormLayout(content);
    form->setContentsMargins(8, 2, 4, 2);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    lblFactFile = AddRow(form, "File", "lblFactFile");
    lblFactFormat = AddRow(form, "Format", "lblFactFormat");
    lblFactStyles = AddRow(form, "Styles", "lblFactStyles");
    lblFactCharacters = AddRow(form, "Characters", "lblFactCharacters");
    lblFactGlyphs = AddRow(form, "Glyph count", "lblFactGlyphs");
    lblFactLanguages = AddRow(form, "Languages", "lblFactLanguages");
    // The message has a row of its own across both columns and takes turns with the facts:
    // ShowFacts() hides it, a failed lookup shows it.
    lblFactNone = new QLabel(Tr(kNone), content);
    lblFactNone->setObjectName(QStringLiteral("lblFactNone"));
    Tovi::TLang::SetShownAsSet(lblFactNone);
    form->addRow(lblFactNone);
    layoutFontFactsBody->setWidget(content);
    // The facts sit on the window's own background.
    layoutFontFactsBody->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which switches the content's background fill on.
    content->setAutoFillBackground(false);
    // The selectors name the two widgets by object name, so the labels inside keep their own
    // style; renaming either widget means changing this text too.
    layoutFontFactsBody->setStyleSheet(
        QStringLiteral("QScrollArea#layoutFontFactsBody, QWidget#layoutFontFactsContent"
                       " { background: transparent; border: none; }"));
    box->addWidget(layoutFontFactsBody);

    // The state is set before toggled is connected, so SetOpen() does not run on a half-built
    // panel; visibility and arrow are therefore set by hand here.
    btnFontFacts->setChecked(sOpen);
    layoutFontFactsBody->setVisible(sOpen);
    btnFontFacts->setArrowType(sOpen ? Qt::DownArrow : Qt::RightArrow);
    connect(btnFontFacts, &QToolButton::toggled, this, &TFontFactsPanel::SetOpen);
    Refresh();
}

QString TFontFactsPanel::Tr(const char *caption) const
{
    const QString text = QString::fromUtf8(caption);
    return FLang ? FLang->Translate(text) : text;
}

// The form must already be installed on its widget, since the labels take that widget as parent.
// The name "lblFactFile" gives the value that object name and its caption "lblFactFileTitle".
QLabel *TFontFactsPanel::AddRow(QFormLayout *form, const char *caption, const char *name)
{
    auto *title = new QLabel(Tr(caption), form->parentWidget());
    title->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    Tovi::TLang::SetShownAsSet(title);
    auto *value = new QLabel(form->parentWidget());
    value->setObjectName(QString::fromLatin1(name));
    // Paths and names come from files: plain text, never markup.
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Tovi::TLang::SetShownAsSet(value);
    // This link is what ties the caption to the value for a screen reader.
    title->setBuddy(value);
    form->addRow(title, value);
    return value;
}

bool TFontFactsPanel::IsOpen() const { return btnFontFacts->isChecked(); }

// Serves both the switch and direct callers. Called with true on a closed panel, setChecked()
// emits toggled and enters this method again; the inner call finds the button already checked, so
// it goes no deeper. The outer call then repeats the same settings, and its Refresh() returns
// early because the facts are read.
void TFontFactsPanel::SetOpen(bool open)
{
    sOpen = open;
    if (btnFontFacts->isChecked() != open)
        btnFontFacts->setChecked(open);
    btnFontFacts->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    layoutFontFactsBody->setVisible(open);
    Refresh();
}

// Keeps the family name and two style flags, not the pointers, so the arguments need not outlive
// the call. A null font gives an empty family, which Refresh() shows as nothing known. On a closed
// panel the old values stay in the hidden labels until it is opened.
void TFontFactsPanel::SetFont(const Tovi::TFontProperty *fontProperty,
                              const Tovi::TTextSettings &textSettings)
{
    FFamily = fontProperty ? fontProperty->RealName() : QString();
    FBold = textSettings.Bold;
    FItalic = textSettings.Italic;
    FRead = false;
    // Raised before Refresh() can start a new count, so a count still running for the previous
    // font no longer matches.
    ++FGeneration;
    Refresh();
}

void TFontFactsPanel::Refresh()
{
    // Read once, and only when someone looks.
    if (FRead || !IsOpen())
        return;
    // Set before the lookup, so a font the cache does not know is not looked up again each time
    // the section is opened.
    FRead = true;
    std::optional<Tovi::TFontFacts> facts;
    if (!FFamily.isEmpty())
        facts = Tovi::CreateFontFacts()->GetFontFacts(FFamily, FBold, FItalic);
    if (facts) {
        ShowFacts(*facts);
        return;
    }
    // Emptied so that no value of the previous font stays beside the message.
    for (QLabel *value : {lblFactFile, lblFactFormat, lblFactStyles, lblFactCharacters,
                          lblFactGlyphs, lblFactLanguages})
        SetValue(value, QString());
    lblFactNone->show();
}

void TFontFactsPanel::ShowFacts(const Tovi::TFontFacts &facts)
{
    lblFactNone->hide();
    // Paths and style names come from the file system and the font.
    SetValue(lblFactFile, Tovi::ShownIsolated(facts.FilePath));

    QString format = facts.Format;
    if (format == QLatin1String("CFF"))
        format = QStringLiteral("OpenType/CFF");
    // A CFF face with index 1 in a file of four reads "OpenType/CFF, collection index 1 of 4
    // faces"; a file with one face shows the bare format.
    if (facts.FacesInFile > 1)
        format = Tr(kCollection).arg(format).arg(facts.FaceIndex).arg(facts.FacesInFile);
    SetValue(lblFactFormat, format);

    QStringList styles;
    for (const QString &style : facts.FamilyStyles)
        styles << Tovi::ShownIsolated(style);
    SetValue(lblFactStyles, styles.join(QStringLiteral(", ")));
    const bool japanese = FLang && FLang->IsInForce() && FLang->Lang() == QLatin1String("ja");
    SetValue(lblFactCharacters, Locale().toString(facts.CharacterCount));
    // Returns without waiting, so the languages below and the other rows are shown while the file
    // is being read.
    StartGlyphCount(facts.FilePath, facts.FaceIndex);

    QStringList names;
    for (const QString &code : facts.Languages)
        names << LanguageName(code, FLang);
    SetValue(lblFactLanguages, names.join(japanese ? QStringLiteral(u"、") : QStringLiteral(", ")));
}

// Numbers follow the interface language, not the system's: Japanese when that translation is in
// force, otherwise English.
QLocale TFontFactsPanel::Locale() const
{
    const bool japanese = FLang && FLang->IsInForce() && FLang->Lang() == QLatin1String("ja");
    return QLocale(japanese ? QLocale::Japanese : QLocale::English);
}

void TFontFactsPanel::StartGlyphCount(const QString &path, int faceIndex)
{
    // The cache does not hold the glyph count, and the file may sit on a
    // slow disk: it is read on a thread of its own.
    SetValue(lblFactGlyphs, Tr(kReading));
    // Shared by the worker and the finished handler, so it lives as long as either needs it. The
    // worker writes it before finished is emitted and the handler reads it after, so no lock is
    // needed.
    auto count = std::make_shared<std::optional<int>>();
    QThread *worker = QThread::create(
        [count, path, faceIndex] { *count = Tovi::ReadGlyphCount(path, faceIndex); });
    // The panel as context: a window closed meanwhile drops the count.
    connect(worker, &QThread::finished, this,
            [this, count, generation = FGeneration] { ShowGlyphCount(generation, *count); });
    // No parent: the thread object outlives a closed window and goes when the read ends.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

// A count started at generation 4 is dropped if SetFont() has since moved on to 5. The older
// thread is not stopped, its result is just ignored. An empty count means the file gave none and
// reads as unknown.
void TFontFactsPanel::ShowGlyphCount(int generation, std::optional<int> count)
{
    if (generation != FGeneration)
        return;
    SetValue(lblFactGlyphs, count ? Locale().toString(*count) : Tr(kUnknown));
}

// Splits the code at its first hyphen: "pt-br" gives base "pt" and region "br", while "zh-hant-tw"
// keeps "hant-tw" as its region.
QString TFontFactsPanel::LanguageName(const QString &code, const Tovi::TLang *lang)
{
    const QString base = code.section(QLatin1Char('-'), 0, 0);
    const QString region = code.section(QLatin1Char('-'), 1);
    const bool japanese = lang && lang->IsInForce() && lang->Lang() == QLatin1String("ja");
    if (japanese) {
        // Qt names languages in English only: the Japanese names come
        // from the translation table.
        const QString key = QStringLiteral("language:") + code;
        const QString name = lang->Translate(key);
        // Getting the key back is taken as having no entry. For "pt-br" the full code is tried
        // first, then "pt" with "(BR)" added, and last the bare code is returned.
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
    // A language Qt does not know keeps its code, region included, rather than getting an empty or
    // misleading name.
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return code;
    QString name = QLocale::languageToString(language);
    if (!region.isEmpty()) {
        // "pt-br" becomes "Portuguese (Brazil)"; a region Qt cannot place, such as "hant-tw", is
        // shown in capitals instead.
        const QLocale::Territory territory = QLocale::codeToTerritory(region);
        name += QStringLiteral(" (%1)").arg(territory == QLocale::AnyTerritory
                                                ? region.toUpper()
                                                : QLocale::territoryToString(territory));
    }
    return name;
}

} // namespace Glyphmere
