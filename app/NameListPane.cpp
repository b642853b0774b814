/*
 * Lists font names and narrows them by a text and two check boxes. Every filter change ends in
 * Filter, which reloads the whole list: LoadFontsToFontNames announces the load, shows the cover,
 * clears the list and starts the loader, and FontNamesLoaded finishes the job and runs the
 * caller's callback. After a filter reload that callback is ReTickFavorites, which restores the
 * ticks from the favorites rows. The favorites, the label choice and the title format are read
 * when a load ends, so they have to be set before then.
 */
#include "NameListPane.h"

#include "DockLayout.h"
#include "FavoritesPane.h"
#include "LoadingOverlay.h"
#include "uControls.h"
#include "uFavoriteListItem.h"

#include "Tovi.CircleButton.h"
#include "Tovi.FontList.h"
#include "Tovi.Lang.h"
#include "Tovi.LineEdit.h"
#include "Tovi.Platform.Locale.h"
#include "Tovi.StyleBook.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace Glyphmere {

namespace {

const QString kJapaneseLabel = QStringLiteral(u"日本語");
const QString kMonospaceLabel = QStringLiteral(u"等幅");

} // namespace

NameListPane::NameListPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("layoutFontNameBase"));
    setFixedWidth(294);
    auto *box = dockBox(this, QBoxLayout::TopToBottom);

    layoutFontNamesTopBase = Named(new QWidget(this), "layoutFontNamesTopBase");
    // Of the 77 pixels the title takes 25, which leaves 52 for the filter part; its check box row
    // takes 25 more, and the 25-pixel edit is centred in the remaining 27.
    layoutFontNamesTopBase->setFixedHeight(77);
    box->addWidget(layoutFontNamesTopBase);
    // BuildTitle comes first because it creates layoutFontTopOpBase, which BuildFilter fills.
    BuildTitle();
    BuildFilter();

    lstbxFontNames = Named(new Tovi::TListBox(this), "lstbxFontNames");
    lstbxFontNames->setAlternatingRowColors(true);
    lstbxFontNames->setAttribute(Qt::WA_MacShowFocusRect, false);
    lstbxFontNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstbxFontNames->setTextElideMode(Qt::ElideNone);
    // Font names are shown as they are, even one called "Bold".
    Tovi::TLang::SetShownAsSet(lstbxFontNames);
    dock(box, lstbxFontNames, {0, 2, 0, 0}, 1);
    // Alt+L, from the title's "&L", moves the focus to the list. The label exists since
    // BuildTitle, but the buddy can only be set once the list does too.
    lblFontNameTitle->setBuddy(lstbxFontNames);
    rectWaiter = new LoadingOverlay(lstbxFontNames);

    // Nothing is loaded here; the list stays empty until LoadFontsToFontNames or one of the filter
    // calls runs.
    connect(btnVersion, &QPushButton::clicked, this, &NameListPane::versionRequested);
    connect(edtFontFilter, &QLineEdit::textChanged, this, &NameListPane::edtFontFilterValidating);
    connect(btnFontFilterClear, &QAbstractButton::clicked, this,
            &NameListPane::btnFontFilterClearClick);
    connect(chbxFontJapanese, &QCheckBox::stateChanged, this,
            &NameListPane::chbxFontJapaneseChange);
    connect(chbxFontMonoSpace, &QCheckBox::stateChanged, this,
            &NameListPane::chbxFontMonoSpaceChange);
    connect(lstbxFontNames, &QListWidget::currentRowChanged, this,
            &NameListPane::lstbxFontNamesChange);
    connect(lstbxFontNames, &Tovi::TListBox::ChangeCheck, this,
            &NameListPane::lstbxFontNamesChangeCheck);
    edtFontFilter->installEventFilter(this);
}

void NameListPane::BuildTitle()
{
    auto *topBase = dockBox(layoutFontNamesTopBase, QBoxLayout::TopToBottom);
    lblFontNameTitle = Named(new QLabel(QStringLiteral("Font &List"), layoutFontNamesTopBase),
                             "lblFontNameTitle");
    lblFontNameTitle->setFixedHeight(25);
    lblFontNameTitle->setFont(PixelFont(lblFontNameTitle->font(), 16));
    lblFontNameTitle->setFocusPolicy(Qt::NoFocus);
    topBase->addWidget(lblFontNameTitle);

    // RightToLeft places the first control added at the right edge, so the button ends the title
    // line and the stretch takes up the rest.
    auto *titleBox = dockBox(lblFontNameTitle, QBoxLayout::RightToLeft);
    btnVersion = Named(new QPushButton(QStringLiteral("Version"), lblFontNameTitle), "btnVersion");
    btnVersion->setFixedSize(76, 23);
    // The button sits in the title label but keeps the window's text size,
    // which is what its width is fitted to.
    btnVersion->setFont(PixelFont(font(), QFontInfo(font()).pixelSize()));
    dock(titleBox, btnVersion, {0, 2, 2, 0}, 0, Qt::AlignTop);
    titleBox->addStretch(1);

    layoutFontTopOpBase = Named(new QWidget(layoutFontNamesTopBase), "layoutFontTopOpBase");
    topBase->addWidget(layoutFontTopOpBase, 1);
}

