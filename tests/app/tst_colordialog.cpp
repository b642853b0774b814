/*
 * Drives a colour popup through real widgets: a hex edit and a colour panel that follow each
 * other, colour buttons that open it, and a disabler that covers the rest of the window while it
 * is open. A change made in the edit goes to the panel, and each change of the panel's colour is
 * reported by OnPick, which the fixture records in picks. Tests that count picks often clear the
 * list first, because setting up can report colours too. Each test function that needs the window
 * builds its own fixture, but the clipboard is shared by the whole process.
 */
#include "uColorDialog.h"

#include "Tovi.ColorButton.h"
#include "Tovi.ColorPanel.h"
#include "Tovi.Shapes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Glyphmere;

namespace {

// A window with the popup's controls and two colour buttons, one of them
// nested in layouts.
struct TFixture
{
    // Declared first and so destroyed last: the dialog goes while the widgets it was given, all
    // children of this window, still exist.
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

    TFixture()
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
        // Covers x 600 to 680 and y 400 to 430, so that clickOutsideHides has a button below the
        // point it clicks.
        auto *other = new QPushButton(QStringLiteral("under"), &window);
        other->setGeometry(600, 400, 80, 30);

        // Later siblings stack above earlier ones, so the disabler lies over the buttons and the
        // base, made next, lies over the disabler.
        disabler = new Tovi::TRectangle(&window);
        disabler->SetFillColor(0);
        disabler->SetStrokeColor(0);
        base = new Tovi::TRectangle(&window);
        // This reaches to x 964 in a window 800 wide; Show moves the base to the button it is
        // called for.
        base->setGeometry(756, 33, 208, 241);
        panel = new Tovi::TColorPanel(base);
        panel->setGeometry(4, 4, 200, 200);
        // Set before the dialog exists, so the FFFFFFFF that editShowsPanelColour finds at first
        // is the colour the dialog started from.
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
                             senders << sender->Sender();
                         });
        // Showing a window also shows its children unless they were hidden explicitly, so the
        // popup is hidden before the window opens.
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

// A colour set on the panel reaches the edit as eight upper-case digits and is reported once.
void TestColorDialog::editShowsPanelColour()
{
    TFixture f;
    QCOMPARE(f.edit->text(), QStringLiteral("FFFFFFFF"));
    f.panel->SetColor(0x80102030);
    QCOMPARE(f.edit->text(), QStringLiteral("80102030"));
    QCOMPARE(f.picks, QList<quint32> {0x80102030});
}

void TestColorDialog::typedDigitsFollowEachKeystroke()
{
    TFixture f;
    f.dialog->Show(f.plain);
    f.edit->clear();
    f.picks.clear();
    // Each key makes a whole new colour with the digits filled in from the right: "ff0" is
    // 0x00000FF0 and "ff0000f" is 0x0FF0000F. The text keeps the lower case it was typed in.
    QTest::keyClicks(f.edit, QStringLiteral("ff0000ff"));
    QCOMPARE(f.edit->text(), QStringLiteral("ff0000ff"));
    QCOMPARE(f.panel->Color(), 0xFF0000FFu);
    QCOMPARE(f.picks,
             (QList<quint32> {0x0000000F, 0x000000FF, 0x00000FF0, 0x0000FF00, 0x000FF000,
                              0x00FF0000, 0x0FF0000F, 0xFF0000FF}));
    // A full edit takes no more.
    QTest::keyClicks(f.edit, QStringLiteral("1"));
    QCOMPARE(f.edit->text(), QStringLiteral("ff0000ff"));
    QCOMPARE(f.picks.size(), 8);
}

void TestColorDialog::pasteKeepsHexDigitsOnly()
{
    TFixture f;
    f.dialog->Show(f.plain);
    f.edit->selectAll();
    // Eight characters with the colons, so the edit's limit of 8 cuts nothing and the six digits
    // left come from the filter alone.
    QApplication::clipboard()->setText(QStringLiteral("1A:2B:3C"));
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("1A2B3C"));
    QCOMPARE(f.panel->Color(), 0x001A2B3Cu);
    QCOMPARE(f.picks.last(), 0x001A2B3Cu);
}

