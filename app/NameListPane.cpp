/*
 * Builds the pane that lists the fonts, and refills the list whenever a filter changes. The filter
 * controls all lead to Filter, which turns their settings into one test per font and hands it to
 * LoadFontsToFontNames; once the fonts are in, fontNamesLoaded finishes the list and
 * reTickFavorites restores the ticks. Filters on language, sample or given characters need the
 * coverage index: while it is not ready, Filter only notes that it waits, and CoverageReady runs
 * it again. Ticks and the current row leave the pane as signals carrying the font.
 */
#include "NameListPane.h"

#include "Controls.h"
#include "DockLayout.h"
#include "FaceChoice.h"
#include "FavoritesPane.h"
#include "LanguageNames.h"
#include "LoadingOverlay.h"
#include "uFavoriteListItem.h"

#include "Announcer.h"
#include "CircleButton.h"
#include "CoverageIndex.h"
#include "FileFonts.h"
#include "GlyphCoverage.h"
#include "Lang.h"
#include "LineEdit.h"
#include "PlatformLocale.h"
#include "StyleBook.h"
#include "TextCap.h"
#include "Tovi.FontList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace Glyphmere {

namespace {

// The list is read and ticked through its model, as its view does.
int RowCount(const QAbstractItemView *list) { return list->model()->rowCount(); }

// Gives null for a row out of range or one that holds no font, since value() of an unset variant
// is a null pointer. Callers test for it.
Tovi::TFontProperty *fontAt(const QAbstractItemView *list, int row)
{
    return list->model()->index(row, 0).data(Tovi::FontPropertyRole).value<Tovi::TFontProperty *>();
}

void setTicked(QAbstractItemView *list, int row, bool ticked)
{
    QAbstractItemModel *model = list->model();
    model->setData(model->index(row, 0), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

const QString kJapaneseLabel = QStringLiteral(u"日本語");
const QString kMonospaceLabel = QStringLiteral(u"等幅");

// The characters a font must have to set a text: each counted one once,
// so a long text costs no more per family than its distinct characters.
std::vector<char32_t> distinctCharacters(const QString &text, bool keepOrder = false)
{
    std::vector<char32_t> codes;
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n; ++k) {
        char32_t code = text.at(k).unicode();
        // A character beyond U+FFFF takes two UTF-16 units: D842 DFB7 becomes the single code
        // U+20BB7, and ++k steps over the second unit. Half a pair on its own goes on to isCounted
        // as it stands.
        if (QChar::isHighSurrogate(code) && k + 1 < n && text.at(k + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text.at(++k).unicode());
        if (Tovi::GlyphCoverage::isCounted(code))
            codes.push_back(code);
    }
    // With counted letters, "banana" gives b, a, n when the order is kept and a, b, n when it is
    // not. The set remembers what has gone by, so that the first of each stays and the later ones
    // go.
    if (keepOrder) {
        QSet<char32_t> seen;
        std::erase_if(codes, [&seen](char32_t code) {
            if (seen.contains(code))
                return true;
            seen.insert(code);
            return false;
        });
        return codes;
    }
    // unique removes only equal neighbours, so the sort has to come first.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

} // namespace

// Builds the controls and connects them but loads no fonts: the list stays empty until
// LoadFontsToFontNames or one of the filters runs.
NameListPane::NameListPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("layoutFontNameBase"));
    setFixedWidth(Scaled(294));
    auto *box = dockBox(this, QBoxLayout::TopToBottom);

    layoutFontNamesTopBase = Named(new QWidget(this), "layoutFontNamesTopBase");
    // Before scaling, 77 is 25 for the title, 25 for the filter caption's line and 27 left for the
    // edit, which is 25 high. Change one of these heights and this one has to follow.
    layoutFontNamesTopBase->setFixedHeight(Scaled(77));
    box->addWidget(layoutFontNamesTopBase);
    // The order matters: buildTitle makes layoutFontTopOpBase, which buildFilter fills, and
    // buildCoverage makes the row that is added to the box right after it.
    buildTitle();
    buildFilter();
    buildCoverage();
    box->addWidget(layoutFontCoverage);

    lstbxFontNames = Named(new Tovi::ListBox(this), "lstbxFontNames");
    lstbxFontNames->setAlternatingRowColors(true);
    lstbxFontNames->setAttribute(Qt::WA_MacShowFocusRect, false);
    lstbxFontNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstbxFontNames->setTextElideMode(Qt::ElideNone);
    // The marker of a family opened from a file stays within the row's text height.
    lstbxFontNames->setIconSize(Scaled(QSize(12, 12)));
    // Font names are shown as they are, even one called "Bold".
    Tovi::Lang::setShownAsSet(lstbxFontNames);
    dock(box, lstbxFontNames, {0, 2, 0, 0}, 1);
    // The mnemonic in "Font &List" moves the focus to the buddy. It is set here because the title
    // is built before the list exists.
    lblFontNameTitle->setBuddy(lstbxFontNames);
    rectWaiter = new LoadingOverlay(lstbxFontNames);
    lblFileNotice = Named(new QLabel(this), "lblFileNotice");
    lblFileNotice->setWordWrap(true);
    // A file name may hold characters such as < and &, which must not be read as markup.
    lblFileNotice->setTextFormat(Qt::PlainText);
    lblFileNotice->setContentsMargins(2, 2, 2, 2);
    // File names are shown as they are.
    Tovi::Lang::setShownAsSet(lblFileNotice);
    lblFileNotice->hide();
    box->addWidget(lblFileNotice);
    // Font files that are not installed, compared beside the installed ones.
    layoutFontFiles = Named(new QWidget(this), "layoutFontFiles");
    auto *filesRow = dockBox(layoutFontFiles, QBoxLayout::LeftToRight);
    btnOpenFonts = Named(new QPushButton(QStringLiteral("Open font files…"), layoutFontFiles),
                         "btnOpenFonts");
    btnOpenFonts->setFixedHeight(Scaled(23));
    dock(filesRow, btnOpenFonts, Scaled(QMargins(0, 2, 0, 0)));
    filesRow->addStretch(1);
    box->addWidget(layoutFontFiles);

    // Connected once the controls are all built, because a change can run Filter, which reads the
    // check boxes, the list and the overlay.
    connect(btnVersion, &QPushButton::clicked, this, &NameListPane::versionRequested);
    connect(btnOpenFonts, &QPushButton::clicked, this, &NameListPane::openFontsRequested);
    connect(edtFontFilter, &QLineEdit::textChanged, this, &NameListPane::edtFontFilterValidating);
    connect(btnFontFilterClear, &QAbstractButton::clicked, this,
            &NameListPane::btnFontFilterClearClick);
    connect(chbxFontJapanese, &QCheckBox::stateChanged, this,
            &NameListPane::chbxFontJapaneseChange);
    connect(chbxFontMonoSpace, &QCheckBox::stateChanged, this,
            &NameListPane::chbxFontMonoSpaceChange);
    connect(lstbxFontNames, &QListWidget::currentRowChanged, this,
            &NameListPane::lstbxFontNamesChange);
    connect(lstbxFontNames, &Tovi::ListBox::changeCheck, this,
            &NameListPane::lstbxFontNamesChangeCheck);
    edtFontFilter->installEventFilter(this);

    Tovi::CoverageIndex &coverage = Tovi::CoverageIndex::instance();
    // The index is one shared instance; with this pane as the receiver, the connections end when
    // the pane is destroyed.
    connect(&coverage, &Tovi::CoverageIndex::coverageReady, this, &NameListPane::CoverageReady);
    connect(&coverage, &Tovi::CoverageIndex::pitchReady, this, &NameListPane::PitchReady);
}

NameListPane::~NameListPane() = default;

void NameListPane::buildTitle()
{
    auto *topBase = dockBox(layoutFontNamesTopBase, QBoxLayout::TopToBottom);
    lblFontNameTitle = Named(new QLabel(QStringLiteral("Font &List"), layoutFontNamesTopBase),
                             "lblFontNameTitle");
    lblFontNameTitle->setFixedHeight(Scaled(25));
    lblFontNameTitle->setFont(pixelFont(lblFontNameTitle->font(), 16));
    lblFontNameTitle->setFocusPolicy(Qt::NoFocus);
    topBase->addWidget(lblFontNameTitle);

    // RightToLeft places the first item at the right edge; the stretch added after the button
    // takes the space to its left, where the caption is.
    auto *titleBox = dockBox(lblFontNameTitle, QBoxLayout::RightToLeft);
    btnVersion = Named(new QPushButton(QStringLiteral("Version"), lblFontNameTitle), "btnVersion");
    btnVersion->setFixedSize(Scaled(QSize(76, 23)));
    // The button sits in the title label but keeps the window's text size,
    // which is what its width is fitted to.
    btnVersion->setFont(pixelFontAsIs(font(), QFontInfo(font()).pixelSize()));
    dock(titleBox, btnVersion, Scaled(QMargins(0, 2, 2, 0)), 0, Qt::AlignTop);
    titleBox->addStretch(1);

    layoutFontTopOpBase = Named(new QWidget(layoutFontNamesTopBase), "layoutFontTopOpBase");
    topBase->addWidget(layoutFontTopOpBase, 1);
}

void NameListPane::buildFilter()
{
    auto *opBase = dockBox(layoutFontTopOpBase, QBoxLayout::TopToBottom);
    layoutFontFilterTop = Named(new QWidget(layoutFontTopOpBase), "layoutFontFilterTop");
    layoutFontFilterTop->setFixedHeight(Scaled(25));
    opBase->addWidget(layoutFontFilterTop);

    auto *filterTop = dockBox(layoutFontFilterTop, QBoxLayout::LeftToRight);
    lblFontFilterTitle = Named(new QLabel(QStringLiteral("&Filter"), layoutFontFilterTop),
                               "lblFontFilterTitle");
    lblFontFilterTitle->setFixedWidth(Scaled(65));
    lblFontFilterTitle->setFont(pixelFont(lblFontFilterTitle->font(), 14));
    filterTop->addWidget(lblFontFilterTitle);
    filterTop->addStretch(1);
    chbxFontMonoSpace = Named(new QCheckBox(QStringLiteral("&Monospace"), layoutFontFilterTop),
                              "chbxFontMonoSpace");
    chbxFontMonoSpace->setFixedWidth(Scaled(88));
    filterTop->addWidget(chbxFontMonoSpace);
    chbxFontJapanese = Named(new QCheckBox(QStringLiteral("&Japanese"), layoutFontFilterTop),
                             "chbxFontJapanese");
    chbxFontJapanese->setFixedWidth(Scaled(76));
    filterTop->addWidget(chbxFontJapanese);

    layoutFontFilterBase = Named(new QWidget(layoutFontTopOpBase), "layoutFontFilterBase");
    opBase->addWidget(layoutFontFilterBase, 1);
    auto *filterBase = dockBox(layoutFontFilterBase, QBoxLayout::TopToBottom);
    edtFontFilter = Named(new Tovi::LineEdit(layoutFontFilterBase), "edtFontFilter");
    edtFontFilter->setFixedHeight(Scaled(25));
    edtFontFilter->setMaxLength(int(Tovi::MaxTextLength));
    filterBase->addWidget(edtFontFilter, 0, Qt::AlignVCenter);
    lblFontFilterTitle->setBuddy(edtFontFilter);

    auto *clearBox = dockBox(edtFontFilter, QBoxLayout::RightToLeft);
    btnFontFilterClear = Named(new Tovi::CircleButton(edtFontFilter), "btnFontFilterClear");
    btnFontFilterClear->setFixedSize(Scaled(QSize(21, 21)));
    btnFontFilterClear->SetIconPath(QStringLiteral(":/glyphmere/icons/clear.svg"));
    btnFontFilterClear->setIconMargins(Scaled(QMargins(4, 4, 4, 4)));
    Tovi::setStyleLookup(btnFontFilterClear, QStringLiteral("transparentcirclebuttonstyle"));
    dock(clearBox, btnFontFilterClear, Scaled(QMargins(2, 2, 2, 2)));
    clearBox->addStretch(1);
    // Keeps the text from running under the clear button, which lies inside the edit: 21 for the
    // button and 2 for the margin on either side make 25.
    edtFontFilter->setTextMargins(0, 0, Scaled(21 + 4), 0);
}

void NameListPane::buildCoverage()
{
    // Below the name filter: what the fonts must be able to set.
    layoutFontCoverage = Named(new QWidget(this), "layoutFontCoverage");
    layoutFontCoverage->setFixedHeight(Scaled(27));
    auto *row = dockBox(layoutFontCoverage, QBoxLayout::LeftToRight);
    chbxFontCoversSample = Named(
        new QCheckBox(QStringLiteral("Covers the &sample"), layoutFontCoverage),
        "chbxFontCoversSample");
    chbxFontCoversSample->setToolTip(
        QStringLiteral("Lists only fonts that have every character of the sample"));
    row->addWidget(chbxFontCoversSample);
    row->addSpacing(4);
    cmbbxFontLanguage = Named(new QComboBox(layoutFontCoverage), "cmbbxFontLanguage");
    cmbbxFontLanguage->setEditable(true);
    // Without this, Enter would add whatever was typed to the list as if it were a language.
    cmbbxFontLanguage->setInsertPolicy(QComboBox::NoInsert);
    cmbbxFontLanguage->setMinimumWidth(Scaled(60));
    // Language names are shown as they are made, in the interface's language.
    Tovi::Lang::setShownAsSet(cmbbxFontLanguage);
    cmbbxFontLanguage->setToolTip(
        QStringLiteral("Lists only fonts that support this language: type its name or code"));
    cmbbxFontLanguage->setAccessibleName(QStringLiteral("Language"));
    row->addWidget(cmbbxFontLanguage, 1);
    // The names are made when first wanted, not at start.
    cmbbxFontLanguage->installEventFilter(this);
    // Both are watched because the line edit takes the focus and the clicks in the text, while a
    // click on the arrow goes to the combo box.
    cmbbxFontLanguage->lineEdit()->installEventFilter(this);

    // The chip: shown while the list is narrowed to fonts with some characters.
    btnFontHasChars = Named(new QPushButton(layoutFontCoverage), "btnFontHasChars");
    btnFontHasChars->setToolTip(QStringLiteral("Shows all fonts again"));
    btnFontHasChars->setAccessibleName(QStringLiteral("Shows all fonts again"));
    Tovi::Lang::setShownAsSet(btnFontHasChars);
    btnFontHasChars->hide();
    row->addWidget(btnFontHasChars);

    connect(chbxFontCoversSample, &QCheckBox::stateChanged, this, &NameListPane::ForceFilter);
    connect(cmbbxFontLanguage, &QComboBox::editTextChanged, this,
            &NameListPane::cmbbxFontLanguageEdited);
    // An empty text ends the character filter, which hides the chip and loads the list again.
    connect(btnFontHasChars, &QPushButton::clicked, this,
            [this] { filterByCharacters(QString()); });
}

// To be called before the first load and before the language box is first used. The flag is read
// when the language names are made, which happens once, and at the end of each load; a later
// change leaves the names made so far as they are.
void NameListPane::setJapaneseLabels(bool japanese)
{
    m_japaneseLabels = japanese;
    Tovi::FileFontProperty::setFileStr(Tovi::Lang::translateFor(this, QStringLiteral("file: %1")));
    cmbbxFontLanguage->lineEdit()->setPlaceholderText(
        Tovi::Lang::translateFor(this, QStringLiteral("Language")));
}

// Does its work once; later calls return at once, so it may be called on each focus, click or
// edit.
void NameListPane::fillLanguages()
{
    if (m_languages)
        return;
    // Adding items to an empty combo box selects the first of them, and its text would be reported
    // as an edit: the list would then be filtered by a language nobody chose.
    const QSignalBlocker blocker(cmbbxFontLanguage);
    // The first call can come from an edit, when there is text in the box already. Selecting index
    // -1 below clears that text, so it is saved here and put back last.
    const QString typed = cmbbxFontLanguage->currentText();
    m_languages = std::make_unique<LanguageNames>(m_japaneseLabels);
    QStringList texts;
    texts.reserve(m_languages->entries().size());
    for (const LanguageNames::Entry &entry : m_languages->entries())
        texts.append(entry.text());
    cmbbxFontLanguage->addItems(texts);
    cmbbxFontLanguage->setCurrentIndex(-1);
    cmbbxFontLanguage->setEditText(typed);
    // Any part of a name or code finds it: "pol", "ポーランド", "pl".
    cmbbxFontLanguage->completer()->setFilterMode(Qt::MatchContains);
    cmbbxFontLanguage->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // Inline completion can only extend what has been typed; a match in the middle of a name needs
    // the popup.
    cmbbxFontLanguage->completer()->setCompletionMode(QCompleter::PopupCompletion);
}

void NameListPane::cmbbxFontLanguageEdited(const QString &text)
{
    // Makes sure m_languages exists: text can be set without any focus or click having come first.
    fillLanguages();
    const QByteArray code = m_languages->codeFor(text);
    // Typing a name changes the text at each key but the code only now and then, so the fonts are
    // loaded again only when the code differs. An empty m_language means that no language is asked
    // for.
    if (code == m_language)
        return;
    m_language = code;
    ForceFilter();
}

void NameListPane::filterByCharacters(const QString &text)
{
    // Each counted character once, in the order given: a selection may be
    // a whole book.
    QString characters;
    for (const char32_t code : distinctCharacters(text, true))
        characters.append(QString::fromUcs4(&code, 1));
    // Compared after the reduction: "aab" following "ab" asks for the same characters, so nothing
    // is loaded.
    if (characters == m_hasCharacters)
        return;
    m_hasCharacters = characters;
    if (characters.isEmpty()) {
        Tovi::Lang::setShownAsSet(btnFontHasChars);
        btnFontHasChars->hide();
    } else {
        // The chip names what it asks for, within reason.
        QString shown = characters.left(8);
        // Nine letters show as the first eight and an ellipsis. Only the caption is cut; the
        // filter uses them all.
        if (shown.size() < characters.size())
            shown += QChar(0x2026);
        btnFontHasChars->setText(
            Tovi::Lang::translateFor(this, QStringLiteral(u"has %1 ×")).arg(shown));
        btnFontHasChars->setAccessibleName(
            Tovi::Lang::translateFor(this, QStringLiteral("Fonts with %1: show all fonts"))
                .arg(shown));
        btnFontHasChars->show();
    }
    ForceFilter();
}

void NameListPane::followSample()
{
    // The sample has a say in the list only while this box is ticked, so otherwise a new sample
    // costs no load.
    if (chbxFontCoversSample->isChecked())
        ForceFilter();
}

void NameListPane::CoverageReady()
{
    if (!m_waitingForCoverage)
        return;
    // Cleared before the call, not after it: should the coverage still be missing, Filter sets the
    // flag again, and clearing it afterwards would lose the wait.
    m_waitingForCoverage = false;
    ForceFilter();
}

void NameListPane::PitchReady()
{
    // With this filter on, the newly read pitch can change which fonts belong in the list, so the
    // fonts are loaded again. Otherwise the rows stay and only what is shown about them is
    // renewed.
    if (chbxFontMonoSpace->isChecked()) {
        ForceFilter();
        return;
    }
    // The markers and the status line now tell the fonts' own pitch.
    lstbxFontNames->viewport()->update();
    lstbxFontNamesChange();
}

// Empties the list and fills it with the fonts the filter accepts. When the load reports its end,
// fontNamesLoaded runs, and iProc after it; iProc may be empty.
void NameListPane::LoadFontsToFontNames(Tovi::TLoadFontsDetermineToAddFunc filter,
                                        std::function<void()> iProc)
{
    Q_EMIT loadStarted();
    rectWaiter->showLoading();
    lstbxFontNames->clear();
    Tovi::LoadFonts(lstbxFontNames, std::move(filter),
                    [this, iProc = std::move(iProc)] { fontNamesLoaded(iProc); });
}

void NameListPane::fontNamesLoaded(const std::function<void()> &iProc)
{
    // The labels are set on the font objects themselves, so this has to be done for the fonts of
    // each load.
    if (m_japaneseLabels) {
        for (int k = 0; k < RowCount(lstbxFontNames); ++k) {
            if (Tovi::TFontProperty *font = fontAt(lstbxFontNames, k)) {
                font->setJapaneseStr(kJapaneseLabel);
                font->setMonospaceStr(kMonospaceLabel);
            }
        }
    }
    rectWaiter->hideLoading();
    // The families' own pitch and coverage are read once, after the first
    // list is shown.
    Tovi::CoverageIndex::instance().startAfterPaints();
    // The replacement is made in a copy, so FFontListTitle keeps its %d for the next load. The
    // number is that of the rows listed, not of all installed fonts.
    lblFontNameTitle->setText(
        QString(FFontListTitle)
            .replace(QStringLiteral("%d"), QString::number(RowCount(lstbxFontNames))));
    // Comes last, when the rows are complete and the cover is gone.
    if (iProc)
        iProc();
}

// Loads the list again for the given text and the present state of the other filters. Unforced, it
// does so only if the text has changed; force is for a change in another filter, where the text is
// the same.
void NameListPane::Filter(const QString &text, bool force)
{
    const bool isMono = chbxFontMonoSpace->isChecked();
    const bool isJapanese = chbxFontJapanese->isChecked();
    const QString upper = Tovi::userUpperCase(text);
    // The comparison is made in upper case, so going from "arial" to "Arial" loads nothing.
    if (upper == FOldFilterText && !force)
        return;
    FOldFilterText = upper;

    // The coverage filters need the families' character and language sets.
    const bool coversSample = chbxFontCoversSample->isChecked() && m_favorites;
    std::shared_ptr<const Tovi::FamilyCoverage> coverage;
    if (coversSample || !m_language.isEmpty() || !m_hasCharacters.isEmpty()) {
        coverage = Tovi::CoverageIndex::instance().coverage();
        // The old rows stay in the list under the cover while it waits. FOldFilterText is already
        // up to date by now, so the later run has to be forced or it would return early.
        if (!coverage) {
            // Loaded again once it is built.
            m_waitingForCoverage = true;
            // LoadFontsToFontNames emits this again when the waiting load starts, so a listener
            // must cope with two starts before one finished list.
            Q_EMIT loadStarted();
            rectWaiter->showLoading();
            return;
        }
    }
    using Characters = Tovi::FamilyCoverage::Characters;
    std::shared_ptr<Characters> sample;
    int weight = QFont::Normal;
    bool italic = false;
    if (coversSample) {
        // Worked out once for the whole load and shared with the test below, instead of once for
        // each family.
        sample = std::make_shared<Characters>(distinctCharacters(m_favorites->GetSampleText()));
        // The face the rows are asked for, weight and slant as chosen.
        const FaceChoice face = m_favorites->faceChoice()->Choice();
        weight = face.Weight;
        italic = face.Italic;
    }
    std::shared_ptr<Characters> has;
    if (!m_hasCharacters.isEmpty())
        has = std::make_shared<Characters>(distinctCharacters(m_hasCharacters));

    // The settings are captured by value, so a load keeps to those it was started with, and the
    // captured pointers keep the coverage and the character sets alive. Only the filter text is
    // read through this. Each check can only reject; a font is listed when it passes all those
    // that are switched on.
    LoadFontsToFontNames(
        [this, isMono, isJapanese, coverage, sample, has, weight, italic,
         language = m_language](Tovi::TFontProperty *font) {
            // The shown name or the font's own: "gothic" finds IPAゴシック.
            if (!FOldFilterText.isEmpty() && !font->upperDisplayName().contains(FOldFilterText)
                && (font->DisplayIsReal() || !font->upperRealName().contains(FOldFilterText)))
                return false;
            if (isMono && !font->IsMonoSpace())
                return false;
            if (isJapanese && !font->IsJapanese())
                return false;
            // A family opened from a file is in no cache: it answers itself.
            if (const Tovi::FileFamily *file = font->fileFamily())
                return (!sample || file->Covers(sample->fcSet())) && file->HasLanguage(language)
                    && (!has || file->Covers(has->fcSet()));
            // Asked by the font's real name, not the one displayed, and for the weight and slant
            // chosen for the rows: characters present in another face of the family are not what
            // counts here.
            if (sample && !coverage->covers(font->RealName(), *sample, weight, italic))
                return false;
            if (!language.isEmpty() && !coverage->hasLanguage(font->RealName(), language))
                return false;
            // The chip's characters are looked up at the regular weight, upright, whatever face is
            // chosen for the rows.
            if (has && !coverage->covers(font->RealName(), *has, 400, false))
                return false;
            return true;
        },
        [this] { reTickFavorites(); });
}

// An empty text hides the label and announces nothing. The announcer is made with the first real
// notice and used again for later ones.
void NameListPane::showFileNotice(const QString &text)
{
    lblFileNotice->setText(text);
    lblFileNotice->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    // The label is not where the keys are: a screen reader hears it as a notice.
    if (!m_fileAnnouncer)
        m_fileAnnouncer = Named(new Tovi::Announcer(this), "ntcFileNotice");
    m_fileAnnouncer->Say(text);
}

// Runs the filter even though the text is the same, for changes made in the other controls.
void NameListPane::ForceFilter() { Filter(edtFontFilter->text(), true); }

// Only moves the focus: the key press itself is not passed to the list, so the next press is the
// first to move its current row.
void NameListPane::FocusFontNamesByArrowKey(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        lstbxFontNames->setFocus(Qt::OtherFocusReason);
}

bool NameListPane::eventFilter(QObject *watched, QEvent *event)
{
    // Focus or a mouse press is the first sign that the names are wanted.
    if ((watched == cmbbxFontLanguage
         || (cmbbxFontLanguage && watched == cmbbxFontLanguage->lineEdit()))
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        fillLanguages();
    // The key itself is left to the edit.
    if (watched == edtFontFilter && event->type() == QEvent::KeyPress)
        edtFontFilterKeyDown(static_cast<QKeyEvent *>(event)->key());
    // Events are only looked at here, never held back; the base class returns false.
    return QWidget::eventFilter(watched, event);
}

// Null when no row is current, as in an empty list.
Tovi::TFontProperty *NameListPane::currentFont() const
{
    return lstbxFontNames->currentIndex()
        .data(Tovi::FontPropertyRole)
        .value<Tovi::TFontProperty *>();
}

// Ticks and never toggles: a font that is ticked already stays so and is returned all the same.
// Null means there was no current font to tick.
Tovi::TFontProperty *NameListPane::tickCurrentFont()
{
    Tovi::TFontProperty *font = currentFont();
    if (font)
        setTicked(lstbxFontNames, lstbxFontNames->currentIndex().row(), true);
    return font;
}

void NameListPane::reTickFavorites()
{
    if (!m_favorites)
        return;
    // One lookup per listed font, whatever the number of rows.
    QHash<QString, TFavoriteListItem *> rows;
    m_favorites->ForEachFavoriteItem([&rows](TFavoriteListItem *row) {
        const Tovi::TFontProperty *font = row->FontProperty();
        // Rows without a font are left out, and of several rows with the same real name the first
        // one is kept.
        if (font && !rows.contains(font->RealName()))
            rows.insert(font->RealName(), row);
        return true;
    });
    if (rows.isEmpty())
        return;
    // Each of these has its row already: no tick notice, so no search
    // of the rows per tick.
    const QScopedValueRollback<bool> reTicking(m_reTicking, true);
    for (int k = 0; k < RowCount(lstbxFontNames); ++k) {
        Tovi::TFontProperty *font = fontAt(lstbxFontNames, k);
        if (!font)
            continue;
        // value() gives null for a font that has no row, and its tick is left alone. A row whose
        // font is filtered out of the list is not touched either.
        if (TFavoriteListItem *row = rows.value(font->RealName())) {
            // The load has replaced the list's items, so the row is handed the font of the new
            // item.
            row->SetFontPropertyFromItem(font);
            setTicked(lstbxFontNames, k, true);
        }
    }
}

QList<QWidget *> NameListPane::captionedControls() const
{
    return {chbxFontJapanese, chbxFontMonoSpace, btnVersion, btnOpenFonts};
}

void NameListPane::focusNameList() { lstbxFontNames->setFocus(Qt::OtherFocusReason); }

// Unticks the first equal font and stops. A font that the filters keep out of the list is not
// found, and nothing happens. m_reTicking is not set here, so a check notice that follows is
// passed on as usual.
void NameListPane::untickFont(const Tovi::TFontProperty *fontProperty)
{
    for (int k = 0; k < RowCount(lstbxFontNames); ++k) {
        const Tovi::TFontProperty *font = fontAt(lstbxFontNames, k);
        if (font && font->IsEqual(fontProperty)) {
            setTicked(lstbxFontNames, k, false);
            return;
        }
    }
}

// Not forced, so an edit that changes only upper and lower case loads nothing.
void NameListPane::edtFontFilterValidating(const QString &text) { Filter(text, false); }

void NameListPane::edtFontFilterKeyDown(int key) { FocusFontNamesByArrowKey(key); }

// Clearing the edit emits textChanged, which runs the filter. An edit that is empty already emits
// nothing, so there is no needless load.
void NameListPane::btnFontFilterClearClick() { edtFontFilter->setText(QString()); }

void NameListPane::chbxFontJapaneseChange() { ForceFilter(); }

void NameListPane::chbxFontMonoSpaceChange() { ForceFilter(); }

// Emits nothing when no row is current, so listeners never get a null font. PitchReady also calls
// it to have the same font reported again.
void NameListPane::lstbxFontNamesChange()
{
    if (Tovi::TFontProperty *font = currentFont())
        Q_EMIT currentFontChanged(font);
}

void NameListPane::lstbxFontNamesChangeCheck(const QModelIndex &index)
{
    // reTickFavorites is setting ticks for rows that exist already; passing them on would report
    // each of them as newly ticked.
    if (m_reTicking)
        return;
    Tovi::TFontProperty *font = index.data(Tovi::FontPropertyRole).value<Tovi::TFontProperty *>();
    if (!font)
        return;
    if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
        Q_EMIT fontTicked(font);
    else
        Q_EMIT fontUnticked(font);
}

} // namespace Glyphmere
