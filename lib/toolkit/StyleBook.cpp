#include "StyleBook.h"

#include "DarkPalette.h"
#include "DarkStyle.h"
#include "HexDigits.h"
#include "TextScale.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace Tovi {

namespace {

QString loadSheet()
{
    QFile file(QStringLiteral(":/glyphmere/styleDark.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The sheet names its colours; the table fills them in.
    QString sheet = DarkPalette::fillSheet(QString::fromUtf8(file.readAll()));
    // Text sizes and the sizes that hold text grow with the desktop's font;
    // borders and paddings stay.
    if (TextScale() != 1.0) {
        static const QRegularExpression sized(
            QStringLiteral("\\b(font-size|min-height|height|width|spacing):\\s*(\\d+)px"));
        QString scaled;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &match : sized.globalMatch(sheet)) {
            scaled += QStringView(sheet).mid(from, match.capturedStart() - from);
            scaled += QStringLiteral("%1: %2px")
                          .arg(match.captured(1))
                          .arg(Scaled(match.captured(2).toInt()));
            from = match.capturedEnd();
        }
        scaled += QStringView(sheet).mid(from);
        sheet = scaled;
    }
    return sheet;
}

} // namespace

TStyleBook::TStyleBook(QObject *parent)
    : QObject(parent)
    , m_styleSheet(loadSheet())
{
}

TStyleBook::~TStyleBook() = default;

QString TStyleBook::StyleSheet() const { return m_styleSheet; }

void TStyleBook::ApplyTo(QWidget *window)
{
    if (!window)
        return;
    // The style must be in place before the sheet, which wraps it.
    if (window->style() != darkStyle() && window->styleSheet().isEmpty())
        window->setStyle(darkStyle());
    window->setPalette(darkPalette());
    window->setStyleSheet(m_styleSheet);
}

QPalette TStyleBook::darkPalette() { return DarkPalette::palette(); }

QStyle *TStyleBook::darkStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new DarkStyle;
        // Lives as long as the application so no window outlives it.
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void setStyleLookup(QWidget *widget, const QString &name)
{
    if (!widget)
        return;
    widget->setProperty("styleLookup", name);
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

QString styleLookup(const QWidget *widget)
{
    return widget ? widget->property("styleLookup").toString() : QString();
}

void SetBackColor(QWidget *widget, QRgb color)
{
    if (!widget)
        return;
    const QString name = colorName(color);
    if (qobject_cast<QAbstractScrollArea *>(widget)) {
        // A sheet of the widget's own outranks the window's, whatever the
        // window's says about that kind of widget; the selector keeps it off
        // the scroll bars.
        widget->setStyleSheet(
            QStringLiteral("QAbstractScrollArea { background-color: %1; }").arg(name));
    } else {
        QPalette p = widget->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(color));
        widget->setPalette(p);
        widget->setAutoFillBackground(true);
    }
}

} // namespace Tovi
