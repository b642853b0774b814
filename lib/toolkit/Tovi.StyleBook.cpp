#include "Tovi.StyleBook.h"

#include "Tovi.DarkPalette.h"
#include "Tovi.DarkStyle.h"
#include "Tovi.HexDigits.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace Tovi {

namespace {

QString LoadSheet()
{
    QFile file(QStringLiteral(":/glyphmere/styleDark.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The sheet names its colours; the table fills them in.
    return TDarkPalette::fillSheet(QString::fromUtf8(file.readAll()));
}

} // namespace

TStyleBook::TStyleBook(QObject *parent) : QObject(parent), FStyleSheet(LoadSheet()) {}

TStyleBook::~TStyleBook() = default;

QString TStyleBook::StyleSheet() const
{
    return FStyleSheet;
}

void TStyleBook::ApplyTo(QWidget *iWindow)
{
    if (!iWindow)
        return;
    // The style must be in place before the sheet, which wraps it.
    if (iWindow->style() != DarkStyle() && iWindow->styleSheet().isEmpty())
        iWindow->setStyle(DarkStyle());
    iWindow->setPalette(DarkPalette());
    iWindow->setStyleSheet(FStyleSheet);
}

QPalette TStyleBook::DarkPalette()
{
    return TDarkPalette::palette();
}

QStyle *TStyleBook::DarkStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new TDarkStyle;
        // Lives as long as the application so no window outlives it.
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void SetStyleLookup(QWidget *iWidget, const QString &iName)
{
    if (!iWidget)
        return;
    iWidget->setProperty("StyleLookup", iName);
    QStyle *style = iWidget->style();
    style->unpolish(iWidget);
    style->polish(iWidget);
    iWidget->update();
}

QString StyleLookup(const QWidget *iWidget)
{
    return iWidget ? iWidget->property("StyleLookup").toString() : QString();
}

void SetBackColor(QWidget *iWidget, QRgb iColor)
{
    if (!iWidget)
        return;
    const QString color = colorName(iColor);
    if (qobject_cast<QAbstractScrollArea *>(iWidget)) {
        // A sheet of the widget's own outranks the window's, whatever the
        // window's says about that kind of widget; the selector keeps it off
        // the scroll bars.
        iWidget->setStyleSheet(QStringLiteral("QAbstractScrollArea { background-color: %1; }").arg(color));
    } else {
        QPalette p = iWidget->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(iColor));
        iWidget->setPalette(p);
        iWidget->setAutoFillBackground(true);
    }
}

} // namespace Tovi
