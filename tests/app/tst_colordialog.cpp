/*
 * Drives the colour popup with key, paste and mouse events and checks that its hexadecimal edit,
 * its colour panel and the OnPick signal agree. Text in the edit is reduced to hex digits, becomes
 * a panel colour and is reported by OnPick; a colour set on the panel travels the other way into
 * the edit. The popup tests build their own Fixture, which records the reported colours in picks,
 * and clear that list after setup where earlier reports would get in the way.
 */
#include "uColorDialog.h"

#include "ColorButton.h"
#include "ColorPanel.h"
#include "Shapes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Glyphmere;

namespace {

// A window with the popup's controls and two colour buttons, one of them
// nested in layouts.
struct Fixture
{
    // Declared first and so destroyed last: dialog goes before the window, whose destructor then
    // deletes the controls that dialog was given. The raw pointers below own nothing.
    QWidget window;
    Tovi::TRectangle *base = nullptr;
    Tovi::TRectangle *disabler = nullptr;
    Tovi::TColorPanel *panel = nullptr;
    QLineEdit *edit = nullptr;
    QPushButton *close = nullptr;
    Tovi::TColorButton *plain = nullptr;
    Tovi::TColorButton *nested = nullptr;
    QWidget *outer = nullptr;
    QWidget *inner = nullptr;
    std::unique_ptr<TColorDialog> dialog;
    QList<quint32> picks;
    QList<Tovi::TColorButton *> senders;

    Fixture()
    {
        window.resize(800, 500);
        plain = new Tovi::TColorButton(&window);
        plain->setGeometry(30, 2, 32, 29);
        outer = new QWidget(&window);
        outer->setGeometry(100, 0, 500, 33);
        inner = new QWidget(outer);
        inner->setGeometry(70, 0, 300, 33);
        nested = new Tovi::TColorButton(inner);
        nested->setGeometry(45, 2, 32, 29);
        auto *other = new QPushButton(QStringLiteral("under"), &window);
        other->setGeometry(600, 400, 80, 30);

        // Siblings made later lie on top, so the disabler covers the buttons and the popup made
        // after it lies above the disabler.
        disabler = new Tovi::TRectangle(&window);
        disabler->setFillColor(0);
        disabler->setStrokeColor(0);
        base = new Tovi::TRectangle(&window);
        base->setGeometry(756, 33, 208, 241);
        panel = new Tovi::TColorPanel(base);
        panel->setGeometry(4, 4, 200, 200);
        // Set before OnPick is connected, so this is not recorded in picks. showLoadsButtonColour
        // also needs the panel to start out white.
        panel->SetColor(0xFFFFFFFF);
        edit = new QLineEdit(base);
        edit->setGeometry(8, 210, 105, 22);
        edit->setMaxLength(8);
        close = new QPushButton(QStringLiteral("&Close"), base);
        close->setGeometry(120, 209, 82, 22);
        dialog = std::make_unique<TColorDialog>(base, disabler, panel, edit, close);
        QObject::connect(dialog.get(), &TColorDialog::OnPick, &window,
                         [this](TColorDialog *sender, quint32 color) {
                             QCOMPARE(sender, dialog.get());
                             picks << color;
                             // Read while the signal is being handled, which lets a test see
                             // whether the popup had already switched to the new button.
                             senders << sender->Sender();
                         });
        dialog->Hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class TestColorDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editShowsPanelColour();
    void typedDigitsFollowEachKeystroke();
    void pasteKeepsHexDigitsOnly();
    void shortCodeHasNoAlpha();
    void webColourIsOpaque_data();
    void webColourIsOpaque();
    void emptyingInOneStepKeepsColour();
    void deletingDigitByDigit();
    void longPasteKeepsEight();
    void showLoadsButtonColour();
    void showPlacesUnderNestedButton();
    void clickOutsideHides();
    void closeButtonHides();
    void hexDigits_data();
    void hexDigits();
};

void TestColorDialog::editShowsPanelColour()
{
    Fixture f;
    QCOMPARE(f.edit->text(), QStringLiteral("FFFFFFFF"));
    f.panel->SetColor(0x80102030);
    QCOMPARE(f.edit->text(), QStringLiteral("80102030"));
    // A single entry shows that filling the edit did not echo back as a second pick.
    QCOMPARE(f.picks, QList<quint32> {0x80102030});
}

void TestColorDialog::typedDigitsFollowEachKeystroke()
{
    Fixture f;
    f.dialog->Show(f.plain);
    f.edit->clear();
    f.picks.clear();
    QTest::keyClicks(f.edit, QStringLiteral("ff0000ff"));
    // The lower case stays, which shows that the new panel colour is not written back over what is
    // being typed.
    QCOMPARE(f.edit->text(), QStringLiteral("ff0000ff"));
    QCOMPARE(f.panel->Color(), 0xFF0000FFu);
    // One colour per key. One or two digits fill from the right with alpha 0; three are doubled as
    // a web code, so ff0 gives FFFFFF00; six get alpha FF; seven fill from the right again as
    // 0FF0000F; eight set alpha themselves.
    QCOMPARE(f.picks,
             (QList<quint32> {0x0000000F, 0x000000FF, 0xFFFFFF00, 0x0000FF00, 0x000FF000,
                              0xFFFF0000, 0x0FF0000F, 0xFF0000FF}));
    // A full edit takes no more.
    QTest::keyClicks(f.edit, QStringLiteral("1"));
    QCOMPARE(f.edit->text(), QStringLiteral("ff0000ff"));
    QCOMPARE(f.picks.size(), 8);
}

void TestColorDialog::pasteKeepsHexDigitsOnly()
{
    Fixture f;
    f.dialog->Show(f.plain);
    f.edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1A:2B:3C"));
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("1A2B3C"));
    QCOMPARE(f.panel->Color(), 0xFF1A2B3Cu);
    QCOMPARE(f.picks.last(), 0xFF1A2B3Cu);
}

void TestColorDialog::shortCodeHasNoAlpha()
{
    Fixture f;
    f.dialog->Show(f.plain);
    f.edit->selectAll();
    QTest::keyClicks(f.edit, QStringLiteral("12345"));
    // Five digits are neither a three-digit nor a six-digit web code, so they fill from the right
    // and the top byte, alpha, stays 0.
    QCOMPARE(f.panel->Color(), 0x00012345u);
    QCOMPARE(f.picks.last(), 0x00012345u);
    QCOMPARE(qAlpha(f.panel->Color()), 0);
}

void TestColorDialog::webColourIsOpaque_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<quint32>("color");

