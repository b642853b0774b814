#include "StyleBook.h"

#include "DarkPalette.h"
#include "DarkStyle.h"

#include <QtTest>
#include <QtWidgets>

using namespace Tovi;

// Lets the enum travel as a column of test data; the macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(QStyleOptionViewItem::Position)

namespace {

QImage Grab(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool isGrey(QRgb pixel, int from, int to)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= from
        && qRed(pixel) <= to;
}

// White pixels in a rectangle of an image.
int whitePixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += isGrey(image.pixel(x, y), 0xF0, 0xFF) ? 1 : 0;
    return count;
}

} // namespace

class TestStyleBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetLoadsWithNamedStyles();
    void sheetNamesOnlyKnownColours();
    void fillSheetReplacesNames_data();
    void fillSheetReplacesNames();
    void windowGetsBackground();
    void buttonShowsFace();
    void labelAndEditColours();
    void listShowsPanelWithOutlines();
    void spinBoxHasMinusLeftPlusRight();
    void checkBoxShowsMarkWhenTicked();
    void styleLookupSelectsNamedStyle();
    void backColorOverridesSheet();
    void listItemRectsAsFusionPlacesThem_data();
    void listItemRectsAsFusionPlacesThem();
};

void TestStyleBook::sheetLoadsWithNamedStyles()
{
    TStyleBook book;
    const QString sheet = book.StyleSheet();
    QVERIFY(!sheet.isEmpty());
    for (const char *name : {"editstyle", "transparentcirclebuttonstyle", "favoritesstyle"})
        QVERIFY2(sheet.contains(QStringLiteral("[styleLookup=\"%1\"]").arg(QLatin1String(name))),
                 name);
}

void TestStyleBook::sheetNamesOnlyKnownColours()
{
    TStyleBook book;
    QString sheet = book.StyleSheet();
    // Comments may contain an @ of their own, so they go first. The shortest match keeps the rules
    // between two comments, and the option lets a comment span lines.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                    QRegularExpression::DotMatchesEverythingOption));
    // fillSheet leaves an unknown name as it stands, so an @ still present here marks a name
    // without a colour. The message shows 40 characters from there.
    QVERIFY2(!sheet.contains(u'@'), qPrintable(sheet.mid(sheet.indexOf(u'@'), 40)));
    QVERIFY(sheet.contains(QStringLiteral("background-color: #FF191919;")));
}

void TestStyleBook::fillSheetReplacesNames_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("filled");
    // Colours are written as #AARRGGBB, with alpha first; the 80 in the next row is about half
    // opaque.
    QTest::newRow("one") << "QLabel { color: @labelText; }"
                         << "QLabel { color: #FFFDFDFD; }";
    QTest::newRow("translucent") << "a: @selection,"
                                 << "a: #802B6E7F,";
    // @selection is also the start of @selectionTop. Replacing the short name first would turn the
    // long one into #802B6E7FTop.
    QTest::newRow("longer name wins") << "@selectionTop @selection"
                                      << "#802B798C #802B6E7F";
    QTest::newRow("unknown kept") << "color: @noSuchColour;"
                                  << "color: @noSuchColour;";
    QTest::newRow("none") << "QSizeGrip { width: 20px; }"
                          << "QSizeGrip { width: 20px; }";
}

void TestStyleBook::fillSheetReplacesNames()
{
    QFETCH(QString, sheet);
    QFETCH(QString, filled);
    QCOMPARE(DarkPalette::fillSheet(sheet), filled);
}

void TestStyleBook::windowGetsBackground()
{
    TStyleBook book;
    QWidget window;
    window.resize(120, 80);
    book.ApplyTo(&window);
    // The sheet is set on the window itself, and its child widgets inherit it from there.
    QCOMPARE(window.styleSheet(), book.StyleSheet());
    QCOMPARE(Grab(&window).pixel(60, 40), QRgb(0xFF343434));
}

void TestStyleBook::buttonShowsFace()
{
    TStyleBook book;
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Version"), &window);
    button->setGeometry(10, 10, 76, 23);
    book.ApplyTo(&window);
    const QImage image = Grab(button);

    // Down the left edge of the face, clear of the caption: rings, then the
    // gradient from #585858 to #494949.
    const int x = 4;
    QCOMPARE(image.pixel(x, 1), QRgb(0xFF6A6A6A));
    QCOMPARE(image.pixel(x, 2), QRgb(0xFF1C1C1C));
    for (int y = 3; y <= 19; ++y)
        QVERIFY2(isGrey(image.pixel(x, y), 0x49, 0x58), qPrintable(QString::number(y)));
    QVERIFY(qRed(image.pixel(x, 3)) > qRed(image.pixel(x, 19)));
    // White caption.
    QVERIFY(whitePixels(image, QRect(15, 5, 46, 13)) > 10);
}

