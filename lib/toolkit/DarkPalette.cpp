/*
 * Hands the DarkColor constants to Qt in two forms: as a QPalette, and as colour text written into
 * a style sheet. For the sheet, fillSheet scans for @ marks and asks color about each name it
 * finds, which searches a small table built at compile time from the same constants.
 */
#include "DarkPalette.h"

#include "HexDigits.h"

#include <array>

namespace Tovi {

namespace {

struct NamedColor
{
    QLatin1StringView name;
    QRgb rgba;
};

// The names the style sheet may use; the values come from DarkColor.
#define TOVI_SHEET_COLOR(n) \
    NamedColor { QLatin1StringView(#n), DarkColor::n }
// The macro makes both the name and the value from one token, so the two cannot drift apart. A
// constant not listed here is unknown to the sheet even though it exists in DarkColor.
constexpr std::array kSheetColors {
    TOVI_SHEET_COLOR(window),       TOVI_SHEET_COLOR(panel),
    TOVI_SHEET_COLOR(alternate),    TOVI_SHEET_COLOR(darkOutline),
    TOVI_SHEET_COLOR(lightOutline), TOVI_SHEET_COLOR(edit),
    TOVI_SHEET_COLOR(editOutline),  TOVI_SHEET_COLOR(selection),
    TOVI_SHEET_COLOR(selectionTop), TOVI_SHEET_COLOR(selectionBottom),
    TOVI_SHEET_COLOR(selectedText), TOVI_SHEET_COLOR(focus),
    TOVI_SHEET_COLOR(labelText),    TOVI_SHEET_COLOR(itemText),
    TOVI_SHEET_COLOR(buttonText),   TOVI_SHEET_COLOR(checkText),
    TOVI_SHEET_COLOR(editText),     TOVI_SHEET_COLOR(sampleEditText),
    TOVI_SHEET_COLOR(comboText),    TOVI_SHEET_COLOR(disabledText),
};
#undef TOVI_SHEET_COLOR

} // namespace

QPalette DarkPalette::palette()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QRgb color) {
        p.setColor(QPalette::All, role, QColor::fromRgba(color));
    };
    set(QPalette::Window, DarkColor::window);
    set(QPalette::WindowText, DarkColor::labelText);
    set(QPalette::Base, DarkColor::panel);
    set(QPalette::AlternateBase, DarkColor::alternate);
    set(QPalette::Text, DarkColor::itemText);
    set(QPalette::PlaceholderText, DarkColor::placeholderText);
    set(QPalette::Button, DarkColor::faceMiddle);
    set(QPalette::ButtonText, DarkColor::buttonText);
    set(QPalette::BrightText, DarkColor::brightText);
    set(QPalette::Light, DarkColor::lightOutline);
    set(QPalette::Midlight, DarkColor::midlight);
    set(QPalette::Mid, DarkColor::editOutline);
    set(QPalette::Dark, DarkColor::darkOutline);
    set(QPalette::Shadow, DarkColor::shadow);
    set(QPalette::Highlight, DarkColor::selection);
    set(QPalette::HighlightedText, DarkColor::selectedText);
    set(QPalette::Link, DarkColor::link);
    set(QPalette::LinkVisited, DarkColor::linkVisited);
    set(QPalette::ToolTipBase, DarkColor::panel);
    set(QPalette::ToolTipText, DarkColor::labelText);
    // Has to follow the set calls: they write every colour group, the disabled one included, and
    // would overwrite this grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor::fromRgba(DarkColor::disabledText));
    return p;
}

std::optional<QRgb> DarkPalette::color(QStringView name)
{
    for (const NamedColor &entry : kSheetColors) {
        if (name == entry.name)
            return entry.rgba;
    }
    return std::nullopt;
}

QString DarkPalette::fillSheet(const QString &sheet)
{
    // A plain scan for "@name": a regular expression here would load and
    // compile the regex engine at every start for this one pass.
    const auto isLetter = [](QChar c) {
        // Only ASCII letters belong to a name, so a digit, hyphen or underscore ends it: "@focus2"
        // gives the colour of focus followed by a 2.
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    const QStringView all(sheet);
    QString result;
    result.reserve(sheet.size());
    // Text before from is already in result. In "color: @edit;" at is 7 and end 12, so "color: "
    // and the colour are added, from becomes 12, and the ";" follows after the loop.
    qsizetype from = 0;
    for (qsizetype at = sheet.indexOf(QLatin1Char('@')); at >= 0;
         at = sheet.indexOf(QLatin1Char('@'), at + 1)) {
        qsizetype end = at + 1;
        while (end < sheet.size() && isLetter(sheet.at(end)))
            ++end;
        // An @ with no letter after it is ordinary text; from stays put, so it is copied along
        // with the next piece.
        if (end == at + 1)
            continue;
        result += all.mid(from, at - from);
        const std::optional<QRgb> rgba = color(all.mid(at + 1, end - at - 1));
        if (rgba)
            result += colorName(*rgba);
        else
            result += all.mid(at, end - at);
        from = end;
        // The loop searches from at + 1, which is now end, so an @ right behind a name is still
        // found.
        at = end - 1;
    }
    result += all.mid(from);
    return result;
}

} // namespace Tovi
