// Clicks go through the window, so they land on whatever is on top there.
#define QTEST_QPA_MOUSE_HANDLING

#include "Tovi.Utils.RectDialog.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace Tovi;

namespace {

// Counts the Hide calls, whichever binding makes them.
class TCountingRectDialog : public TRectDialog
{
public:
    using TRectDialog::TRectDialog;
    // Goes up for direct calls and for clicks on the cover or the close button alike, as the
    // bindings reach the virtual Hide.
    int FHides = 0;
    void Hide() override
    {
        ++FHides;
        TRectDialog::Hide();
    }
};

} // namespace

// init builds a fresh window for each test with a cover, a panel holding the close button, and a
// button outside the panel. Tests create the dialog on the stack, so it is gone before cleanup
// destroys the widgets.
class TestRectDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void creationShowsAndHidesNothing();
    void showCoversTheWindowUnderThePanel_data();
    void showCoversTheWindowUnderThePanel();
    void coverFollowsTheWindowSize();
    void clickOnTheCoverHides();
    void closeButtonHides_data();
    void closeButtonHides();
    void repeatedShowBindsOnce();
    void withoutCoverClicksReachTheWindow();
    void widgetsGoneFirst();

private:
    // Owns the other widgets through Qt parenting. The raw pointers below dangle after cleanup
    // until init assigns them again.
    std::unique_ptr<QWidget> FWindow;
    QWidget *FDisabler = nullptr;
    QWidget *FBase = nullptr;
    QPushButton *FClose = nullptr;
    QPushButton *FOther = nullptr;
};

void TestRectDialog::init()
{
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(400, 400);
    // Margins and a layout the cover must ignore.
    auto *layout = new QVBoxLayout(FWindow.get());
    layout->setContentsMargins(20, 20, 20, 20);

    FDisabler = new QWidget(FWindow.get());
    FDisabler->setObjectName(QStringLiteral("rectDisabler"));
    FBase = new QWidget(FWindow.get());
    FBase->setObjectName(QStringLiteral("rectColorPopup"));
    FBase->setGeometry(10, 33, 208, 241);
    FClose = new QPushButton(QStringLiteral("&Close"), FBase);
    FClose->setObjectName(QStringLiteral("btnColorPupupClose"));
    FClose->setGeometry(120, 209, 82, 22);
    // Created last, so on top of both until a panel is shown.
    FOther = new QPushButton(QStringLiteral("Other"));
    FOther->setObjectName(QStringLiteral("btnOther"));
    layout->addStretch();
    // The layout takes the button into the window, and the stretch above pushes it to the bottom.
    // The panel ends at 33 + 241 = 274 in a window 400 high, so the two do not overlap and a click
    // on the button misses the panel.
    layout->addWidget(FOther);

    // Hidden explicitly, because showing the window would otherwise show its children too.
    FDisabler->hide();
    FBase->hide();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TestRectDialog::cleanup() { FWindow.reset(); }

void TestRectDialog::creationShowsAndHidesNothing()
{
    // The cover starts visible and the panel hidden, so a constructor that showed or hid either of
    // them would be caught.
    FDisabler->show();
    TRectDialog dialog(FBase, FDisabler, FClose);
    QVERIFY(FBase->isHidden());
    QVERIFY(FDisabler->isVisible());
    QCOMPARE(dialog.Base(), FBase);
    QCOMPARE(dialog.Disabler(), FDisabler);
    // QCOMPARE needs both sides to have the same type, hence the cast to the base class.
    QCOMPARE(dialog.CloseButton(), static_cast<QAbstractButton *>(FClose));
}

void TestRectDialog::showCoversTheWindowUnderThePanel_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("panel in the window") << false;
    QTest::newRow("panel in a container") << true;
}

void TestRectDialog::showCoversTheWindowUnderThePanel()
{
    QFETCH(bool, nested);
    if (nested) {
        auto *container = new QWidget(FWindow.get());
        container->setGeometry(0, 0, 300, 300);
        // Puts the container at the bottom of the window. Raising only the panel would then
        // reorder it inside the container and leave it under the cover, so Show has to lift the
        // container as well.
        container->lower();
        FBase->setParent(container);
        // setParent moves the widget to (0, 0) in its new parent, so the geometry is set again.
        FBase->setGeometry(10, 33, 208, 241);
        container->show();
        FOther->raise();
    }
    TRectDialog dialog(FBase, FDisabler, FClose);
    dialog.Show();

    QVERIFY(FBase->isVisible());
    QVERIFY(FDisabler->isVisible());
    // The cover fills all 400 x 400 of the window, margins included.
    QCOMPARE(FDisabler->geometry(), FWindow->rect());
    // The panel on top, the cover right under it, the rest beneath both.
    const QPoint onPanel = FBase->mapTo(FWindow.get(), QPoint(5, 5));
    const QPoint onOther = FOther->mapTo(FWindow.get(), FOther->rect().center());
    // Makes sure the test point is outside the panel; otherwise childAt would find the panel there
    // and say nothing about the cover. The point is mapped into the panel's parent, because
    // geometry() is relative to it.
    QVERIFY(!FBase->geometry().contains(FBase->parentWidget()->mapFrom(FWindow.get(), onOther)));
    QCOMPARE(FWindow->childAt(onPanel), FBase);
    QCOMPARE(FWindow->childAt(onOther), FDisabler);
}

