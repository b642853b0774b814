#pragma once

#include "TextSettings.h"

#include <QFont>
#include <QLocale>
#include <QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace Tovi {
class TFontProperty;
class Lang;
class TWebLabel;
struct FontFacts;
struct FaceTables;
} // namespace Tovi

namespace Glyphmere {

class BrowserNotice;

// A section that opens under the detail window's title: the file, format,
// styles, characters, glyphs and languages of the face the window draws, as
// the platform's font cache knows them, and what the file's own tables say
// (glyph count, names, licence, metrics, axes, features, colour), read off
// the window's thread. Closed at first; once opened or
// closed it stays so for the windows opened after, until the program ends.
class FontFactsPanel : public QWidget
{
    Q_OBJECT

public:
    // lang translates the captions; may be null.
    FontFactsPanel(const Tovi::Lang *lang, QWidget *parent);

    // The face of this family that the settings' bold and italic draw;
    // null: nothing to show. Read when the section is open.
    void SetFont(const Tovi::TFontProperty *fontProperty, const Tovi::TTextSettings &textSettings);

    bool IsOpen() const;
    void SetOpen(bool open);

    // A language code as a name in the interface language, where one is
    // known, else the code itself.
    static QString languageName(const QString &code, const Tovi::Lang *lang);
    // The codes as the section lists them: one name per language, sorted
    // in the interface language's order.
    static QStringList LanguageList(const QStringList &codes, const Tovi::Lang *lang);

    // Tab goes from after to the section's toggle.
    void chainTabOrder(QWidget *after);
    QWidget *lastInTabOrder() const;

    ~FontFactsPanel() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitBodyHeight();
    QString Tr(const char *caption) const;
    QLabel *AddRow(QGridLayout *form, const char *caption, const char *name);
    void Refresh();
    void showFacts(const Tovi::FontFacts &facts);
    void startFileRead(const QString &path, int faceIndex);
    void showGlyphCount(int generation, std::optional<int> count);
    void showTables(int generation, const std::optional<Tovi::FaceTables> &tables);
    void setTableValue(QLabel *value, const QString &text);
    void setRowShown(QLabel *value, bool shown);
    void setLink(QLabel *value, std::unique_ptr<Tovi::TWebLabel> &link, const QString &text);
    QList<QLabel *> tableValues() const;
    QLocale Locale() const;

    // Controls, named as in the layout (each is also its objectName).
    QToolButton *btnFontFacts = nullptr;
    QScrollArea *layoutFontFactsBody = nullptr;
    QLabel *lblFactFile = nullptr;
    QLabel *lblFactFormat = nullptr;
    QLabel *lblFactStyles = nullptr;
    QLabel *lblFactCharacters = nullptr;
    QLabel *lblFactGlyphs = nullptr;
    QLabel *lblFactLanguages = nullptr;
    // From the file's own tables; a row the face gives nothing for is hidden.
    QLabel *lblFactVersion = nullptr;
    QLabel *lblFactDesigner = nullptr;
    QLabel *lblFactManufacturer = nullptr;
    QLabel *lblFactCopyright = nullptr;
    QLabel *lblFactTrademark = nullptr;
    QLabel *lblFactLicence = nullptr;
    QLabel *lblFactLicenceUrl = nullptr;
    QLabel *lblFactVendorUrl = nullptr;
    QLabel *lblFactEmbedding = nullptr;
    QLabel *lblFactUnitsPerEm = nullptr;
    QLabel *lblFactXHeight = nullptr;
    QLabel *lblFactCapHeight = nullptr;
    QLabel *lblFactAscender = nullptr;
    QLabel *lblFactVariable = nullptr;
    QLabel *lblFactAxes = nullptr;
    QLabel *lblFactInstances = nullptr;
    QLabel *lblFactFeatures = nullptr;
    QLabel *lblFactColour = nullptr;
    QLabel *lblFactNone = nullptr;
    BrowserNotice *rectNoBrowser = nullptr;

    QGridLayout *m_form = nullptr;
    std::unique_ptr<Tovi::TWebLabel> m_licenceLink;
    std::unique_ptr<Tovi::TWebLabel> m_vendorLink;

    const Tovi::Lang *m_lang;
    QString m_family;
    // What the window draws with: the facts are of the face Qt draws it from.
    QFont m_drawnFont;
    bool m_bold = false;
    bool m_italic = false;
    bool m_read = false;
    // Bumped on every new font, so a late count for an earlier one is dropped.
    int m_generation = 0;
};

} // namespace Glyphmere
