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
class CountingRectDialog : public TRectDialog
{
public:
    using TRectDialog::TRectDialog;
    // Counts calls, not visible changes, so a Hide() on a panel that is already hidden would show
    // up too.
    int m_hides = 0;
    // A click binding reaches this override because Hide() is virtual, so clicks are counted like
    // direct calls.
    void Hide() override
    {
        ++m_hides;
        TRectDialog::Hide();
    }
};

} // namespace

// Each test gets a new window holding a cover, a panel with a close button, and another button
// that the cover must block. The dialog is local to the test, so it ends before cleanup() destroys
// the widgets; only widgetsGoneFirst deletes them under a living dialog.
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
    // Owns the whole widget tree. The raw pointers below refer to its descendants and are valid
    // only between init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    QWidget *FDisabler = nullptr;
    QWidget *FBase = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_other = nullptr;
};

void TestRectDialog::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 400);
    // Margins and a layout the cover must ignore.
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(20, 20, 20, 20);

    FDisabler = new QWidget(m_window.get());
    FDisabler->setObjectName(QStringLiteral("rectDisabler"));
    FBase = new QWidget(m_window.get());
    FBase->setObjectName(QStringLiteral("rectColorPopup"));
    FBase->setGeometry(10, 33, 208, 241);
    m_close = new QPushButton(QStringLiteral("&Close"), FBase);
    m_close->setObjectName(QStringLiteral("btnColorPupupClose"));
    m_close->setGeometry(120, 209, 82, 22);
    // Created last, so on top of both until a panel is shown.
    m_other = new QPushButton(QStringLiteral("Other"));
    m_other->setObjectName(QStringLiteral("btnOther"));
    layout->addStretch();
    // addWidget() makes the window the button's parent. The stretch pushes the button to the
    // bottom, clear of the panel, which covers y 33 to 273.
    layout->addWidget(m_other);

    // Hidden explicitly, since showing the window would show its children as well.
    FDisabler->hide();
    FBase->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestRectDialog::cleanup() { m_window.reset(); }

void TestRectDialog::creationShowsAndHidesNothing()
{
    // A visible cover with a hidden panel is a state that neither Show() nor Hide() leaves behind,
    // so a call to either from the constructor would be noticed.
    FDisabler->show();
    TRectDialog dialog(FBase, FDisabler, m_close);
    QVERIFY(FBase->isHidden());
    QVERIFY(FDisabler->isVisible());
    QCOMPARE(dialog.Base(), FBase);
    QCOMPARE(dialog.Disabler(), FDisabler);
    QCOMPARE(dialog.CloseButton(), static_cast<QAbstractButton *>(m_close));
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
    // In a container, raising the panel among its siblings is not enough, because the cover and
    // m_other are children of the window. The container starts beneath m_other, so Show() has to
    // lift it too.
    if (nested) {
        auto *container = new QWidget(m_window.get());
        container->setGeometry(0, 0, 300, 300);
        container->lower();
        FBase->setParent(container);
        // setParent() moves the panel to 0, 0 of its new parent, so the geometry is set again.
        FBase->setGeometry(10, 33, 208, 241);
        container->show();
        m_other->raise();
    }
    TRectDialog dialog(FBase, FDisabler, m_close);
    dialog.Show();

    QVERIFY(FBase->isVisible());
    QVERIFY(FDisabler->isVisible());
    // The cover must fill the whole window, including the 20 pixel margins of the layout.
    QCOMPARE(FDisabler->geometry(), m_window->rect());
    // The panel on top, the cover right under it, the rest beneath both.
    const QPoint onPanel = FBase->mapTo(m_window.get(), QPoint(5, 5));
    const QPoint onOther = m_other->mapTo(m_window.get(), m_other->rect().center());
    // Makes sure the test point on the button lies outside the panel; otherwise the last check
    // would find the panel there and not the cover. The point is mapped into the panel's parent,
    // because geometry() is given in those coordinates.
    QVERIFY(!FBase->geometry().contains(FBase->parentWidget()->mapFrom(m_window.get(), onOther)));
    QCOMPARE(m_window->childAt(onPanel), FBase);
    QCOMPARE(m_window->childAt(onOther), FDisabler);
}

