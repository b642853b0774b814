/*
 * Ticks and renames rows of a list box through the item, the model and, for ticks, real key and
 * mouse input, and expects the same outcome from each route. Both tests are data driven: the _data
 * slot supplies the route, the test fetches it, makes one change and compares the item, the model
 * index and the signal counts. The spies are created after the rows are added, so their counts
 * start at zero and are running totals for the rest of the test.
 */
#include "ListBox.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Tovi;

// QSignalSpy stores signal arguments as QVariant, so the pointer type carried by itemChanged has
// to be known to the meta-type system.
Q_DECLARE_METATYPE(QListWidgetItem *)

class TestListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickIsShownAndReportedOnce_data();
    void tickIsShownAndReportedOnce();
    void textIsShownFoundAndSorted_data();
    void textIsShownFoundAndSorted();
};

void TestListBox::tickIsShownAndReportedOnce_data()
{
    // The string picks a branch of the tick lambda in the test; whatever is not item, model or key
    // ends in the mouse click.
    QTest::addColumn<QString>("by");
    QTest::newRow("item") << "item";
    QTest::newRow("model, as the view sets it") << "model";
    QTest::newRow("Space key") << "key";
    QTest::newRow("click on the tick box") << "click";
}

void TestListBox::tickIsShownAndReportedOnce()
{
    QFETCH(QString, by);
    ListBox box;
    box.resize(200, 120);
    // The list widget takes ownership of the items, so none is deleted here.
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        box.addItem(new TListBoxItem(QString::fromLatin1(name)));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *item = static_cast<TListBoxItem *>(box.item(1));
    const QModelIndex index = box.model()->index(1, 0);
    // Every item shows a tick box, empty at first.
    QCOMPARE(index.data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QVERIFY(!item->IsChecked());

    QSignalSpy ticks(&box, &ListBox::changeCheck);
    QSignalSpy changed(box.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy itemChanged(&box, &QListWidget::itemChanged);
    const auto tick = [&] {
        if (by == QLatin1String("item")) {
            item->setCheckState(Qt::Checked);
        } else if (by == QLatin1String("model")) {
            // The variant holds the enum type itself and not an int, so this row checks that form
            // of value too.
            box.model()->setData(index, QVariant::fromValue(Qt::Checked), Qt::CheckStateRole);
        } else if (by == QLatin1String("key")) {
            // Space acts on the current item, so row 1 is made current first.
            box.setCurrentRow(1);
            box.setFocus();
            QTest::keyClick(box.viewport(), Qt::Key_Space);
        } else {
            // Asks the style where it draws the tick box of this row; without HasCheckIndicator
            // the option describes a row with no box. A click beside the box would select the row
            // and leave the tick alone.
            QStyleOptionViewItem option;
            option.initFrom(box.viewport());
            option.rect = box.visualItemRect(item);
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            const QRect check = box.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator,
                                                            &option, &box);
            QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, check.center());
        }
    };
    tick();
    QTRY_VERIFY(item->IsChecked());
    QCOMPARE(item->checkState(), Qt::Checked);
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(ticks.at(0).at(0).toModelIndex(), index);
    // The view hears of it, so the tick is painted at once.
    QCOMPARE(itemChanged.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), index);
    QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(Qt::CheckStateRole));
    // The same tick again changes nothing and says nothing.
    item->setCheckState(Qt::Checked);
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(changed.count(), 1);
    // Taken back: reported as well; the others never changed.
    item->setIsChecked(false);
    // One report for the tick and one for taking it back make 2; the repeated tick in between
    // added none.
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    for (int k : {0, 2})
        QCOMPARE(box.item(k)->checkState(), Qt::Unchecked);
    // The text stays where it was.
    QCOMPARE(item->text(), QStringLiteral("Beta"));
}

void TestListBox::textIsShownFoundAndSorted_data()
{
    QTest::addColumn<bool>("byModel");
    QTest::newRow("item") << false;
    QTest::newRow("model, as an editor sets it") << true;
}

void TestListBox::textIsShownFoundAndSorted()
{
    QFETCH(bool, byModel);
    ListBox box;
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        box.addItem(new TListBoxItem(QString::fromLatin1(name)));
    auto *item = box.item(1);
    const QModelIndex index = box.model()->index(1, 0);
    QCOMPARE(item->text(), QStringLiteral("Beta"));
    QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("Beta"));
    QCOMPARE(index.data(Qt::EditRole).toString(), QStringLiteral("Beta"));
    QCOMPARE(box.findItems(QStringLiteral("Beta"), Qt::MatchExactly),
             QList<QListWidgetItem *> {item});

    QSignalSpy changed(box.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy itemChanged(&box, &QListWidget::itemChanged);
    if (byModel)
        box.model()->setData(index, QStringLiteral("Zeta"), Qt::EditRole);
    else
        item->setText(QStringLiteral("Zeta"));
    QCOMPARE(item->text(), QStringLiteral("Zeta"));
    QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("Zeta"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(Qt::DisplayRole));
    QCOMPARE(itemChanged.count(), 1);
    // Setting the text it already has must not emit again, so the total stays at 1.
    item->setText(QStringLiteral("Zeta"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(box.findItems(QStringLiteral("Beta"), Qt::MatchExactly).isEmpty());
    QCOMPARE(box.findItems(QStringLiteral("Zeta"), Qt::MatchExactly),
             QList<QListWidgetItem *> {item});
    // Other values still go to the item's own store.
    item->setToolTip(QStringLiteral("tip"));
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    QCOMPARE(item->text(), QStringLiteral("Zeta"));

    // The new name decides the place: sorted as Beta the row would give Gamma, Beta, Alpha, while
    // Zeta comes first.
    box.sortItems(Qt::DescendingOrder);
    QStringList order;
    for (int k = 0; k < box.count(); ++k)
        order << box.item(k)->text();
    QCOMPARE(
        order,
        (QStringList {QStringLiteral("Zeta"), QStringLiteral("Gamma"), QStringLiteral("Alpha")}));
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
