#pragma once

#include "Tovi.FontList.Helper.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tovi {
class Announcer;
class AniIndicator;
class CircleButton;
class TRectangle;
class TText;
} // namespace Tovi

namespace Glyphmere {

class FavoritesPane;
class LanguageNames;
class LoadingOverlay;
struct MainWindowParts;

// The left half of the main window: the font name list with its title,
// Version button, filter and the Japanese and Monospace check boxes. It
// reloads the list through the background loader and tells the window
// which font is selected and which fonts are ticked.
class NameListPane : public QWidget
{
    Q_OBJECT

public:
    explicit NameListPane(QWidget *parent);
    ~NameListPane() override;

    // Reloading the name list.
    // iProc runs once the new items are in the list.
    void LoadFontsToFontNames(Tovi::TLoadFontsDetermineToAddFunc filter = {},
                              std::function<void()> iProc = {});
    void Filter(const QString &text, bool force);
    void ForceFilter();
    void FocusFontNamesByArrowKey(int key);

    // The selected family, or null.
    Tovi::TFontProperty *currentFont() const;
    // Ticks the selected family; returns it, or null when none is selected.
    Tovi::TFontProperty *tickCurrentFont();
    // The favorites whose fonts a filter reload ticks again.
    void setFavorites(const FavoritesPane *favorites) { m_favorites = favorites; }
    // Whether the fonts carry the Japanese property labels.
    void setJapaneseLabels(bool japanese);
    // The count title's format, with "%d" for the number of fonts.
    void setFontListTitle(const QString &title) { FFontListTitle = title; }
    const QString &fontListTitle() const { return FFontListTitle; }
    const QString &oldFilterText() const { return FOldFilterText; }

    // Unticks the font where it is listed; a font the filter hides is
    // left alone.
    void untickFont(const Tovi::TFontProperty *fontProperty);

    // Lists only the families that have every one of these characters,
    // with a chip that takes the condition away again; empty: all.
    void filterByCharacters(const QString &text);
    const QString &characterFilter() const { return m_hasCharacters; }
    // The sample or its style changed: a list narrowed to the fonts that
    // cover it is made again.
    void followSample();
    // The language the list is narrowed to, a fontconfig tag; empty: any.
    QByteArray languageFilter() const { return m_language; }

    // Shows the notice, or hides it for an empty text.
    void showFileNotice(const QString &text);

    // The controls whose width follows their caption's.
    QList<QWidget *> captionedControls() const;
    // Gives the name list the keyboard focus.
    void focusNameList();

Q_SIGNALS:
    // A reload begins; the status line no longer describes a listed font.
    void loadStarted();
    void currentFontChanged(Tovi::TFontProperty *fontProperty);
    void fontTicked(Tovi::TFontProperty *fontProperty);
    void fontUnticked(Tovi::TFontProperty *fontProperty);
    void versionRequested();
    void openFontsRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's access set-up names these, puts them in the window's tab
    // order and binds its keys to them; nothing else reaches them.
    friend void setUpMainWindowAccess(const MainWindowParts &parts);

    // Controls, named as in the layout (each is also its objectName).
    QWidget *layoutFontNamesTopBase = nullptr;
    QLabel *lblFontNameTitle = nullptr;
    QPushButton *btnVersion = nullptr;
    QWidget *layoutFontTopOpBase = nullptr;
    QWidget *layoutFontFilterTop = nullptr;
    QLabel *lblFontFilterTitle = nullptr;
    QCheckBox *chbxFontJapanese = nullptr;
    QCheckBox *chbxFontMonoSpace = nullptr;
    QWidget *layoutFontFilterBase = nullptr;
    QLineEdit *edtFontFilter = nullptr;
    Tovi::CircleButton *btnFontFilterClear = nullptr;
    QWidget *layoutFontCoverage = nullptr;
    QCheckBox *chbxFontCoversSample = nullptr;
    QComboBox *cmbbxFontLanguage = nullptr;
    QPushButton *btnFontHasChars = nullptr;
    Tovi::ListBox *lstbxFontNames = nullptr;
    LoadingOverlay *rectWaiter = nullptr;
    // Which opened files gave no font, and why; hidden when all did.
    QLabel *lblFileNotice = nullptr;
    QWidget *layoutFontFiles = nullptr;
    QPushButton *btnOpenFonts = nullptr;

    void buildTitle();
    void buildFilter();
    void buildCoverage();
    void fillLanguages();
    void CoverageReady();
    void PitchReady();
    void fontNamesLoaded(const std::function<void()> &iProc);
    void reTickFavorites();

    // Handlers.
    void edtFontFilterValidating(const QString &text);
    void edtFontFilterKeyDown(int key);
    void btnFontFilterClearClick();
    void chbxFontJapaneseChange();
    void chbxFontMonoSpaceChange();
    void cmbbxFontLanguageEdited(const QString &text);
    void lstbxFontNamesChange();
    void lstbxFontNamesChangeCheck(const QModelIndex &index);

    QString FOldFilterText;
    QString FFontListTitle;
    const FavoritesPane *m_favorites = nullptr;
    bool m_japaneseLabels = false;
    std::unique_ptr<LanguageNames> m_languages;
    QByteArray m_language;
    QString m_hasCharacters;
    Tovi::Announcer *m_fileAnnouncer = nullptr;
    // A coverage filter was asked for before the coverage was built.
    bool m_waitingForCoverage = false;
    // A reload is ticking again the families that have rows.
    bool m_reTicking = false;
};

} // namespace Glyphmere
