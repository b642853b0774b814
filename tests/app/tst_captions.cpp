/*
 * Opens the program's windows and asks CaptionFit::Clipped which captions do not fit; an empty
 * list passes. initTestCase settles the font once, then init builds a fresh main window before
 * each test and cleanup destroys it. The tests count on the favourites list that init leaves
 * behind. The main and detail windows are measured at their opening size and again at their
 * smallest, where room is shortest.
 */
#include "AppTest.h"
#include "CaptionFit.h"
#include "Part.h"
#include "WindowParts.h"

#include "GlyphPanel.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "ColorButton.h"
#include "TextScale.h"
#include "WidgetListBox.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace Glyphmere;

// Every caption of every window fits, in the language, desktop font and
// scale the run sets (see CMake: English and Japanese, each at the design's
// font, a 20 pt desktop font and twice the scale).
class TestCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindow();
    void longNameAtTheLeastSize();
    void colourPopup();
    void detailWindow();
    void aboutWindow();

private:
    std::unique_ptr<TfrmMain> w;
};

// Qt runs this once, before init makes the first window, so the windows are built with the font
// already in place.
void TestCaptions::initTestCase()
{
    // What a desktop's settings hand Qt through its platform theme; a run
    // under the real theme sets it there instead.
    if (const int points = qEnvironmentVariableIntValue("GLYPHMERE_TEST_DESKTOP_FONT_PT")) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    if (const int points = qEnvironmentVariableIntValue("GLYPHMERE_EXPECT_DESKTOP_FONT_PT")) {
        // With 20 pt the second comparison works out as 20 * 96 / 72 / 12 = 2.222, so both sides
        // must round to 222. Comparing in hundredths keeps floating-point noise out.
        QCOMPARE(QApplication::font().pointSize(), points);
        // The texts grow with it: 20 pt at 96 dpi is 26.7 px, against 12.
        QCOMPARE(qRound(Tovi::TextScale() * 100), qRound(points * 96 / 72.0 / 12 * 100));
    } else {
        QCOMPARE(Tovi::TextScale(), 1.0);
    }
}

// A failure in here makes Qt skip the test function, so the tests may use w without checking it
// again.
void TestCaptions::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
    // An unset variable reads as an empty string, so such a run expects a window that is not
    // Japanese.
    QCOMPARE(w->IsJapanese(),
             qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja"));
    // Rows with both markers and the "Copied" notice on screen.
    for (const char *name : {"Glyphtest Mono", "Glyphtest Gothic", "Glyphtest Sans"})
        AppTest::clickCheck(*w, AppTest::rowOf(*w, QString::fromLatin1(name)));
    // Later code leans on this count: Item(1) must exist, and longNameAtTheLeastSize expects five
    // after one more click.
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), 4);
}

void TestCaptions::cleanup() { w.reset(); }

