/*
 * Gives the main window's controls their accessible names, descriptions and tooltips, sets focus
 * policies and the tab order, and binds the shortcut keys. It is one pass over controls that must
 * exist already: Describe writes to a widget at hand, while PopupListNamer waits for a combo box
 * list that is not built yet. Bind makes one shortcut out of an action's keys. The namers belong
 * to their combo boxes and the shortcuts to the window, so nothing has to be kept or freed once
 * setUpMainWindowAccess returns.
 */
#include "MainAccess.h"

#include "ColorPopup.h"
#include "CopiedNotice.h"
#include "FaceChoice.h"
#include "FavoriteListItemAccessible.h"
#include "FavoritesPane.h"
#include "NameListPane.h"
#include "uFavoriteListItem.h"

#include "Accessible.h"
#include "CircleButton.h"
#include "ColorButton.h"
#include "ColorPanel.h"
#include "Lang.h"
#include "ListBox.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace Glyphmere {

namespace {

// A null argument leaves that property as it is, so a check box given a null name is still read
// out by its own caption. The strings are taken as Latin-1: a character beyond ASCII typed here in
// a UTF-8 source would come out as two or more wrong ones.
void Describe(QWidget *widget, const char *name, const char *description = nullptr,
              const char *tip = nullptr)
{
    if (name)
        widget->setAccessibleName(QString::fromLatin1(name));
    if (description)
        widget->setAccessibleDescription(QString::fromLatin1(description));
    if (tip)
        widget->setToolTip(QString::fromLatin1(tip));
}

// Qt builds a combo box's popup list on first use (opening it, or a screen
// reader asking for it): the popup's frame is added to the combo box, then the
// list to the frame. Naming the list then keeps it and its scroll bars from
// being built, and styled, before it is ever needed.
class PopupListNamer : public QObject
{
public:
    // The combo box is the parent, so a namer whose popup is never opened is deleted with the box.
    PopupListNamer(QComboBox *combo, const char *name)
        : QObject(combo)
        , m_combo(combo)
        , m_name(name)
    {
        combo->installEventFilter(this);
    }

    // Works in two stages. A ChildAdded on the combo box puts the filter on the new child widget;
    // a ChildAdded on that child is then checked for the list view. Once the list is named, the
    // namer has done its work and deletes itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (watched == m_combo) {
            // Still being built, so only its QObject part is looked at.
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (auto *list = qobject_cast<QAbstractItemView *>(child)) {
            // The list is found, so neither its frame nor the combo box needs watching any longer.
            // Other children that were given the filter lose it when this object is deleted.
            watched->removeEventFilter(this);
            m_combo->removeEventFilter(this);
            Describe(list, m_name);
            // In the user's language at once, not only once polished.
            if (const Tovi::Lang *lang = Tovi::Lang::Of(m_combo))
                lang->translateWidget(list);
            // Not a plain delete: this object's own eventFilter is still running, and the event is
            // still being delivered.
            deleteLater();
        }
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    QComboBox *m_combo;
    // Kept as a pointer and read when the popup is built, perhaps long after the constructor has
    // returned, so it must be a string literal or live as long as the namer.
    const char *m_name;
};

// One shortcut for all the keys of an action: two shortcuts on one key
// would be ambiguous, and neither would fire.
void Bind(QWidget *window, const QList<QKeySequence> &keys, Qt::ShortcutContext context,
          const std::function<void()> &action)
{
    // The callers append their own keys to the platform's, which can repeat one or have none at
    // all. Where the platform's key for Find is Ctrl+F, the list arrives as Ctrl+F, Ctrl+F and
    // leaves as a single Ctrl+F.
    QList<QKeySequence> distinct;
    for (const QKeySequence &key : keys) {
        if (!key.isEmpty() && !distinct.contains(key))
            distinct << key;
    }
    auto *shortcut = new QShortcut(window);
    shortcut->setKeys(distinct);
    shortcut->setContext(context);
    // The window is the context of the connection as well as the shortcut's parent, so the action
    // cannot run once the window is gone. Whatever the action captures must live as long as the
    // window.
    QObject::connect(shortcut, &QShortcut::activated, window, action);
}

} // namespace

