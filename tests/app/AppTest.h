#pragma once

// Shared set-up of the window tests: the program's own start-up order, and
// small helpers to drive the main window as a user would.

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
inline bool WaitLoaded(Glyphmere::TfrmMain &iWindow, int iTimeoutMs = 10000)
{
    return QTest::qWaitFor(
        [&] { return !iWindow.rectWaiter->isVisible() && Tovi::RunningLoads() == 0; }, iTimeoutMs);
}

// The row of the name list that shows the family, or -1.
inline int RowOf(const Glyphmere::TfrmMain &iWindow, const QString &iRealName)
{
    for (int k = 0; k < iWindow.lstbxFontNames->count(); ++k) {
        auto *item = Tovi::AsFontItem(iWindow.lstbxFontNames->item(k));
        if (item && item->FontProperty()->RealName() == iRealName)
            return k;
    }
    return -1;
}

inline QStringList Listed(const Glyphmere::TfrmMain &iWindow)
{
    QStringList names;
    for (int k = 0; k < iWindow.lstbxFontNames->count(); ++k)
        names << Tovi::AsFontItem(iWindow.lstbxFontNames->item(k))->FontProperty()->RealName();
    return names;
}

// Where a name-list row shows, once scrolled into view. A font missing
// from the list fails the test instead of crashing it.
inline std::optional<QRect> ShownRow(QListWidget *iList, int iRow)
{
    QListWidgetItem *item = iList->item(iRow);
    if (!item) {
        QTest::qFail(qPrintable(QStringLiteral("no row %1 in the name list").arg(iRow)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    iList->scrollToItem(item);
    return iList->visualItemRect(item);
}

// Clicks the check box of a name-list row, as a user would.
inline void ClickCheck(Glyphmere::TfrmMain &iWindow, int iRow)
{
    QListWidget *list = iWindow.lstbxFontNames;
    const std::optional<QRect> rect = ShownRow(list, iRow);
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
inline void ClickRow(Glyphmere::TfrmMain &iWindow, int iRow)
{
    QListWidget *list = iWindow.lstbxFontNames;
    if (const std::optional<QRect> rect = ShownRow(list, iRow))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect->left() + 60, rect->center().y()));
}

} // namespace AppTest

namespace AppTest {

// Runs iBody in the program's own start-up order.
template<class F>
int RunLikeTheProgram(int argc, char *argv[], F &&iBody)
{
    Glyphmere::Startup startup(argc, argv);
    return iBody();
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
