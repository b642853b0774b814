#pragma once

namespace Glyphmere {

class TfrmMain;

// Names every control of the main window for a screen reader, puts the
// controls in their tab order and binds the window's shortcut keys: Ctrl+Q
// quits, Ctrl+F goes to the filter, Ctrl+plus, Ctrl+minus and Ctrl+0 change
// the sample size. Runs before the translation table comes into force, so
// that the table translates the names and tooltips with the captions.
void SetUpMainWindowAccess(TfrmMain *window);

} // namespace Glyphmere