// To be called once per window: a second call would bind a second set of shortcuts to the same
// keys, and Qt fires neither of two ambiguous ones. The panes, the popup and the notice are used
// without a null check, so all of them must be set and built.
void setUpMainWindowAccess(const MainWindowParts &parts)
{
    QWidget *w = parts.window;
    NameListPane *names = parts.names;
    FavoritesPane *favorites = parts.favorites;
    Tovi::installAccessibility();
    installFavoriteListItemAccessibility();

    // Windows and panels report what they are.
    Tovi::setAccessibleRole(w, QAccessible::Window);
    Tovi::setAccessibleRole(parts.colorPopup, QAccessible::Dialog);

    // Names and descriptions, in English here; the table translates them.
    Describe(names->btnVersion, nullptr, "About Glyphmere", "About Glyphmere");
    Describe(names->btnOpenFonts, "Open font files",
             "Font files and folders to compare beside the installed fonts; they are read, never "
             "installed",
             "Open font files (Ctrl+O)");
    // A null name here keeps the check box's caption as its name, so the two cannot drift apart.
    Describe(names->chbxFontMonoSpace, nullptr, "Lists only monospace fonts");
    Describe(names->chbxFontJapanese, nullptr, "Lists only fonts with Japanese");
    Describe(names->edtFontFilter, "Filter", "Lists only the fonts whose names contain this text",
             "Lists only the fonts whose names contain this text");
    Describe(names->btnFontFilterClear, "Clear the filter", nullptr, "Clear the filter");
    Describe(names->chbxFontCoversSample, nullptr,
             "Lists only fonts that have every character of the sample");
    Describe(names->cmbbxFontLanguage, "Language",
             "Lists only fonts that support this language: type its name or code");
    // In an editable combo box the line edit is a widget of its own and holds the focus, so it
    // needs the same name and description as the box.
    Describe(names->cmbbxFontLanguage->lineEdit(), "Language",
             "Lists only fonts that support this language: type its name or code");
    // An editable box has built its list already.
    if (auto *list = names->cmbbxFontLanguage->findChild<QAbstractItemView *>())
        Describe(list, "Languages");
    else
        new PopupListNamer(names->cmbbxFontLanguage, "Languages");
    Describe(names->lstbxFontNames, "Font list", "Tick a font to add it to the favorites");
    Describe(favorites->edtSample, "Sample text",
             "The text every row shows; when empty, the default sample",
             "The text every row shows; when empty, the default sample");
    Describe(favorites->btnFontColor, "Text colour", nullptr, "Text colour");
    Describe(favorites->btnBackColor, "Background colour", nullptr, "Background colour");
    Describe(favorites->cmbbxFontStyle, "Font style", nullptr, "Font style");
    new PopupListNamer(favorites->cmbbxFontStyle, "Font style");
    FaceChoiceControls *face = favorites->faceChoice();
    Describe(face->cmbbxFontWeight, "Font weight",
             "The weight every row is drawn at; each row draws its family's nearest face",
             "The weight every row is drawn at; each row draws its family's nearest face");
    new PopupListNamer(face->cmbbxFontWeight, "Font weights");
    Describe(face->cmbbxFontWidth, "Font width",
             "The width every row is drawn at; each row draws its family's nearest face",
             "The width every row is drawn at; each row draws its family's nearest face");
    new PopupListNamer(face->cmbbxFontWidth, "Font widths");
    Describe(face->chbxFontItalic, nullptr, "Draws every row in its family's italic",
             "Draws every row in its family's italic");
    Describe(favorites->lblFavoritesTitle, "Sample text");
    Describe(favorites->spinFontSize, "Font size", nullptr,
             "Font size (Ctrl+plus, Ctrl+minus, Ctrl+0)");
    new PopupListNamer(favorites->m_metricsControls->cmbbxSizeBasis, "What the size sets");
    Describe(favorites->lstbxFavorites, "Favorites",
             "Up and Down move between the rows; Enter opens the detail window, Ctrl+C copies the "
             "font name, Delete removes the row, Insert or Ctrl+D adds the selected font");
    Describe(parts.colorPopup, "Colour");
    Describe(
        parts.colorPopup->colorColorPopup, "Colour picker",
        "Arrow keys move the picked colour, Page Up and Page Down turn the hue, Ctrl with Left "
        "or Right changes the opacity; Esc closes");
    Describe(parts.colorPopup->edtColorPopupCode, "Colour code",
             "Eight hexadecimal digits: alpha, red, green, blue");
    Describe(parts.copied, "Copied");

    // Every control takes the focus, in the order it is seen: the name list
    // side, the sample bar, then the favorites.
    for (QWidget *control :
         {static_cast<QWidget *>(names->btnOpenFonts), static_cast<QWidget *>(names->btnVersion),
          static_cast<QWidget *>(names->chbxFontMonoSpace),
          static_cast<QWidget *>(names->chbxFontJapanese),
          static_cast<QWidget *>(favorites->btnFontColor),
          static_cast<QWidget *>(favorites->btnBackColor),
          static_cast<QWidget *>(favorites->cmbbxFontStyle),
          static_cast<QWidget *>(favorites->spinFontSize),
          static_cast<QWidget *>(favorites->lstbxFavorites)})
        control->setFocusPolicy(Qt::StrongFocus);
    // Tab reaches the button but a click does not focus it, so the cursor stays in the filter edit
    // when the text is cleared with the mouse.
    names->btnFontFilterClear->setFocusPolicy(Qt::TabFocus);
    // Lets Enter press the button while it has the focus; without it a push button answers only to
    // Space.
    parts.colorPopup->btnColorPupupClose->setAutoDefault(true);
    // The tab order is the order of this list, so a new control has to be entered at its place
    // here. Controls that are hidden for now, such as btnFontHasChars, keep their place and are
    // skipped until shown.
    const QList<QWidget *> order {names->btnVersion,
                                  names->chbxFontMonoSpace,
                                  names->chbxFontJapanese,
                                  names->edtFontFilter,
                                  names->btnFontFilterClear,
                                  names->chbxFontCoversSample,
                                  names->cmbbxFontLanguage,
                                  names->btnFontHasChars,
                                  names->lstbxFontNames,
                                  names->btnOpenFonts,
                                  favorites->edtSample,
                                  favorites->btnFontColor,
                                  favorites->btnBackColor,
                                  favorites->cmbbxFontStyle,
                                  face->cmbbxFontWeight,
                                  face->cmbbxFontWidth,
                                  face->chbxFontItalic,
                                  favorites->spinFontSize,
                                  favorites->btnFeatures,
                                  favorites->m_metricsControls->cmbbxSizeBasis,
                                  favorites->m_metricsControls->chbxMetricLines,
                                  favorites->lstbxFavorites,
                                  parts.colorPopup->colorColorPopup,
                                  parts.colorPopup->edtColorPopupCode,
                                  parts.colorPopup->btnColorPupupClose};
    // Each call puts the second widget right after the first, so the pairs must run from the
    // front: with A, B, C it is A-B, then B-C. Starting at 1 gives each step a predecessor.
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order.at(k - 1), order.at(k));

    // The rows' own keys, for the row the keyboard is on.
    QObject::connect(favorites->lstbxFavorites, &Tovi::WidgetListBox::itemKeyPressed, w,
                     [](QWidget *item, QKeyEvent *event) {
                         // An item of another type gives null from the cast, and its key is left
                         // alone.
                         if (auto *row = qobject_cast<TFavoriteListItem *>(item))
                             row->KeyDown(event);
                     });

    // Shortcuts a desktop user expects.
    Bind(w, QKeySequence::keyBindings(QKeySequence::Quit) << QKeySequence(Qt::CTRL | Qt::Key_Q),
         Qt::ApplicationShortcut, [] { QApplication::quit(); });
    Bind(w, QKeySequence::keyBindings(QKeySequence::Find) << QKeySequence(Qt::CTRL | Qt::Key_F),
         Qt::WindowShortcut, [names] {
             names->edtFontFilter->setFocus(Qt::ShortcutFocusReason);
             // With the old text selected, the first character typed replaces it.
             names->edtFontFilter->selectAll();
         });
    // Ctrl+Equal is there for keyboards where plus is the shifted equals key, so that Shift is not
    // needed. If the platform's own list has Ctrl+Plus already, Bind drops the repeat.
    Bind(w,
         QKeySequence::keyBindings(QKeySequence::ZoomIn)
             << QKeySequence(Qt::CTRL | Qt::Key_Plus) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
         Qt::WindowShortcut, [favorites] { favorites->stepSize(1); });
    Bind(w,
         QKeySequence::keyBindings(QKeySequence::ZoomOut) << QKeySequence(Qt::CTRL | Qt::Key_Minus),
         Qt::WindowShortcut, [favorites] { favorites->stepSize(-1); });
    Bind(w, {QKeySequence(Qt::CTRL | Qt::Key_0)}, Qt::WindowShortcut,
         [favorites] { favorites->resetSize(); });
    // Qt's spin box tells a screen reader nothing of a new value.
    QObject::connect(favorites->spinFontSize, &QSpinBox::valueChanged, favorites->spinFontSize,
                     [spin = favorites->spinFontSize](int value) {
                         // The event can live on the stack, because updateAccessibility is done
                         // with it when it returns.
                         QAccessibleValueChangeEvent event(spin, value);
                         QAccessible::updateAccessibility(&event);
                     });
}

} // namespace Glyphmere