void TestStyleBook::labelAndEditColours()
{
    TStyleBook book;
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Filter"), &window);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(10, 30, 100, 25);
    book.ApplyTo(&window);
    // The window is never shown, so the widgets are polished by hand; until then their palettes
    // need not carry the sheet's colours.
    label->ensurePolished();
    edit->ensurePolished();

    QCOMPARE(label->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFFDFDFD));
    QCOMPARE(edit->palette().color(QPalette::Text), QColor::fromRgba(0xFFEAEAEA));
    const QImage image = Grab(edit);
    QCOMPARE(image.pixel(0, 0), QRgb(0xFF393939));
    // The middle of the 100 x 25 edit, which is empty, so no text covers the background.
    QCOMPARE(image.pixel(50, 12), QRgb(0xFF191919));
}

void TestStyleBook::listShowsPanelWithOutlines()
{
    TStyleBook book;
    QWidget window;
    auto *list = new QListWidget(&window);
    list->setGeometry(0, 0, 150, 100);
    for (int i = 0; i < 2; ++i) {
        auto *item = new QListWidgetItem(QStringLiteral("Font %1").arg(i), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    book.ApplyTo(&window);
    const QImage image = Grab(list);
    QCOMPARE(image.pixel(0, 50), QRgb(0xFF1C1C1C));
    QCOMPARE(image.pixel(1, 50), QRgb(0xFF595959));
    // Two rows of 24 end near y 50, so y 90 shows the bare panel below the items.
    QCOMPARE(image.pixel(100, 90), QRgb(0xFF484848));
    // Items are 24 high.
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 24);
}

void TestStyleBook::spinBoxHasMinusLeftPlusRight()
{
    TStyleBook book;
    QWidget window;
    auto *spin = new QSpinBox(&window);
    spin->setGeometry(0, 0, 84, 25);
    spin->setRange(1, 128);
    spin->setValue(20);
    book.ApplyTo(&window);
    const QImage image = Grab(spin);

    const QRect minus(1, 1, 20, 23);
    const QRect plus(63, 1, 20, 23);
    QVERIFY(whitePixels(image, minus) > 6);
    QVERIFY(whitePixels(image, plus) > whitePixels(image, minus));
    // Only the plus has an upright stroke.
    QCOMPARE(whitePixels(image, QRect(minus.center().x() - 1, 3, 3, 7)), 0);
    QVERIFY(whitePixels(image, QRect(plus.center().x() - 1, 3, 3, 7)) > 0);
}

void TestStyleBook::checkBoxShowsMarkWhenTicked()
{
    TStyleBook book;
    QWidget window;
    window.resize(80, 60);
    auto *ticked = new QCheckBox(QStringLiteral("A"), &window);
    ticked->setChecked(true);
    ticked->setGeometry(0, 0, 60, 20);
    auto *clear = new QCheckBox(QStringLiteral("B"), &window);
    clear->setGeometry(0, 30, 60, 20);
    book.ApplyTo(&window);
    const QImage image = Grab(&window);

    // A 13 x 13 box at the left of the row.
    QStyleOptionButton option;
    option.initFrom(clear);
    const QRect indicator = clear->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                           clear);
    QCOMPARE(indicator.size(), QSize(13, 13));
    QCOMPARE(indicator.left(), 0);
    const QRect off = indicator.translated(clear->pos());
    const QRect on = indicator.translated(ticked->pos());
    QCOMPARE(image.pixel(off.topLeft()), QRgb(0xFF1C1C1C));
    QCOMPARE(image.pixel(off.topLeft() + QPoint(1, 1)), QRgb(0xFF595959));
    QCOMPARE(image.pixel(off.center()), QRgb(0xFF585858));
    QCOMPARE(whitePixels(image, off), 0);
    QVERIFY(whitePixels(image, on) > 5);
}