void TestRectDialog::coverFollowsTheWindowSize()
{
    TRectDialog dialog(FBase, FDisabler, nullptr);
    dialog.Show();
    // Resized after Show, so the cover has to follow the window instead of taking its size once.
    FWindow->resize(640, 480);
    QCOMPARE(FDisabler->geometry(), QRect(0, 0, 640, 480));
}

void TestRectDialog::clickOnTheCoverHides()
{
    TRectDialog dialog(FBase, FDisabler, FClose);
    QSignalSpy otherClicked(FOther, &QPushButton::clicked);
    dialog.Show();

    // On the other button, which the cover lies over.
    QTest::mouseClick(FOther, Qt::LeftButton);
    QVERIFY(FBase->isHidden());
    QVERIFY(FDisabler->isHidden());
    // The cover must swallow the click that closes the panel, not pass it on to the button
    // beneath.
    QCOMPARE(otherClicked.count(), 0);

    // With the panel gone, the window takes clicks again.
    QTest::mouseClick(FOther, Qt::LeftButton);
    QCOMPARE(otherClicked.count(), 1);
}

void TestRectDialog::closeButtonHides_data()
{
    QTest::addColumn<bool>("withCover");
    QTest::newRow("with cover") << true;
    QTest::newRow("without cover") << false;
}

void TestRectDialog::closeButtonHides()
{
    QFETCH(bool, withCover);
    TRectDialog dialog(FBase, withCover ? FDisabler : nullptr, FClose);
    dialog.Show();
    // Without a cover the dialog does not know FDisabler, which then stays hidden from init
    // onwards.
    QCOMPARE(FDisabler->isVisible(), withCover);

    QTest::mouseClick(FClose, Qt::LeftButton);
    QVERIFY(FBase->isHidden());
    QVERIFY(FDisabler->isHidden());
}

void TestRectDialog::repeatedShowBindsOnce()
{
    TCountingRectDialog dialog(FBase, FDisabler, FClose);
    // Each round hides twice, once by the cover and once by the close button, so the count runs 1,
    // 2, 3, 4. If every Show added a binding, the first click would already give 3. The second
    // round checks that hiding leaves the bindings usable and single.
    for (int round = 1; round <= 2; ++round) {
        dialog.Show();
        dialog.Show();
        dialog.Show();
        QTest::mouseClick(FOther, Qt::LeftButton);
        QCOMPARE(dialog.FHides, 2 * round - 1);
        QVERIFY(FBase->isHidden());

        dialog.Show();
        dialog.Show();
        QTest::mouseClick(FClose, Qt::LeftButton);
        QCOMPARE(dialog.FHides, 2 * round);
        QVERIFY(FDisabler->isHidden());
    }
}

void TestRectDialog::withoutCoverClicksReachTheWindow()
{
    TRectDialog dialog(FBase, nullptr, nullptr);
    QSignalSpy otherClicked(FOther, &QPushButton::clicked);
    dialog.Show();
    QVERIFY(FBase->isVisible());
    QVERIFY(FDisabler->isHidden());

    QTest::mouseClick(FOther, Qt::LeftButton);
    QCOMPARE(otherClicked.count(), 1);
    // With no cover, a click elsewhere in the window does not close the panel; only Hide does.
    QVERIFY(FBase->isVisible());

    dialog.Hide();
    QVERIFY(FBase->isHidden());
}

void TestRectDialog::widgetsGoneFirst()
{
    TRectDialog dialog(FBase, FDisabler, FClose);
    dialog.Show();
    // Takes the close button with it, as the button is its child, so FClose is cleared below as
    // well.
    delete FBase;
    delete FDisabler;
    FBase = nullptr;
    FDisabler = nullptr;
    FClose = nullptr;
    // Show and Hide must cope with every widget being gone, and Base must report null instead of a
    // dangling pointer.
    dialog.Show();
    dialog.Hide();
    QCOMPARE(dialog.Base(), nullptr);
}

QTEST_MAIN(TestRectDialog)
#include "tst_rectdialog.moc"
