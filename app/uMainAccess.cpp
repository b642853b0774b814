/*
 * Gives the main window's controls their accessible names, tooltips, focus policies, tab order and
 * shortcut keys in one pass. SetUpMainWindowAccess works on controls that already exist, using
 * Describe for the texts and Bind for the keys. Popup lists that Qt has not built yet are left to
 * a TPopupListNamer on each combo box, which waits for the list to appear. A few connections stay
 * live after the pass: keys pressed on a favorites row, the shortcuts, and the font size's value
 * reports.
 */
#include "uMainAccess.h"

#include "uFaceChoice.h"
#include "uFavoriteListItem.h"
#include "uFavoriteListItemAccessible.h"
#include "uMain.h"

#include "Tovi.Accessible.h"
#include "Tovi.CircleButton.h"
#include "Tovi.ColorButton.h"
#include "Tovi.ColorPanel.h"
#include "Tovi.Lang.h"
#include "Tovi.ListBox.h"
#include "Tovi.Shapes.h"
#include "Tovi.WidgetListBox.h"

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

// The value Ctrl+0 puts back into the font size box.
constexpr int kDefaultSize = 20;

// Sets only the texts that are given: a null pointer leaves the widget's own value as it was. The
// strings are read as Latin-1, so other characters cannot be written here.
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
class TPopupListNamer : public QObject
{
public:
    // The combo box is the parent, so a namer whose popup is never opened goes with its box. The
    // name is kept as a bare pointer and read much later: pass a string literal, not a temporary.
    TPopupListNamer(QComboBox *combo, const char *name)
        : QObject(combo)
        , FCombo(combo)
        , FName(name)
    {
        // First stage: the combo box is watched for its popup's frame. The frame is then watched
        // for the list.
        combo->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The same filter serves both stages, told apart by the watched object. Any widget child
        // of the combo box gets the filter, the frame among them; only a child that is an item
        // view, added to one of those, ends the wait.
        if (watched == FCombo) {
            // Still being built, so only its QObject part is looked at.
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (auto *list = qobject_cast<QAbstractItemView *>(child)) {
            // The work is done once, so both filters come off before the list is named. A filter
            // left on another child of the combo box ends when this object is destroyed.
            watched->removeEventFilter(this);
            FCombo->removeEventFilter(this);
            Describe(list, FName);
            // In the user's language at once, not only once polished.
            if (const Tovi::TLang *lang = Tovi::TLang::Of(FCombo))
                lang->TranslateWidget(list);
            // Deferred, because this object is still running its own event filter.
            deleteLater();
        }
        // The event is only observed: returning false lets it go on to its receiver.
        return false;
    }

private:
    QComboBox *FCombo;
    const char *FName;
};

// One shortcut for all the keys of an action: two shortcuts on one key
// would be ambiguous, and neither would fire.
void Bind(TfrmMain *window, const QList<QKeySequence> &keys, Qt::ShortcutContext context,
          const std::function<void()> &action)
{
    // The platform's key bindings may already hold the key the caller adds. If Find gives Ctrl+F
    // and the caller appends Ctrl+F, the second is dropped here; empty sequences go too, and the
    // order stays.
    QList<QKeySequence> distinct;
    for (const QKeySequence &key : keys) {
        if (!key.isEmpty() && !distinct.contains(key))
            distinct << key;
    }
    // Owned by the window, which is also the context of the connection below, so the action cannot
    // run once the window is gone.
    auto *shortcut = new QShortcut(window);
    shortcut->setKeys(distinct);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, window, action);
}

} // namespace

