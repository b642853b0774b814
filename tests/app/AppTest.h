#pragma once

// Shared set-up of the window tests: the program's own start-up order, and
// small helpers to drive the main window as a user would.

#include "Part.h"
#include "Startup.h"
#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.FontList.h"
#include "Tovi.Shapes.h"

#include <QApplication>
#include <QListWidget>
#include <QtTest>

#include <optional>

namespace AppTest {

// Waits until the name list shows the result of the newest load.
inline bool WaitLoaded(Glyphmere::TfrmMain &window, int timeoutMs = 10000)
{
    return QTest::qWaitFor(
        [&] {
            return !AppTest::Part<Tovi::TRectangle>(window, "rectWaiter")->isVisible()
                && Tovi::RunningLoads() == 0;
        },
        timeoutMs);
}

// The row of the name list that shows the family, or -1.
inline int RowOf(const Glyphmere::TfrmMain &window, const QString &realName)
{
    for (int k = 0; k < AppTest::Part<Tovi::TListBox>(window, "lstbxFontNames")->count(); ++k) {
        auto *item = Tovi::AsFontItem(
            AppTest::Part<Tovi::TListBox>(window, "lstbxFontNames")->item(k));
        if (item && item->FontProperty()->RealName() == realName)
            return k;
    }
    return -1;
}

inline QStringList Listed(const Glyphmere::TfrmMain &window)
{
    QStringList names;
    for (int k = 0; k < AppTest::Part<Tovi::TListBox>(window, "lstbxFontNames")->count(); ++k)
        names << Tovi::AsFontItem(AppTest::Part<Tovi::TListBox>(window, "lstbxFontNames")->item(k))
                     ->FontProperty()
                     ->RealName();
    return names;
}

// Where a name-list row shows, once scrolled into view. A font missing
// from the list fails the test instead of crashing it.
inline std::optional<QRect> ShownRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    if (!item) {
        QTest::qFail(qPrintable(QStringLiteral("no row %1 in the name list").arg(row)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    list->scrollToItem(item);
    return list->visualItemRect(item);
}

// Clicks the check box of a name-list row, as a user would.
inline void ClickCheck(Glyphmere::TfrmMain &window, int row)
{
    QListWidget *list = AppTest::Part<Tovi::TListBox>(window, "lstbxFontNames");
    const std::optional<QRect> rect = ShownRow(list, row);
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
inline void ClickRow(Glyphmere::TfrmMain &window, int row)
{
    QListWidget *list = AppTest::Part<Tovi::TListBox>(window, "lstbxFontNames");
    if (const std::optional<QRect> rect = ShownRow(list, row))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect->left() + 60, rect->center().y()));
}

} // namespace AppTest

namespace AppTest {

// Runs body in the program's own start-up order.
template<class F>
int RunLikeTheProgram(int argc, char *argv[], F &&body)
{
    Glyphmere::Startup startup(argc, argv);
    return body();
}

} // namespace AppTest

#define GLYPHMERE_APP_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        return AppTest::RunLikeTheProgram(argc, argv, [&] { \
            TestObject test; \
            QTEST_SET_MAIN_SOURCE_PATH \
            return QTest::qExec(&test, argc, argv); \
        }); \
    }
