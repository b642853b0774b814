#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "ColorButton.h"
#include "WidgetListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSpinBox>

using namespace Glyphmere;
using AppTest::clickPart;

namespace {

// Everything Qt or the program would have written on stderr.
QMutex gMutex;
QStringList gMessages;

void Collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // The offscreen test platform cannot pass size limits on to a window
    // system nor grab the pointer for a popup; a real one can, so these two
    // are the test's own.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")
        && (message == QStringLiteral("This plugin does not support propagateSizeHints()")
            || message == QStringLiteral("This plugin does not support grabbing the mouse")))
        return;
    const QMutexLocker lock(&gMutex);
    gMessages << message;
}

} // namespace

// Normal use writes nothing on stderr: run once with the fixture fonts, once
// with no fonts at all, both without a browser (see CMake).
class TestSilent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void normalUseWritesNothing();

private:
    QtMessageHandler m_testLog = nullptr;
};

void TestSilent::init()
{
    gMessages.clear();
    m_testLog = qInstallMessageHandler(Collect);
}

void TestSilent::cleanup() { qInstallMessageHandler(m_testLog); }

void TestSilent::normalUseWritesNothing()
{
    {
        TfrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(AppTest::waitLoaded(w));

        // Ticks, copies, settings.
        for (int k = 0; k < std::min(3, AppTest::RowCount(w)); ++k)
            AppTest::clickCheck(w, k);
        if (AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count() > 1)
            clickPart(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(1),
                      "buttoncopy");
        clickPart(w.Current(), "buttoncopy");
        QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtSample"),
                         QStringLiteral("Hamburgefonstiv"));
        AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(128);
        AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(1);
        AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->setCurrentIndex(3);
        QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtFontFilter"), QStringLiteral("glyph"));
        QVERIFY(AppTest::waitLoaded(w));
        AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->click();
        QVERIFY(AppTest::waitLoaded(w));
        QTest::mouseClick(AppTest::Part<Tovi::TColorButton>(w, "btnFontColor"), Qt::LeftButton);
        QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtColorPopupCode"),
                         QStringLiteral("FF336699"));
        QTest::mouseClick(AppTest::Part<QPushButton>(w, "btnColorPupupClose"), Qt::LeftButton);
        w.resize(800, 400);
        w.resize(1400, 900);

        // A detail window, with a character put in by its code.
        clickPart(w.Current(), "buttondetail");
        const auto windows = AppTest::detailWindows();
        QVERIFY(!windows.isEmpty());
        TfrmDetailDialog *detail = windows.last();
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        QTest::keyClicks(AppTest::Part<QLineEdit>(*detail, "edtInputUnicode"),
                         QStringLiteral("1F600"));
        QTest::keyClick(AppTest::Part<QLineEdit>(*detail, "edtInputUnicode"), Qt::Key_Return);
        detail->resize(480, 240);
        QTest::keyClick(detail, Qt::Key_Escape);

        // The About window, and its links with no browser to open them.
        bool clicked = false;
        AppTest::whileModal<TfrmVersion>(
            &w,
            [&] { QTest::mouseClick(AppTest::Part<QPushButton>(w, "btnVersion"), Qt::LeftButton); },
            [&](TfrmVersion *about) {
                for (QWidget *link :
                     {static_cast<QWidget *>(AppTest::Part<QLabel>(*about, "textTitle")),
                      AppTest::Part<QWidget>(*about, "imgBuiltWith")}) {
                    const QPoint at = link->mapTo(about, link->rect().center());
                    QTest::mouseMove(about->windowHandle(), at);
                    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, at);
                }
                clicked = true;
                AppTest::Part<QPushButton>(*about, "btnVersionClose")->click();
            });
        QVERIFY(clicked);

        // Let the "Copied" notice fade out.
        const auto *fade = w.findChild<QPropertyAnimation *>(QStringLiteral("animOpacity"));
        QVERIFY(fade);
        QTRY_COMPARE(fade->state(), QAbstractAnimation::Stopped);
    }
    QCoreApplication::processEvents();
    const QMutexLocker lock(&gMutex);
    QVERIFY2(gMessages.isEmpty(), qPrintable(gMessages.join(QLatin1Char('\n'))));
}

GLYPHMERE_APP_TEST_MAIN(TestSilent)
#include "tst_silent.moc"
