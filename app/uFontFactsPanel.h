#pragma once

#include "Tovi.TextSettings.h"

#include <QLocale>
#include <QWidget>

#include <optional>

class QFormLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace Tovi {
class TFontProperty;
class TLang;
struct TFontFacts;
} // namespace Tovi

namespace Glyphmere {

// A section that opens under the detail window's title: the file, format,
// styles, characters, glyphs and languages of the face the window draws, as
// the platform's font cache (the glyph count: the file) knows them. Closed at first; once opened or
// closed it stays so for the windows opened after, until the program ends.
class TFontFactsPanel : public QWidget
{
    Q_OBJECT

public:
    // lang translates the captions; may be null.
    TFontFactsPanel(const Tovi::TLang *lang, QWidget *parent);

    // The face of this family that the settings' bold and italic draw;
    // null: nothing to show. Read when the section is open.
    void SetFont(const Tovi::TFontProperty *fontProperty, const Tovi::TTextSettings &textSettings);

    bool IsOpen() const;
    void SetOpen(bool open);

    // A language code as a name in the interface language, where one is
    // known, else the code itself.
    static QString LanguageName(const QString &code, const Tovi::TLang *lang);

    QToolButton *btnFontFacts = nullptr;
    QScrollArea *layoutFontFactsBody = nullptr;
    QLabel *lblFactFile = nullptr;
    QLabel *lblFactFormat = nullptr;
    QLabel *lblFactStyles = nullptr;
    QLabel *lblFactCharacters = nullptr;
    QLabel *lblFactGlyphs = nullptr;
    QLabel *lblFactLanguages = nullptr;
    QLabel *lblFactNone = nullptr;

private:
    QString Tr(const char *caption) const;
    QLabel *AddRow(QFormLayout *form, const char *caption, const char *name);
    void Refresh();
    void ShowFacts(const Tovi::TFontFacts &facts);
    void StartGlyphCount(const QString &path, int faceIndex);
    void ShowGlyphCount(int generation, std::optional<int> count);
    QLocale Locale() const;

    const Tovi::TLang *FLang;
    QString FFamily;
    bool FBold = false;
    bool FItalic = false;
    bool FRead = false;
    // Bumped on every new font, so a late count for an earlier one is dropped.
    int FGeneration = 0;
};

} // namespace Glyphmere
