// The main window's ways into its other windows: a row's detail button and
// the Version button.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "ColorButton.h"
#include "WidgetListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Glyphmere;

using AppTest::clickPart;
using AppTest::detailWindows;

// The tests here each make their own main window, and the detail windows go when it is destroyed.
// The counts rely on that, because detailWindows() is asked for the windows of the whole process.
class TestWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailGetsSampleWithoutPadSpaces();
    void detailOfEmptyTopRow();
    void eachPressOpensAnotherWindow();
    void backgroundPickedLaterReachesOnlyNewWindows();
    void closingMainWindowClosesDetails();
    void versionButtonOpensAbout();
    void closingMainWindowEndsTheProgram();
};

void TestWindows::detailGetsSampleWithoutPadSpaces()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    AppTest::clickCheck(w, AppTest::rowOf(w, QStringLiteral("Glyphtest Sans")));
    // Item 1 is the row added by the tick above.
    auto *row = qobject_cast<TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(1));
    // A precondition: if the row had no pad spaces, finding plain "Quiz" in the detail window
    // would prove nothing.
    QVERIFY(!row->PadSpaces().isEmpty());
    QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtSample"), QStringLiteral("Quiz"));
    clickPart(row, "buttondetail");
    const auto windows = detailWindows();
    QCOMPARE(windows.size(), 1);
    TfrmDetailDialog *detail = windows.first();
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*detail, "memoDetail")->toPlainText(),
             QStringLiteral("Quiz"));
    QCOMPARE(AppTest::Part<QLabel>(*detail, "lblFontName")->text(),
             row->FontProperty()->ToString());
    QCOMPARE(detail->memoTextSettings().Family, QStringLiteral("Glyphtest Sans"));
    QCOMPARE(detail->memoTextSettings().Size, row->TextSettings().Size);
    QCOMPARE(detail->windowTitle(), QStringLiteral("Font detail"));
    detail->close();
}

void TestWindows::detailOfEmptyTopRow()
{
    TfrmMain w;
    // Holds only before the fonts are loaded, so the button is pressed right after show() without
    // waiting.
    QVERIFY(!w.Current()->FontProperty());
    w.show();
    clickPart(w.Current(), "buttondetail");
    const auto windows = detailWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(AppTest::Part<QLabel>(*windows.first(), "lblFontName")->text(), QString());
    // Nothing was typed, so the detail window falls back to the default sample.
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*windows.first(), "memoDetail")->toPlainText(),
             TfrmMain::defaultSampleText());
    windows.first()->close();
    // Lets the loading that show() started finish before the main window is destroyed.
    QVERIFY(AppTest::waitLoaded(w));
}

void TestWindows::eachPressOpensAnotherWindow()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    clickPart(w.Current(), "buttondetail");
    clickPart(w.Current(), "buttondetail");
    QCOMPARE(detailWindows().size(), 2);
    QPointer<TfrmDetailDialog> first = detailWindows().first();
    first->close();
    // The window is not deleted within close() but later, from the event loop, so the check is
    // repeated until it is gone.
    QTRY_VERIFY(!first);
    QCOMPARE(detailWindows().size(), 1);
    detailWindows().first()->close();
}

