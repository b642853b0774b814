#include "Tovi.ListBox.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Tovi;

Q_DECLARE_METATYPE(QListWidgetItem *)

class TestListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickIsShownAndReportedOnce_data();
    void tickIsShownAndReportedOnce();
};

void TestListBox::tickIsShownAndReportedOnce_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("item") << "item";
    QTest::newRow("model, as the view sets it") << "model";
    QTest::newRow("Space key") << "key";
    QTest::newRow("click on the tick box") << "click";
}

void TestListBox::tickIsShownAndReportedOnce()
{
    QFETCH(QString, by);
    TListBox box;
    box.resize(200, 120);
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        box.addItem(new TListBoxItem(QString::fromLatin1(name)));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *item = static_cast<TListBoxItem *>(box.item(1));
    const QModelIndex index = box.model()->index(1, 0);
    // Every item shows a tick box, empty at first.
    QCOMPARE(index.data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QVERIFY(!item->IsChecked());

    QSignalSpy ticks(&box, &TListBox::ChangeCheck);
    QSignalSpy changed(box.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy itemChanged(&box, &QListWidget::itemChanged);
    const auto tick = [&] {
        if (by == QLatin1String("item")) {
            item->setCheckState(Qt::Checked);
        } else if (by == QLatin1String("model")) {
            box.model()->setData(index, QVariant::fromValue(Qt::Checked), Qt::CheckStateRole);
        } else if (by == QLatin1String("key")) {
            box.setCurrentRow(1);
            box.setFocus();
            QTest::keyClick(box.viewport(), Qt::Key_Space);
        } else {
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
    QCOMPARE(ticks.at(0).at(0).value<QListWidgetItem *>(), item);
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
    item->SetIsChecked(false);
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    for (int k : {0, 2})
        QCOMPARE(box.item(k)->checkState(), Qt::Unchecked);
    // The text stays where it was.
    QCOMPARE(item->text(), QStringLiteral("Beta"));
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
