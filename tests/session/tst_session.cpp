// A user's first minute with the program, on whichever platform the run
// gives it (offscreen, X11 or a Wayland compositor): start, see the fixture
// fonts, tick one, copy its name, open and close the About and detail windows.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "WidgetListBox.h"

#include <QClipboard>
#include <QPushButton>
#include <QRegularExpression>

using namespace Glyphmere;

using AppTest::clickPart;
using AppTest::detailWindows;

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstMinute();
};

void TestSession::init()
{
    // Where the run asks for it, any warning of the toolkit is a fault.
    if (qEnvironmentVariableIsSet("GLYPHMERE_NO_WARNINGS"))
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestSession::firstMinute()
{
    const QByteArray platform = qgetenv("GLYPHMERE_EXPECT_PLATFORM");
    if (!platform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), QString::fromLatin1(platform));

    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Glyphmere"));

    // The fixture fonts, all of them, and only those.
    QVERIFY(AppTest::waitLoaded(w));
    const QStringList listed = AppTest::Listed(w);
    QCOMPARE(listed.size(), Tovi::FontList->Count());
    for (const char *family : {"Glyphtest Sans", "Glyphtest Mono", "Glyphtest Gothic"})
        QVERIFY2(listed.contains(QString::fromLatin1(family)), family);
    QVERIFY(!listed.contains(QStringLiteral("DejaVu Sans")));

    // Tick one: it gets a row.
    const int sans = AppTest::rowOf(w, QStringLiteral("Glyphtest Sans"));
    AppTest::clickCheck(w, sans);
    QCOMPARE(AppTest::isTicked(w, sans), true);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(), 2);
    auto *row = qobject_cast<TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(1));
    QVERIFY(row);
    QCOMPARE(row->FontProperty()->RealName(), QStringLiteral("Glyphtest Sans"));

    // Copy its name, and read it back from the system's clipboard.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    clickPart(row, "buttoncopy");
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("Glyphtest Sans"));

    // The About window, opened and closed.
    bool exposed = false;
    const bool seen = AppTest::whileModal<TfrmVersion>(
        &w, [&] { QTest::mouseClick(AppTest::Part<QPushButton>(w, "btnVersion"), Qt::LeftButton); },
        [&](TfrmVersion *about) {
            exposed = QTest::qWaitForWindowExposed(about);
            about->findChild<QPushButton *>(QStringLiteral("btnVersionClose"))->click();
        });
    QVERIFY(seen);
    QVERIFY(exposed);
    QTRY_VERIFY(!w.findChild<TfrmVersion *>());

    // The detail window of the ticked font, opened and closed.
    clickPart(row, "buttondetail");
    QCOMPARE(detailWindows().size(), 1);
    QPointer<TfrmDetailDialog> detail = detailWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QCOMPARE(detail->memoTextSettings().Family, QStringLiteral("Glyphtest Sans"));
    QTest::mouseClick(AppTest::Part<QPushButton>(*detail, "btnDetailClose"), Qt::LeftButton);
    QTRY_VERIFY(!detail);
    QVERIFY(w.isVisible());
}

GLYPHMERE_APP_TEST_MAIN(TestSession)
#include "tst_session.moc"
