#pragma once

// Shared set-up of the window tests: the program's own start-up order, and
// small helpers to drive the main window as a user would.

#include "Part.h"
#include "Startup.h"
#include "uMain.h"

#include "ListBox.h"
#include "Shapes.h"
#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include <optional>

namespace AppTest {

// Waits until the name list shows the result of the newest load.
inline bool waitLoaded(Glyphmere::TfrmMain &window, int timeoutMs = 10000)
{
    return QTest::qWaitFor(
        [&] {
            return !AppTest::Part<Tovi::TRectangle>(window, "rectWaiter")->isVisible()
                && Tovi::runningLoads() == 0;
        },
        timeoutMs);
}

// The name list, as a list view.
inline Tovi::ListBox *NameList(const Glyphmere::TfrmMain &window)
{
    return AppTest::Part<Tovi::ListBox>(window, "lstbxFontNames");
}

inline int RowCount(const Glyphmere::TfrmMain &window)
{
    return NameList(window)->model()->rowCount();
}

inline int CurrentRow(const Glyphmere::TfrmMain &window)
{
    return NameList(window)->currentIndex().row();
}

// The family a name-list row stands for, or null past the end.
inline Tovi::TFontProperty *fontAt(const Glyphmere::TfrmMain &window, int row)
{
    const QAbstractItemModel *model = NameList(window)->model();
    return model->data(model->index(row, 0), Tovi::FontPropertyRole).value<Tovi::TFontProperty *>();
}

// The text a name-list row shows.
inline QString textAt(const Glyphmere::TfrmMain &window, int row)
{
    const QAbstractItemModel *model = NameList(window)->model();
    return model->data(model->index(row, 0), Qt::DisplayRole).toString();
}

inline bool isTicked(const Glyphmere::TfrmMain &window, int row)
{
    const QAbstractItemModel *model = NameList(window)->model();
    return model->data(model->index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Ticks or unticks a row the way the program itself does, without the
// selection moving.
inline void tickByProgram(const Glyphmere::TfrmMain &window, int row, bool on)
{
    QAbstractItemModel *model = NameList(window)->model();
    model->setData(model->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// The row of the name list that shows the family, or -1.
inline int rowOf(const Glyphmere::TfrmMain &window, const QString &realName)
{
    for (int k = 0; k < RowCount(window); ++k) {
        if (const Tovi::TFontProperty *font = fontAt(window, k);
            font && font->RealName() == realName)
            return k;
    }
    return -1;
}

inline QStringList Listed(const Glyphmere::TfrmMain &window)
{
    QStringList names;
    for (int k = 0; k < RowCount(window); ++k)
        names << fontAt(window, k)->RealName();
    return names;
}

// Where a name-list row shows, once scrolled into view. A font missing
// from the list fails the test instead of crashing it.
inline std::optional<QRect> shownRow(QAbstractItemView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    if (!index.isValid()) {
        QTest::qFail(qPrintable(QStringLiteral("no row %1 in the name list").arg(row)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    list->scrollTo(index);
    return list->visualRect(index);
}

// Clicks the check box of a name-list row, as a user would.
inline void clickCheck(const Glyphmere::TfrmMain &window, int row)
{
    QAbstractItemView *list = NameList(window);
    const std::optional<QRect> rect = shownRow(list, row);
    if (!rect)
        return;
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = *rect;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect check = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator,
                                                      &option, list);
    const QPoint at = check.isValid() ? check.center()
                                      : QPoint(rect->left() + 10, rect->center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Clicks a name-list row's text, selecting it.
inline void clickRow(const Glyphmere::TfrmMain &window, int row)
{
    QAbstractItemView *list = NameList(window);
    if (const std::optional<QRect> rect = shownRow(list, row))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect->left() + 60, rect->center().y()));
}

// Ticks or unticks a row with a click on its check box, as a user would;
// a row already so is left alone.
inline void Tick(const Glyphmere::TfrmMain &window, int row, bool on)
{
    if (isTicked(window, row) != on)
        clickCheck(window, row);
}

} // namespace AppTest

namespace AppTest {

// Shows the window and waits for its list, with rows that draw "H" at
// 60 pt: what the tests that measure a sample's ink start from.
inline bool showForInk(Glyphmere::TfrmMain &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !waitLoaded(window))
        return false;
    Part<QSpinBox>(window, "spinFontSize")->setValue(60);
    Part<QLineEdit>(window, "edtSample")->setText(QStringLiteral("H"));
    return true;
}

// Runs body in the program's own start-up order.
template<class F>
int runLikeTheProgram(int argc, char *argv[], F &&body)
{
    Glyphmere::Startup startup(argc, argv);
    return body();
}

} // namespace AppTest

#define GLYPHMERE_APP_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        return AppTest::runLikeTheProgram(argc, argv, [&] { \
            TestObject test; \
            QTEST_SET_MAIN_SOURCE_PATH \
            return QTest::qExec(&test, argc, argv); \
        }); \
    }