void NameListPane::BuildFilter()
{
    auto *opBase = dockBox(layoutFontTopOpBase, QBoxLayout::TopToBottom);
    layoutFontFilterTop = Named(new QWidget(layoutFontTopOpBase), "layoutFontFilterTop");
    layoutFontFilterTop->setFixedHeight(25);
    opBase->addWidget(layoutFontFilterTop);

    auto *filterTop = dockBox(layoutFontFilterTop, QBoxLayout::LeftToRight);
    lblFontFilterTitle = Named(new QLabel(QStringLiteral("&Filter"), layoutFontFilterTop),
                               "lblFontFilterTitle");
    lblFontFilterTitle->setFixedWidth(65);
    lblFontFilterTitle->setFont(PixelFont(lblFontFilterTitle->font(), 14));
    filterTop->addWidget(lblFontFilterTitle);
    filterTop->addStretch(1);
    chbxFontMonoSpace = Named(new QCheckBox(QStringLiteral("&Monospace"), layoutFontFilterTop),
                              "chbxFontMonoSpace");
    chbxFontMonoSpace->setFixedWidth(88);
    filterTop->addWidget(chbxFontMonoSpace);
    chbxFontJapanese = Named(new QCheckBox(QStringLiteral("&Japanese"), layoutFontFilterTop),
                             "chbxFontJapanese");
    chbxFontJapanese->setFixedWidth(76);
    filterTop->addWidget(chbxFontJapanese);

    layoutFontFilterBase = Named(new QWidget(layoutFontTopOpBase), "layoutFontFilterBase");
    opBase->addWidget(layoutFontFilterBase, 1);
    auto *filterBase = dockBox(layoutFontFilterBase, QBoxLayout::TopToBottom);
    edtFontFilter = Named(new Tovi::TLineEdit(layoutFontFilterBase), "edtFontFilter");
    edtFontFilter->setFixedHeight(25);
    // Whatever is typed or pasted is kept whole, however long.
    edtFontFilter->setMaxLength(std::numeric_limits<int>::max());
    filterBase->addWidget(edtFontFilter, 0, Qt::AlignVCenter);
    lblFontFilterTitle->setBuddy(edtFontFilter);

    auto *clearBox = dockBox(edtFontFilter, QBoxLayout::RightToLeft);
    btnFontFilterClear = Named(new Tovi::TCircleButton(edtFontFilter), "btnFontFilterClear");
    btnFontFilterClear->setFixedSize(21, 21);
    btnFontFilterClear->SetIconPath(QStringLiteral(":/glyphmere/icons/clear.svg"));
    btnFontFilterClear->SetIconMargins(QMargins(4, 4, 4, 4));
    Tovi::SetStyleLookup(btnFontFilterClear, QStringLiteral("transparentcirclebuttonstyle"));
    dock(clearBox, btnFontFilterClear, {2, 2, 2, 2});
    clearBox->addStretch(1);
    // Keeps the text clear of the button, which takes 21 pixels plus a margin of 2 on either side.
    edtFontFilter->setTextMargins(0, 0, 21 + 4, 0);
}

void NameListPane::LoadFontsToFontNames(Tovi::TLoadFontsDetermineToAddFunc filter,
                                        std::function<void()> iProc)
{
    // Listeners run while the old items still exist. clear() then deletes them, so an item pointer
    // kept from before the reload must not be used afterwards.
    Q_EMIT loadStarted();
    rectWaiter->showLoading();
    lstbxFontNames->clear();
    Tovi::LoadFonts(lstbxFontNames, std::move(filter),
                    [this, iProc = std::move(iProc)] { FontNamesLoaded(iProc); });
}

void NameListPane::FontNamesLoaded(const std::function<void()> &iProc)
{
    // The new items come without these labels, so they are set again after each load.
    if (m_japaneseLabels) {
        for (int k = 0; k < lstbxFontNames->count(); ++k) {
            if (auto *item = Tovi::AsFontItem(lstbxFontNames->item(k))) {
                item->FontProperty()->SetJapaneseStr(kJapaneseLabel);
                item->FontProperty()->SetMonospaceStr(kMonospaceLabel);
            }
        }
    }
    rectWaiter->hideLoading();
    // replace() works in place, so it is given a copy and the format keeps its "%d" for the next
    // load. The format "Fonts (%d)" with 120 listed items gives "Fonts (120)"; fonts the filter
    // left out are not counted.
    lblFontNameTitle->setText(
        QString(FFontListTitle)
            .replace(QStringLiteral("%d"), QString::number(lstbxFontNames->count())));
    // Runs last, with the list filled and the cover gone. Calling an empty std::function would
    // throw, and callers may leave iProc out.
    if (iProc)
        iProc();
}