void TestColorDialog::shortCodeHasNoAlpha()
{
    TFixture f;
    f.dialog->Show(f.plain);
    f.edit->selectAll();
    // The first key replaces the selected text. Five digits are read as a plain number,
    // 0x00012345, so the top byte, the alpha, is 0 and not FF.
    QTest::keyClicks(f.edit, QStringLiteral("12345"));
    QCOMPARE(f.panel->Color(), 0x00012345u);
    QCOMPARE(f.picks.last(), 0x00012345u);
    QCOMPARE(qAlpha(f.panel->Color()), 0);
}

void TestColorDialog::emptyingInOneStepKeepsColour()
{
    TFixture f;
    f.panel->SetColor(0xFF336699);
    f.picks.clear();
    f.edit->selectAll();
    // Going from eight digits to none in one step leaves no number to read, so the panel keeps its
    // colour and nothing is reported. The popup need not be open, as QTest sends the key straight
    // to the edit.
    QTest::keyClick(f.edit, Qt::Key_Delete);
    QCOMPARE(f.edit->text(), QString());
    QCOMPARE(f.panel->Color(), 0xFF336699u);
    QVERIFY(f.picks.isEmpty());
}

void TestColorDialog::deletingDigitByDigit()
{
    TFixture f;
    f.panel->SetColor(0xFF336699);
    f.picks.clear();
    f.edit->setFocus();
    f.edit->end(false);
    // Losing the last digit shifts the others down by one place: FF336699 becomes FF33669, read as
    // 0x0FF33669, and the alpha falls from FF to 0F. The second Backspace leaves FF3366 with alpha
    // 0.
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.edit->text(), QStringLiteral("FF33669"));
    QCOMPARE(f.panel->Color(), 0x0FF33669u);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.panel->Color(), 0x00FF3366u);
    QCOMPARE(f.picks, (QList<quint32> {0x0FF33669, 0x00FF3366}));
}

void TestColorDialog::longPasteKeepsEight()
{
    TFixture f;
    f.edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("01234567"));
    QCOMPARE(f.panel->Color(), 0x01234567u);
}

void TestColorDialog::showLoadsButtonColour()
{
    TFixture f;
    // This is the colour the panel already has, so the first Show changes nothing and reports
    // nothing. The second brings a new colour and gives exactly one pick.
    f.plain->SetColor(0xFFFFFFFF);
    f.dialog->Show(f.plain);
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
    TFixture f;
    f.dialog->Show(f.nested);
    // The popup goes by the button's place in the window, so the offsets of both parents add up:
    // 100 + 70 + 45 = 215. The button ends at y 2 + 29 = 31, two above the popup.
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
    TFixture f;
    f.plain->SetColor(0xFF445566);
    f.dialog->Show(f.plain);
    // Show may have reported the button's own colour; from here on, a pick could only come from
    // closing.
    f.picks.clear();
    // The click lands on whatever is on top there: the disabler.
    const QPoint at(640, 415);
    QWidget *target = f.window.childAt(at);
    QCOMPARE(target, f.disabler);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&f.window, at));
    // The hide may need a turn of the event loop, so this polls. The disabler has to be gone as
    // soon as the base is.
    QTRY_VERIFY(!f.base->isVisible());
    QVERIFY(!f.disabler->isVisible());
    QCOMPARE(f.plain->Color(), 0xFF445566u);
    QVERIFY(f.picks.isEmpty());
}

void TestColorDialog::closeButtonHides()
{
    TFixture f;
    f.dialog->Show(f.plain);
    QTest::mouseClick(f.close, Qt::LeftButton);
    QVERIFY(!f.base->isVisible());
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
    // The limit of eight counts kept digits, not characters: these are nine characters, and
    // cutting them to eight first would lose the 6.
    QTest::newRow("separators dropped") << "#12-34 56"
                                        << "123456";
    QTest::newRow("ninth dropped") << "123456789"
                                   << "12345678";
    QTest::newRow("letters beyond f") << "xyzg12"
                                      << "12";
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