void TestRectDialog::coverFollowsTheWindowSize()
{
    TRectDialog dialog(FBase, FDisabler, nullptr);
    dialog.Show();
    // Resized after Show() and without a second one, so the cover has to follow by itself.
    m_window->resize(640, 480);
    QCOMPARE(FDisabler->geometry(), QRect(0, 0, 640, 480));
}

void TestRectDialog::clickOnTheCoverHides()
{
    TRectDialog dialog(FBase, FDisabler, m_close);
    QSignalSpy otherClicked(m_other, &QPushButton::clicked);
    dialog.Show();

    // On the other button, which the cover lies over.
    QTest::mouseClick(m_other, Qt::LeftButton);
    QVERIFY(FBase->isHidden());
    QVERIFY(FDisabler->isHidden());
    // The click that closes the panel is used up by the cover and must not press the button
    // beneath as well.
    QCOMPARE(otherClicked.count(), 0);

    // With the panel gone, the window takes clicks again.
    QTest::mouseClick(m_other, Qt::LeftButton);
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
    TRectDialog dialog(FBase, withCover ? FDisabler : nullptr, m_close);
    dialog.Show();
    // Without being handed to the dialog, the cover widget still exists and must stay hidden.
    QCOMPARE(FDisabler->isVisible(), withCover);

    QTest::mouseClick(m_close, Qt::LeftButton);
    QVERIFY(FBase->isHidden());
    QVERIFY(FDisabler->isHidden());
}

void TestRectDialog::repeatedShowBindsOnce()
{
    CountingRectDialog dialog(FBase, FDisabler, m_close);
    // Each round makes one click on the cover and one on the close button, so the count runs 1, 2,
    // then 3, 4. If every Show() added a binding, the first click after three of them would
    // already give 3. The second round proves that hiding neither loses nor doubles the bindings.
    for (int round = 1; round <= 2; ++round) {
        dialog.Show();
        dialog.Show();
        dialog.Show();
        QTest::mouseClick(m_other, Qt::LeftButton);
        QCOMPARE(dialog.m_hides, 2 * round - 1);
        QVERIFY(FBase->isHidden());

        dialog.Show();
        dialog.Show();
        QTest::mouseClick(m_close, Qt::LeftButton);
        QCOMPARE(dialog.m_hides, 2 * round);
        QVERIFY(FDisabler->isHidden());
    }
}

// With no cover the panel does not block the window: the click reaches the button, and the panel
// stays until Hide() is called.
void TestRectDialog::withoutCoverClicksReachTheWindow()
{
    TRectDialog dialog(FBase, nullptr, nullptr);
    QSignalSpy otherClicked(m_other, &QPushButton::clicked);
    dialog.Show();
    QVERIFY(FBase->isVisible());
    QVERIFY(FDisabler->isHidden());

    QTest::mouseClick(m_other, Qt::LeftButton);
    QCOMPARE(otherClicked.count(), 1);
    QVERIFY(FBase->isVisible());

    dialog.Hide();
    QVERIFY(FBase->isHidden());
}

void TestRectDialog::widgetsGoneFirst()
{
    TRectDialog dialog(FBase, FDisabler, m_close);
    dialog.Show();
    delete FBase;
    delete FDisabler;
    // Cleared because the objects are gone; m_close was a child of the panel and went with it.
    FBase = nullptr;
    FDisabler = nullptr;
    m_close = nullptr;
    // Show() and Hide() must both cope with widgets that no longer exist, and Base() must return
    // null instead of a stale pointer.
    dialog.Show();
    dialog.Hide();
    QCOMPARE(dialog.Base(), nullptr);
}

QTEST_MAIN(TestRectDialog)
#include "tst_rectdialog.moc"
