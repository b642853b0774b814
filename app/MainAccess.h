#pragma once

class QWidget;

namespace Glyphmere {

class ColorPopup;
class CopiedNotice;
class FavoritesPane;
class NameListPane;

// The main window's panes and floating parts, as the access set-up needs them.
struct MainWindowParts
{
    QWidget *window = nullptr;
    NameListPane *names = nullptr;
    FavoritesPane *favorites = nullptr;
    ColorPopup *colorPopup = nullptr;
    CopiedNotice *copied = nullptr;
};

// Names every control of the main window for a screen reader, puts the
// controls in their tab order and binds the window's shortcut keys: Ctrl+Q
// quits, Ctrl+F goes to the filter, Ctrl+plus, Ctrl+minus and Ctrl+0 change
// the sample size. Runs before the translation table comes into force, so
// that the table translates the names and tooltips with the captions.
void setUpMainWindowAccess(const MainWindowParts &parts);

} // namespace Glyphmere
