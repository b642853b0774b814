#pragma once

// The main window's rows and the windows it opens, found and clicked as a
// user would; shared by the window tests.

#include "Part.h"
#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uMain.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

namespace AppTest {

// The height of what differs from the image's corner pixel: a glyph drawn
// as a box of a known height tells which font drew it.
inline int inkHeight(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return 0;
    const QRgb back = argb.pixel(0, 0);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (std::abs(qGray(argb.pixel(x, y)) - qGray(back)) > 80) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The ink height of a favorites row's sample, on white; -1 without one.
inline int RowInk(QWidget *row)
{
    auto *text = row ? row->findChild<Tovi::TText *>(QStringLiteral("text")) : nullptr;
    if (!text)
        return -1;
    QImage image(text->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    text->render(&image);
    return inkHeight(image);
}

// Row k of the favorites list (0 is the selected font's row).
inline Glyphmere::TFavoriteListItem *favoriteRow(const Glyphmere::TfrmMain &window, int k)
{
    return qobject_cast<Glyphmere::TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(window, "lstbxFavorites")->Item(k));
}

// The fonts of the ticked rows, top to bottom.
inline QStringList rowFonts(const Glyphmere::TfrmMain &window)
{
    QStringList names;
    for (int k = 1; k < AppTest::Part<Tovi::WidgetListBox>(window, "lstbxFavorites")->Count();
         ++k) {
        auto *row = favoriteRow(window, k);
        names << (row && row->FontProperty() ? row->FontProperty()->RealName()
                                             : QStringLiteral("?"));
    }
    return names;
}

// Clicks one of a row's round buttons ("buttoncopy", "buttondetail", ...),
// which must be there and shown.
inline void clickPart(QWidget *row, const char *name)
{
    QVERIFY2(row, name);
    auto *button = row->findChild<Tovi::CircleButton *>(QString::fromLatin1(name));
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The detail windows on the screen, oldest first.
inline QList<Glyphmere::TfrmDetailDialog *> detailWindows()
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
bool whileModal(QObject *context, Open &&open, Step &&step)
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

// WhileModal on the About window, opened as a keyboard user would: Space
// on its button.
template<class Step>
bool whileAboutWindow(QObject *context, const QWidget &window, Step &&step)
{
    return whileModal<Glyphmere::TfrmVersion>(
        context,
        [&] {
            if (QWidget *button = Part<QWidget>(window, "btnVersion")) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
            }
        },
        step);
}

} // namespace AppTest