void NameListPane::Filter(const QString &text, bool force)
{
    // Read once here and captured by value, so the filter function does not go to the check boxes
    // for each font.
    const bool isMono = chbxFontMonoSpace->isChecked();
    const bool isJapanese = chbxFontJapanese->isChecked();
    const QString upper = Tovi::UserUpperCase(text);
    // Upper case is compared, so changing "mono" to "Mono" reloads nothing. A toggled check box
    // leaves the text as it was, which is why it has to come in with force set.
    if (upper == FOldFilterText && !force)
        return;
    // Stored before the load starts, because the filter below takes its text from this field.
    FOldFilterText = upper;
    LoadFontsToFontNames(
        [this, isMono, isJapanese](Tovi::TFontProperty *font) {
            // A font has to pass each test that is switched on. The text may stand anywhere in the
            // display name, so "go" finds "MS Gothic", and an empty text lets all names through.
            bool result = FOldFilterText.isEmpty()
                || Tovi::UserUpperCase(font->DisplayName()).contains(FOldFilterText);
            if (isMono && !font->IsMonoSpace())
                result = false;
            if (isJapanese && !font->IsJapanese())
                result = false;
            return result;
        },
        [this] { ReTickFavorites(); });
}

void NameListPane::ForceFilter() { Filter(edtFontFilter->text(), true); }

void NameListPane::FocusFontNamesByArrowKey(int key)
{
    // Other keys leave the focus alone, so Left, Right and letters go on working in the edit.
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        lstbxFontNames->setFocus(Qt::OtherFocusReason);
}

bool NameListPane::eventFilter(QObject *watched, QEvent *event)
{
    // The key itself is left to the edit.
    if (watched == edtFontFilter && event->type() == QEvent::KeyPress)
        edtFontFilterKeyDown(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

Tovi::TFontPropertyListItem *NameListPane::currentFontItem() const
{
    return Tovi::AsFontItem(lstbxFontNames->currentItem());
}

// Runs after a filter reload, when the list holds new items. Without favorites set there is
// nothing to restore.
void NameListPane::ReTickFavorites()
{
    if (!m_favorites)
        return;
    for (int k = 0; k < lstbxFontNames->count(); ++k) {
        auto *item = Tovi::AsFontItem(lstbxFontNames->item(k));
        if (!item)
            continue;
        if (TFavoriteListItem *row = m_favorites->FindFavoriteItem(item)) {
            // The row takes its property from the new item before that item is ticked. If the tick
            // is passed on to addRowFor, it finds this row and adds no second one.
            row->SetFontPropertyFromItem(item);
            item->SetIsChecked(true);
        }
    }
}

void NameListPane::untickFont(const Tovi::TFontProperty *fontProperty)
{
    for (int k = 0; k < lstbxFontNames->count(); ++k) {
        auto *item = Tovi::AsFontItem(lstbxFontNames->item(k));
        // Compares by content, so the caller may pass a property that does not come from an item
        // of this list. The first match ends the search.
        if (item && item->FontProperty()->IsEqual(fontProperty)) {
            item->SetIsChecked(false);
            return;
        }
    }
}

void NameListPane::edtFontFilterValidating(const QString &text) { Filter(text, false); }

void NameListPane::edtFontFilterKeyDown(int key) { FocusFontNamesByArrowKey(key); }

// The change goes through textChanged to Filter, which brings back the fonts the text had hidden,
// though the check boxes still apply. If the edit is already empty, QLineEdit sends no signal and
// nothing reloads.
void NameListPane::btnFontFilterClearClick() { edtFontFilter->setText(QString()); }

void NameListPane::chbxFontJapaneseChange() { ForceFilter(); }

void NameListPane::chbxFontMonoSpaceChange() { ForceFilter(); }

// With no current row, as after the list is emptied, currentFontItem gives null and no signal goes
// out, so listeners of currentFontChanged need not expect null.
void NameListPane::lstbxFontNamesChange()
{
    if (auto *item = currentFontItem())
        Q_EMIT currentFontChanged(item);
}

void NameListPane::lstbxFontNamesChangeCheck(QListWidgetItem *listItem)
{
    auto *item = Tovi::AsFontItem(listItem);
    if (!item)
        return;
    // One signal from the list is split in two by the state the item has now; items that are not
    // font items were dropped above.
    if (item->IsChecked())
        Q_EMIT fontTicked(item);
    else
        Q_EMIT fontUnticked(item);
}

} // namespace Glyphmere