// Call once for each window, after its panes and popup are built: the controls are used without
// null checks, and a second call would bind each key twice, which makes the keys ambiguous.
void SetUpMainWindowAccess(TfrmMain *w)
{
    Tovi::InstallAccessibility();
    InstallFavoriteListItemAccessibility();

    // Windows and panels report what they are.
    Tovi::SetAccessibleRole(w, QAccessible::Window);
    Tovi::SetAccessibleRole(w->rectColorPopup, QAccessible::Dialog);

    // Names and descriptions, in English here; the table translates them.
    Describe(w->btnVersion, nullptr, "About Glyphmere", "About Glyphmere");
    Describe(w->btnOpenFonts, "Open font files",
             "Font files and folders to compare beside the installed fonts; they are read, never "
             "installed",
             "Open font files (Ctrl+O)");
    // No name is passed, because Qt takes a check box's caption as its accessible name.
    Describe(w->chbxFontMonoSpace, nullptr, "Lists only monospace fonts");
    Describe(w->chbxFontJapanese, nullptr, "Lists only fonts with Japanese");
    Describe(w->edtFontFilter, "Filter", "Lists only the fonts whose names contain this text",
             "Lists only the fonts whose names contain this text");
    Describe(w->btnFontFilterClear, "Clear the filter", nullptr, "Clear the filter");
    NameListPane *names = w->nameList();
    Describe(names->chbxFontCoversSample, nullptr,
             "Lists only fonts that have every character of the sample");
    Describe(names->cmbbxFontLanguage, "Language",
             "Lists only fonts that support this language: type its name or code");
    // The line edit is a widget of its own to a screen reader, so it carries the same texts as its
    // box. The box must be editable, or lineEdit() is null.
    Describe(names->cmbbxFontLanguage->lineEdit(), "Language",
             "Lists only fonts that support this language: type its name or code");
    // An editable box has built its list already.
    if (auto *list = names->cmbbxFontLanguage->findChild<QAbstractItemView *>())
        Describe(list, "Languages");
    else
        new TPopupListNamer(names->cmbbxFontLanguage, "Languages");
    Describe(w->lstbxFontNames, "Font list", "Tick a font to add it to the favorites");
    Describe(w->edtSample, "Sample text",
             "The text every row shows; when empty, the default sample",
             "The text every row shows; when empty, the default sample");
    Describe(w->btnFontColor, "Text colour", nullptr, "Text colour");
    Describe(w->btnBackColor, "Background colour", nullptr, "Background colour");
    Describe(w->cmbbxFontStyle, "Font style", nullptr, "Font style");
    new TPopupListNamer(w->cmbbxFontStyle, "Font style");
    TFaceChoiceControls *face = w->favorites()->faceChoice();
    Describe(face->cmbbxFontWeight, "Font weight",
             "The weight every row is drawn at; each row draws its family's nearest face",
             "The weight every row is drawn at; each row draws its family's nearest face");
    new TPopupListNamer(face->cmbbxFontWeight, "Font weights");
    Describe(face->cmbbxFontWidth, "Font width",
             "The width every row is drawn at; each row draws its family's nearest face",
             "The width every row is drawn at; each row draws its family's nearest face");
    new TPopupListNamer(face->cmbbxFontWidth, "Font widths");
    Describe(face->chbxFontItalic, nullptr, "Draws every row in its family's italic",
             "Draws every row in its family's italic");
    Describe(w->lblFavoritesTitle, "Sample text");
    Describe(w->spinFontSize, "Font size", nullptr, "Font size (Ctrl+plus, Ctrl+minus, Ctrl+0)");
    new TPopupListNamer(w->favorites()->cmbbxSizeBasis, "What the size sets");
    Describe(w->lstbxFavorites, "Favorites",
             "Up and Down move between the rows; Enter opens the detail window, Ctrl+C copies the "
             "font name, Delete removes the row, Insert or Ctrl+D adds the selected font");
    Describe(w->rectColorPopup, "Colour");
    Describe(
        w->colorColorPopup, "Colour picker",
        "Arrow keys move the picked colour, Page Up and Page Down turn the hue, Ctrl with Left "
        "or Right changes the opacity; Esc closes");
    Describe(w->edtColorPopupCode, "Colour code",
             "Eight hexadecimal digits: alpha, red, green, blue");
    Describe(w->rectCopied, "Copied");

    // Every control takes the focus, in the order it is seen: the name list
    // side, the sample bar, then the favorites.
    for (QWidget *control :
         {static_cast<QWidget *>(w->btnOpenFonts), static_cast<QWidget *>(w->btnVersion),
          static_cast<QWidget *>(w->chbxFontMonoSpace),
          static_cast<QWidget *>(w->chbxFontJapanese), static_cast<QWidget *>(w->btnFontColor),
          static_cast<QWidget *>(w->btnBackColor), static_cast<QWidget *>(w->cmbbxFontStyle),
          static_cast<QWidget *>(w->spinFontSize), static_cast<QWidget *>(w->lstbxFavorites)})
        control->setFocusPolicy(Qt::StrongFocus);
    // Tab reaches this button, but a click on it does not take the focus from where it was.
    w->btnFontFilterClear->setFocusPolicy(Qt::TabFocus);
    // With auto-default on, Enter presses the button while it has the focus, as Space does.
    w->btnColorPupupClose->setAutoDefault(true);
    // This list is the tab order, so a new control goes in at the place where it is seen.
    const QList<QWidget *> order {w->btnVersion,
                                  w->chbxFontMonoSpace,
                                  w->chbxFontJapanese,
                                  w->edtFontFilter,
                                  w->btnFontFilterClear,
                                  names->chbxFontCoversSample,
                                  names->cmbbxFontLanguage,
                                  names->btnFontHasChars,
                                  w->lstbxFontNames,
                                  w->btnOpenFonts,
                                  w->edtSample,
                                  w->btnFontColor,
                                  w->btnBackColor,
                                  w->cmbbxFontStyle,
                                  face->cmbbxFontWeight,
                                  face->cmbbxFontWidth,
                                  face->chbxFontItalic,
                                  w->spinFontSize,
                                  w->favorites()->btnFeatures,
                                  w->favorites()->cmbbxSizeBasis,
                                  w->favorites()->chbxMetricLines,
                                  w->lstbxFavorites,
                                  w->colorColorPopup,
                                  w->edtColorPopupCode,
                                  w->btnColorPupupClose};
    // Each call puts the second widget right after the first, so the pairs must run from front to
    // back: btnVersion to chbxFontMonoSpace, then chbxFontMonoSpace to chbxFontJapanese, and so
    // on.
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order.at(k - 1), order.at(k));

    // The rows' own keys, for the row the keyboard is on.
    QObject::connect(w->lstbxFavorites, &Tovi::TWidgetListBox::ItemKeyPressed, w,
                     [](QWidget *item, QKeyEvent *event) {
                         // The list reports its items as plain widgets; one that is not a
                         // favorites row is passed over.
                         if (auto *row = qobject_cast<TFavoriteListItem *>(item))
                             row->KeyDown(event);
                     });

    // Shortcuts a desktop user expects.
    Bind(w, QKeySequence::keyBindings(QKeySequence::Quit) << QKeySequence(Qt::CTRL | Qt::Key_Q),
         Qt::ApplicationShortcut, [] { QApplication::quit(); });
    // Window scope, unlike quitting above: the key acts only while this window is the active one.
    Bind(w, QKeySequence::keyBindings(QKeySequence::Find) << QKeySequence(Qt::CTRL | Qt::Key_F),
         Qt::WindowShortcut, [w] {
             w->edtFontFilter->setFocus(Qt::ShortcutFocusReason);
             // With the old text selected, typing replaces the filter at once.
             w->edtFontFilter->selectAll();
         });
    // Ctrl with the equals key is bound too, since on many keyboards plus is Shift with that key.
    // Stepping through the spin box keeps the size inside its range.
    Bind(w,
         QKeySequence::keyBindings(QKeySequence::ZoomIn)
             << QKeySequence(Qt::CTRL | Qt::Key_Plus) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
         Qt::WindowShortcut, [w] { w->spinFontSize->stepUp(); });
    Bind(w,
         QKeySequence::keyBindings(QKeySequence::ZoomOut) << QKeySequence(Qt::CTRL | Qt::Key_Minus),
         Qt::WindowShortcut, [w] { w->spinFontSize->stepDown(); });
    Bind(w, {QKeySequence(Qt::CTRL | Qt::Key_0)}, Qt::WindowShortcut,
         [w] { w->spinFontSize->setValue(kDefaultSize); });
    // Qt's spin box tells a screen reader nothing of a new value.
    QObject::connect(w->spinFontSize, &QSpinBox::valueChanged, w->spinFontSize,
                     [spin = w->spinFontSize](int value) {
                         // Runs for every change of value, whether typed, stepped or set by a
                         // shortcut. The event can live on the stack, as it is used only during
                         // the call.
                         QAccessibleValueChangeEvent event(spin, value);
                         QAccessible::updateAccessibility(&event);
                     });
}

} // namespace Glyphmere
