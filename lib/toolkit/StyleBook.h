#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

class QStyle;
class QWidget;

namespace Tovi {

// The dark look of the program's windows. A window takes the look from its
// owner's book, so the sheet is applied per window rather than app-wide.
class TStyleBook : public QObject
{
    Q_OBJECT

public:
    explicit TStyleBook(QObject *parent = nullptr);
    ~TStyleBook() override;

    QString StyleSheet() const;

    // Gives a top-level window the dark look: the sheet, the palette and the
    // drawing style that paints what a sheet cannot (outline rings, check
    // marks, spin signs, scroll bars, fades).
    void ApplyTo(QWidget *window);

    // The palette every dark window starts from.
    static QPalette darkPalette();

    // The drawing style under the sheet; one per process, owned by the
    // application object.
    static QStyle *darkStyle();

private:
    QString m_styleSheet;
};

// Names the style a widget takes from the book, as in *[styleLookup="editstyle"],
// and re-polishes it so the sheet's rules for that name apply at once.
void setStyleLookup(QWidget *widget, const QString &name);
QString styleLookup(const QWidget *widget);

// Fills the background of a list or a multi-line edit with a colour chosen at
// run time (the favorites list, the detail editor), over whatever the window's
// sheet gives that kind of widget. For a scroll area this takes the place of
// the widget's own style sheet.
void SetBackColor(QWidget *widget, QRgb color);

} // namespace Tovi
