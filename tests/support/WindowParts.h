#pragma once

// The main window's rows and the windows it opens, found and clicked as a
// user would; shared by the window tests.

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uMain.h"

#include "Tovi.CircleButton.h"
#include "Tovi.WidgetListBox.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace AppTest {

// Row k of the favorites list (0 is the selected font's row).
inline Glyphmere::TFavoriteListItem *FavoriteRow(const Glyphmere::TfrmMain &window, int k)
{
    return qobject_cast<Glyphmere::TFavoriteListItem *>(window.lstbxFavorites->Item(k));
}

// The fonts of the ticked rows, top to bottom.
inline QStringList RowFonts(const Glyphmere::TfrmMain &window)
{
    QStringList names;
    for (int k = 1; k < window.lstbxFavorites->Count(); ++k) {
        auto *row = FavoriteRow(window, k);
        names << (row && row->FontProperty() ? row->FontProperty()->RealName()
                                             : QStringLiteral("?"));
    }
    return names;
}

// Clicks one of a row's round buttons ("buttoncopy", "buttondetail", ...),
// which must be there and shown.
inline void ClickPart(QWidget *row, const char *name)
{
    QVERIFY2(row, name);
    auto *button = row->findChild<Tovi::TCircleButton *>(QString::fromLatin1(name));
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The detail windows on the screen, oldest first.
inline QList<Glyphmere::TfrmDetailDialog *> DetailWindows()
{
    QList<Glyphmere::TfrmDetailDialog *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<Glyphmere::TfrmDetailDialog *>(top); d && d->isVisible())
            found << d;
    }
    return found;
}

// Calls open, which runs a modal window of type T, and step on that window
// while it is up; closes it afterwards if step did not. A modal window
// blocks in open, so step runs from the event loop it starts. False when
// no such window came up.
template<class T, class Open, class Step>
bool WhileModal(QObject *context, Open &&open, Step &&step)
{
    bool found = false;
    QTimer::singleShot(0, context, [&] {
        QPointer<T> form = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!form)
            return;
        found = true;
        step(form.data());
        if (form && form->isVisible())
            form->reject();
    });
    open();
    return found;
}

} // namespace AppTest