void TestCaptions::mainWindow()
{
    auto *row = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Item(1);
    auto *copy = row->findChild<Tovi::CircleButton *>(QStringLiteral("buttoncopy"));
    QVERIFY(copy);
    QTest::mouseClick(copy, Qt::LeftButton);
    QVERIFY(AppTest::Part<QLabel>(*w, "lblCopied")->isVisible());
    // At its first size and at its least.
    for (const QSize size : {w->size(), w->minimumSize()}) {
        w->resize(size);
        // A resize can leave layout requests queued. They must run before Clipped looks, or it
        // could measure the old positions.
        QCoreApplication::processEvents();
        const QStringList clipped = CaptionFit::Clipped(w.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
}

void TestCaptions::longNameAtTheLeastSize()
{
    // Ten characters plus eight copies of 32 with seven spaces between them make 273, meant to be
    // far too long for a row at the minimum width.
    const QString longName = QStringLiteral("Glyphtest ")
        + QStringList(8, QStringLiteral("Extraordinarily Long Family Name")).join(QLatin1Char(' '));
    AppTest::clickCheck(*w, AppTest::rowOf(*w, longName));
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), 5);
    w->resize(w->minimumSize());
    QCoreApplication::processEvents();
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(
            AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Item(k));
        QVERIFY(row);
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(row);
        QCoreApplication::processEvents();
        auto *name = row->findChild<Tovi::TText *>(QStringLiteral("fontname"));
        QVERIFY(name && name->isVisible());
        // The name ends before the first marker or button that is shown.
        const QRect drawn(name->mapTo(row, QPoint(0, 0)), name->size());
        for (const char *part : {"textMissing", "layoutStatusBase", "layoutButtonBases"}) {
            auto *widget = row->findChild<QWidget *>(QString::fromLatin1(part));
            QVERIFY(widget);
            // A hidden part takes no room from the name, so its position does not count.
            if (!widget->isVisible())
                continue;
            const QRect at(widget->mapTo(row, QPoint(0, 0)), widget->size());
            // QRect::right() is left + width - 1, the last pixel inside. A name at x 10 and 100
            // wide ends at 109, so a part starting at 110 passes and one at 109 fails.
            QVERIFY2(drawn.right() < at.left(),
                     qPrintable(QStringLiteral("%1 row %2: name to %3, %4 from %5")
                                    .arg(name->Text())
                                    .arg(k)
                                    .arg(drawn.right())
                                    .arg(QString::fromLatin1(part))
                                    .arg(at.left())));
        }
        const bool isLong = name->Text() == longName;
        // This works both ways: the long name has to be cut, and the four other names have to stay
        // whole even at the minimum size.
        QCOMPARE(name->isElided(), isLong);
        if (isLong) {
            // The whole name is in its tooltip.
            const QPoint at = name->rect().center();
            QHelpEvent help(QEvent::ToolTip, at, name->mapToGlobal(at));
            QCoreApplication::sendEvent(name, &help);
            QTRY_COMPARE(QToolTip::text(), longName);
            QToolTip::hideText();
        }
    }
}

void TestCaptions::colourPopup()
{
    QTest::mouseClick(AppTest::Part<Tovi::TColorButton>(*w, "btnBackColor"), Qt::LeftButton);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(*w, "rectColorPopup")->isVisible());
    const QStringList clipped = CaptionFit::Clipped(w.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestCaptions::detailWindow()
{
    AppTest::clickPart(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Item(1),
                       "buttondetail");
    const auto windows = AppTest::detailWindows();
    QVERIFY(!windows.isEmpty());
    TfrmDetailDialog *dialog = windows.last();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // At its smallest too, then with the glyph map open.
    for (const QSize size : {dialog->size(), QSize(480, 240)}) {
        dialog->resize(size);
        QCoreApplication::processEvents();
        const QStringList clipped = CaptionFit::Clipped(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
    QTest::mouseClick(AppTest::Part<QPushButton>(*dialog, "btnGlyphMap"), Qt::LeftButton);
    QVERIFY(AppTest::Part<Glyphmere::GlyphPanel>(*dialog, "pnlGlyphs")->isVisible());
    // QWidget::resize holds a request within the minimum size, so QSize(0, 0) yields the smallest
    // size the dialog allows while the map is open. The list is built after the click, so
    // dialog->size() is the size with the map showing.
    for (const QSize size : {dialog->size(), QSize(0, 0)}) {
        dialog->resize(size);
        QCoreApplication::processEvents();
        const QStringList clipped = CaptionFit::Clipped(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
    dialog->close();
}

void TestCaptions::aboutWindow()
{
    // Results are carried out of the lambda and checked at the end. A failed QVERIFY returns from
    // the function it stands in, so inside the lambda it would skip the click on btnVersionClose.
    QStringList clipped;
    // Without this flag, an About window that never opened would leave clipped empty and the test
    // would pass.
    bool walked = false;
    AppTest::whileModal<TfrmVersion>(
        w.get(),
        [&] { QTest::mouseClick(AppTest::Part<QPushButton>(*w, "btnVersion"), Qt::LeftButton); },
        [&](TfrmVersion *about) {
            if (!QTest::qWaitForWindowExposed(about))
                clipped << QStringLiteral("the About window never showed");
            clipped = CaptionFit::Clipped(about);
            walked = true;
            AppTest::Part<QPushButton>(*about, "btnVersionClose")->click();
        });
    QVERIFY(walked);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

GLYPHMERE_APP_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