    // Pasting brings the text in one change and typing brings it key by key; both must end at the
    // same colour.
    for (const bool paste : {true, false}) {
        const char *how = paste ? "pasted" : "typed";
        // newRow returns a reference to a row that cannot be copied, and a plain lambda return
        // would drop the reference, so a pointer is passed instead.
        const auto row = [&](const char *name) {
            return &QTest::newRow(
                qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(how), QLatin1String(name))));
        };
        *row("#00ff00") << "#00ff00" << paste << "00ff00" << 0xFF00FF00u;
        *row("00ff00") << "00ff00" << paste << "00ff00" << 0xFF00FF00u;
        *row("#0f0") << "#0f0" << paste << "0f0" << 0xFF00FF00u;
        *row("0F0") << "0F0" << paste << "0F0" << 0xFF00FF00u;
        *row("#abc") << "#abc" << paste << "abc" << 0xFFAABBCCu;
        *row("#000000") << "#000000" << paste << "000000" << 0xFF000000u;
        // The other lengths still fill from the right.
        *row("1") << "1" << paste << "1" << 0x00000001u;
        *row("12") << "12" << paste << "12" << 0x00000012u;
        *row("1234") << "1234" << paste << "1234" << 0x00001234u;
        *row("12345") << "12345" << paste << "12345" << 0x00012345u;
        *row("1234567") << "1234567" << paste << "1234567" << 0x01234567u;
        *row("80ff0000") << "80ff0000" << paste << "80ff0000" << 0x80FF0000u;
        *row("00000000") << "00000000" << paste << "00000000" << 0x00000000u;
        *row("12:34:56") << "12:34:56" << paste << "123456" << 0xFF123456u;
    }
}

void TestColorDialog::webColourIsOpaque()
{
    QFETCH(QString, code);
    QFETCH(bool, paste);
    QFETCH(QString, shown);
    QFETCH(quint32, color);

    Fixture f;
    f.panel->SetColor(0xFF445566);
    f.dialog->Show(f.plain);
    f.edit->setFocus();
    f.edit->selectAll();
    if (paste) {
        QApplication::clipboard()->setText(code);
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(f.edit, code);
    }
    QCOMPARE(f.edit->text(), shown);
    QCOMPARE(f.panel->Color(), color);
    QCOMPARE(f.picks.last(), color);
    QCOMPARE(TColorDialog::colorFromDigits(shown, 0xFF445566), color);
    // With no digits the second argument comes back, so a caller can keep the colour it already
    // has.
    QCOMPARE(TColorDialog::colorFromDigits(QString(), 0xFF445566), 0xFF445566u);
}

