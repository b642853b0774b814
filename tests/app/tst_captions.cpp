/*
 * Opens each window of the program in the state that shows the most captions and passes it to
 * CaptionFit::Clipped, whose lines become the failure message. Clipped ignores hidden parts, so
 * every test first brings its popup, notice or dialog on screen. init leaves a loaded main window
 * with ticked fonts, and the tests count on its rows.
 */
#include "AppTest.h"
#include "CaptionFit.h"
#include "WindowParts.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "Tovi.CircleButton.h"
#include "Tovi.ColorButton.h"
#include "Tovi.WidgetListBox.h"

using namespace Glyphmere;

// Every caption of every window fits, in the language the run sets (see
// CMake: once English, once Japanese).
class TestCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void mainWindow();
    void colourPopup();
    void detailWindow();
    void aboutWindow();

private:
    // Built anew for each test, so a popup or notice left open cannot affect the next one.
    std::unique_ptr<TfrmMain> w;
};

void TestCaptions::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(w->IsJapanese(),
             qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja"));
    // Rows with both markers and the "Copied" notice on screen.
    for (const char *name : {"Glyphtest Mono", "Glyphtest Gothic", "Glyphtest Sans"})
        AppTest::ClickCheck(*w, AppTest::RowOf(*w, QString::fromLatin1(name)));
    // The row of the selected font plus the three ticked ones.
    QCOMPARE(w->lstbxFavorites->Count(), 4);
}

void TestCaptions::cleanup() { w.reset(); }

void TestCaptions::mainWindow()
{
    // Row 1 is the first ticked font; its copy button brings up the notice, whose label is then
    // measured with the rest.
    auto *row = w->lstbxFavorites->Item(1);
    auto *copy = row->findChild<Tovi::TCircleButton *>(QStringLiteral("buttoncopy"));
    QVERIFY(copy);
    QTest::mouseClick(copy, Qt::LeftButton);
    QVERIFY(w->lblCopied->isVisible());
    const QStringList clipped = CaptionFit::Clipped(w.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestCaptions::colourPopup()
{
    QTest::mouseClick(w->btnBackColor, Qt::LeftButton);
    QVERIFY(w->rectColorPopup->isVisible());
    const QStringList clipped = CaptionFit::Clipped(w.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestCaptions::detailWindow()
{
    AppTest::ClickPart(w->lstbxFavorites->Item(1), "buttondetail");
    // The last entry is taken as the window just opened.
    const auto windows = AppTest::DetailWindows();
    QVERIFY(!windows.isEmpty());
    TfrmDetailDialog *dialog = windows.last();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // At its smallest too.
    for (const QSize size : {dialog->size(), QSize(480, 240)}) {
        dialog->resize(size);
        // Lets the layout settle after the resize; otherwise the captions could be measured
        // against the old geometry.
        QCoreApplication::processEvents();
        const QStringList clipped = CaptionFit::Clipped(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
    dialog->close();
}

void TestCaptions::aboutWindow()
{
    QStringList clipped;
    // An empty list would also result if the callback never ran, so the test asks for proof that
    // it did.
    bool walked = false;
    AppTest::WhileModal<TfrmVersion>(
        w.get(), [&] { QTest::mouseClick(w->btnVersion, Qt::LeftButton); },
        [&](TfrmVersion *about) {
            if (!QTest::qWaitForWindowExposed(about))
                clipped << QStringLiteral("the About window never showed");
            clipped = CaptionFit::Clipped(about);
            walked = true;
            // Closes the modal window, so that the click that opened it can return.
            about->btnVersionClose->click();
        });
    QVERIFY(walked);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

GLYPHMERE_APP_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