void TestWindows::backgroundPickedLaterReachesOnlyNewWindows()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    clickPart(w.Current(), "buttondetail");
    TfrmDetailDialog *before = detailWindows().first();
    QCOMPARE(before->BackColor(), 0xFFFFFFFFu);
    QTest::mouseClick(AppTest::Part<Tovi::TColorButton>(w, "btnBackColor"), Qt::LeftButton);
    // Selected so that the typed code replaces the old one instead of being added to it.
    AppTest::Part<QLineEdit>(w, "edtColorPopupCode")->selectAll();
    QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtColorPopupCode"), QStringLiteral("FF102030"));
    // The colour counts as soon as the code is complete, with no Enter and the popup still open.
    // Alpha comes first: FF, then 10, 20, 30.
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(w, "btnBackColor")->Color(), 0xFF102030u);
    QCOMPARE(before->BackColor(), 0xFFFFFFFFu);
    QTest::mouseClick(AppTest::Part<QPushButton>(w, "btnColorPupupClose"), Qt::LeftButton);
    clickPart(w.Current(), "buttondetail");
    TfrmDetailDialog *after = nullptr;
    // Takes the window that is not the earlier one, so the order of the list does not matter.
    for (TfrmDetailDialog *d : detailWindows()) {
        if (d != before)
            after = d;
    }
    QVERIFY(after);
    QCOMPARE(after->BackColor(), 0xFF102030u);
    // The viewport is grabbed, not the whole editor, which leaves the frame out of the picture.
    const QImage image =
        AppTest::Part<QPlainTextEdit>(*after, "memoDetail")->viewport()->grab().toImage();
    // A pixel near the bottom right corner, away from where the text starts; in an image 300 wide,
    // x is 297. rgb() sets alpha to full on both sides.
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3).rgb(),
             QColor(0x10, 0x20, 0x30).rgb());
}

void TestWindows::closingMainWindowClosesDetails()
{
    auto w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(AppTest::waitLoaded(*w));
    clickPart(w->Current(), "buttondetail");
    clickPart(w->Current(), "buttondetail");
    QList<QPointer<TfrmDetailDialog>> open;
    for (TfrmDetailDialog *d : detailWindows())
        open << d;
    QCOMPARE(open.size(), 2);
    // Destroys the main window instead of closing it. No event loop runs before the checks, so the
    // detail windows have to go within this call.
    w.reset();
    for (const auto &d : open)
        QVERIFY(!d);
}

void TestWindows::versionButtonOpensAbout()
{
    TfrmMain w;
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    QString title;
    const bool seen = AppTest::whileModal<TfrmVersion>(
        &w, [&] { QTest::mouseClick(AppTest::Part<QPushButton>(w, "btnVersion"), Qt::LeftButton); },
        [&](TfrmVersion *about) {
            // Copied now because the window is closed by the next line.
            title = about->windowTitle();
            about->findChild<QPushButton *>(QStringLiteral("btnVersionClose"))->click();
        });
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Version"));
    // Catches an About window that was only hidden and still hangs on the main window.
    QVERIFY(!w.findChild<TfrmVersion *>());
}

void TestWindows::closingMainWindowEndsTheProgram()
{
    // The program itself, in little: open detail windows do not keep it
    // running once the main window is closed.
    QProcess child;
    // Starts this same executable; the option sends main() into its first branch.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--close-with-details")});
    QVERIFY(child.waitForStarted());
    // A child kept alive by its detail windows fails here after 30 seconds instead of blocking the
    // run.
    QVERIFY2(child.waitForFinished(30000), "the program did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Shows that two detail windows were really open; without them a normal end would prove
    // nothing.
    QVERIFY(child.readAllStandardOutput().contains("details 2"));
}

int main(int argc, char *argv[])
{
    // Looked at before Qt Test sees the arguments, as it would reject an option it does not know.
    if (argc > 1 && qstrcmp(argv[1], "--close-with-details") == 0) {
        return AppTest::runLikeTheProgram(argc, argv, [] {
            TfrmMain w;
            w.show();
            // Fires once exec() below is running. With w as context, the call is dropped if the
            // window goes first.
            QTimer::singleShot(200, &w, [&w] {
                clickPart(w.Current(), "buttondetail");
                clickPart(w.Current(), "buttondetail");
                std::printf("details %lld\n", static_cast<long long>(detailWindows().size()));
                // Output to a pipe is buffered, so it is pushed out before the window closes.
                std::fflush(stdout);
                w.close();
            });
            // Returns only if closing w ends the event loop with both detail windows open;
            // otherwise the parent's time limit runs out.
            return QApplication::exec();
        });
    }
    return AppTest::runLikeTheProgram(argc, argv, [&] {
        // Made inside the function, when the application object that widgets need is already
        // there.
        TestWindows test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_windows.moc"