void TestColorDialog::emptyingInOneStepKeepsColour()
{
    Fixture f;
    f.panel->SetColor(0xFF336699);
    f.picks.clear();
    // The selection goes with one key, so no shorter code is seen on the way; the empty text then
    // leaves the panel alone and reports nothing.
    f.edit->selectAll();
    QTest::keyClick(f.edit, Qt::Key_Delete);
    QCOMPARE(f.edit->text(), QString());
    QCOMPARE(f.panel->Color(), 0xFF336699u);
    QVERIFY(f.picks.isEmpty());
}

void TestColorDialog::deletingDigitByDigit()
{
    Fixture f;
    f.panel->SetColor(0xFF336699);
    f.picks.clear();
    f.edit->setFocus();
    f.edit->end(false);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.edit->text(), QStringLiteral("FF33669"));
    QCOMPARE(f.panel->Color(), 0x0FF33669u);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.panel->Color(), 0xFFFF3366u);
    // Losing one 9 leaves FF33669, seven digits, read as 0FF33669. Losing the next leaves FF3366,
    // a six-digit web code, so the digits that were alpha, red and green become red, green and
    // blue: FFFF3366.
    QCOMPARE(f.picks, (QList<quint32> {0x0FF33669, 0xFFFF3366}));
}

void TestColorDialog::longPasteKeepsEight()
{
    Fixture f;
    f.edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("01234567"));
    QCOMPARE(f.panel->Color(), 0x01234567u);
}

void TestColorDialog::showLoadsButtonColour()
{
    Fixture f;
    f.plain->SetColor(0xFFFFFFFF);
    f.dialog->Show(f.plain);
    // The button's white equals the panel's starting colour, and an unchanged colour is not
    // reported.
    QVERIFY(f.picks.isEmpty());
    QCOMPARE(f.dialog->Sender(), f.plain);
    f.nested->SetColor(0xFF112233);
    f.dialog->Show(f.nested);
    QCOMPARE(f.picks, QList<quint32> {0xFF112233});
    // The popup already named the new button when it reported.
    QCOMPARE(f.senders, QList<Tovi::TColorButton *> {f.nested});
    QCOMPARE(f.edit->text(), QStringLiteral("FF112233"));
}

void TestColorDialog::showPlacesUnderNestedButton()
{
    Fixture f;
    f.dialog->Show(f.nested);
    // The popup is placed in window coordinates, so the button's offsets inside its parents add up
    // to 215; its own x() of 45 would be wrong.
    QCOMPARE(f.base->x(), 100 + 70 + 45);
    QCOMPARE(f.base->y(), 33);
    f.dialog->Show(f.plain);
    QCOMPARE(f.base->x(), 30);
    QVERIFY(f.base->isVisible());
    QVERIFY(f.disabler->isVisible());
    QCOMPARE(f.disabler->geometry(), f.window.rect());
}

void TestColorDialog::clickOutsideHides()
{
    Fixture f;
    f.plain->SetColor(0xFF445566);
    f.dialog->Show(f.plain);
    f.picks.clear();
    // The click lands on whatever is on top there: the disabler.
    const QPoint at(640, 415);
    QWidget *target = f.window.childAt(at);
    // The point lies inside the "under" button, which spans x 600 to 679 and y 400 to 429. Getting
    // the disabler shows that the button beneath does not receive the click.
    QCOMPARE(target, f.disabler);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&f.window, at));
    QTRY_VERIFY(!f.base->isVisible());
    QVERIFY(!f.disabler->isVisible());
    QCOMPARE(f.plain->Color(), 0xFF445566u);
    QVERIFY(f.picks.isEmpty());
}

void TestColorDialog::closeButtonHides()
{
    Fixture f;
    f.dialog->Show(f.plain);
    QTest::mouseClick(f.close, Qt::LeftButton);
    QVERIFY(!f.base->isVisible());
    // The disabler has to go as well; left visible it would keep catching clicks meant for the
    // window.
    QVERIFY(!f.disabler->isVisible());
}

void TestColorDialog::hexDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("case kept") << "aBcDeF"
                               << "aBcDeF";
    QTest::newRow("separators dropped") << "#12-34 56"
                                        << "123456";
    QTest::newRow("ninth dropped") << "123456789"
                                   << "12345678";
    QTest::newRow("letters beyond f") << "xyzg12"
                                      << "12";
    // Full-width forms look like 1 and 2 but are dropped, since ASCII characters alone count as
    // hex digits.
    QTest::newRow("full-width digits") << QStringLiteral(u"１２") << "";
}

void TestColorDialog::hexDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QCOMPARE(TColorDialog::HexDigits(text), digits);
}

QTEST_MAIN(TestColorDialog)
#include "tst_colordialog.moc"