void TestStyleBook::styleLookupSelectsNamedStyle()
{
    TStyleBook book;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    book.ApplyTo(&window);
    edit->ensurePolished();
    QVERIFY(edit->font().pixelSize() != 16 || edit->palette().color(QPalette::Text) != Qt::white);

    setStyleLookup(edit, QStringLiteral("editstyle"));
    QCOMPARE(edit->property("styleLookup").toString(), QStringLiteral("editstyle"));
    QCOMPARE(styleLookup(edit), QStringLiteral("editstyle"));
    QCOMPARE(edit->font().pixelSize(), 16);
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::white));
}

void TestStyleBook::backColorOverridesSheet()
{
    TStyleBook book;
    QWidget window;
    auto *memo = new QPlainTextEdit(&window);
    memo->setGeometry(0, 0, 120, 80);
    auto *list = new QListWidget(&window);
    list->setGeometry(0, 100, 120, 80);
    setStyleLookup(list, QStringLiteral("favoritesstyle"));
    book.ApplyTo(&window);
    QCOMPARE(Grab(memo).pixel(60, 40), QRgb(0xFF191919));

    SetBackColor(memo, 0xFF204060);
    SetBackColor(list, 0xFFFFFFFF);
    QCOMPARE(Grab(memo).pixel(60, 40), QRgb(0xFF204060));
    QCOMPARE(Grab(list).pixel(60, 40), QRgb(0xFFFFFFFF));
    // The list keeps its outlines.
    QCOMPARE(Grab(list).pixel(0, 40), QRgb(0xFF1C1C1C));
}

void TestStyleBook::listItemRectsAsFusionPlacesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QStyleOptionViewItem::Position>("position");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const auto left = QStyleOptionViewItem::Left;
    QTest::newRow("name, check") << QStringLiteral("Glyphtest Sans") << true << false << left
                                 << Qt::LeftToRight;
    // 300 letters cannot fit the 180 pixel row, so the text has to give way to the check mark.
    QTest::newRow("wider than the row, check")
        << QString(300, QLatin1Char('W')) << true << false << left << Qt::LeftToRight;
    QTest::newRow("Japanese, check, right to left")
        << QStringLiteral(u"游ゴシック 体") << true << false << left << Qt::RightToLeft;
    QTest::newRow("two lines, check")
        << QStringLiteral("first\nsecond") << true << false << left << Qt::LeftToRight;
    QTest::newRow("name, icon left")
        << QStringLiteral("Glyphtest Serif") << false << true << left << Qt::LeftToRight;
    QTest::newRow("name, check and icon on top")
        << QStringLiteral("Glyphtest Serif") << true << true << QStyleOptionViewItem::Top
        << Qt::LeftToRight;
    // The position and the direction are both turned round here, so the two have to be combined
    // correctly.
    QTest::newRow("name, check and icon right") << QStringLiteral("Glyphtest Mono") << true << true
                                                << QStyleOptionViewItem::Right << Qt::RightToLeft;
    // The test still sets HasDisplay for this row, so the item counts as having a text, of no
    // length.
    QTest::newRow("empty, check") << QString() << true << false << left << Qt::LeftToRight;
}

// The check mark and icon go where Fusion under the dark style puts them
// for the item with its text.
void TestStyleBook::listItemRectsAsFusionPlacesThem()
{
    QFETCH(QString, text);
    QFETCH(bool, checkable);
    QFETCH(bool, icon);
    QFETCH(QStyleOptionViewItem::Position, position);
    QFETCH(Qt::LayoutDirection, direction);

    DarkStyle style;
    QListWidget list;
    list.setStyle(&style);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.direction = direction;
    option.rect = QRect(4, 30, 180, 24);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.decorationPosition = position;
    option.decorationAlignment = Qt::AlignCenter;
    if (checkable) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.checkState = Qt::Checked;
    }
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = QIcon(pixmap);
        option.decorationSize = QSize(16, 16);
    }

    for (const bool decorationSelected : {true, false}) {
        option.showDecorationSelected = decorationSelected;
        for (const QStyle::SubElement element :
             {QStyle::SE_ItemViewItemCheckIndicator, QStyle::SE_ItemViewItemDecoration,
              QStyle::SE_ItemViewItemText, QStyle::SE_ItemViewItemFocusRect}) {
            const QRect fusion = style.QProxyStyle::subElementRect(element, &option, &list);
            QCOMPARE(style.subElementRect(element, &option, &list), fusion);
        }
    }
    list.setStyle(nullptr);
}

QTEST_MAIN(TestStyleBook)
#include "tst_stylebook.moc"
