#pragma once

// Steps on the main window that more than one window benchmark times.

#include "BenchCommon.h"
#include "LoadingOverlay.h"

#include "uMain.h"

#include "ListBox.h"
#include "Shapes.h"
#include "Tovi.FontList.Helper.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest>

namespace Bench {

// A control of the window by its objectName, as the tests find it: the
// windows keep their controls to themselves.
template<class T>
T *Part(const QObject &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

inline Tovi::ListBox *NameList(const Glyphmere::TfrmMain &window)
{
    return Part<Tovi::ListBox>(window, "lstbxFontNames");
}

// The loading overlay is up or a load still runs.
inline bool Loading(const Glyphmere::TfrmMain &window)
{
    return Part<QWidget>(window, "rectWaiter")->isVisible() || Tovi::runningLoads() > 0;
}

// Shows the window and waits for the families and their faces to load;
// false when that takes over two minutes.
inline bool showLoaded(Glyphmere::TfrmMain &window)
{
    window.show();
    return QTest::qWaitFor([&] { return !Bench::Loading(window); }, 120000);
}

inline int RowCount(const Glyphmere::TfrmMain &window)
{
    return Bench::NameList(window)->model()->rowCount();
}

// The family a name-list row stands for, or null past the end.
inline Tovi::TFontProperty *fontAt(const Glyphmere::TfrmMain &window, int row)
{
    const QAbstractItemModel *model = NameList(window)->model();
    return model->data(model->index(row, 0), Tovi::FontPropertyRole).value<Tovi::TFontProperty *>();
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

// Ticks or unticks a row as the program does, the selection left alone:
// the figures are the tick's own work.
inline void Tick(const Glyphmere::TfrmMain &window, int row, bool on)
{
    QAbstractItemModel *model = Bench::NameList(window)->model();
    model->setData(model->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// The first `rows` families ticked, the others not.
inline void tickFirst(Glyphmere::TfrmMain &window, int rows)
{
    for (int k = 0; k < RowCount(window); ++k)
        Tick(window, k, k < rows);
}

// One sample keystroke with the first `rows` families ticked, painting
// included: the median of 41, in milliseconds.
inline double sampleKeystrokeMs(Glyphmere::TfrmMain &window, int rows)
{
    tickFirst(window, rows);
    auto *sample = window.findChild<QLineEdit *>(QStringLiteral("edtSample"));
    sample->setFocus();
    QCoreApplication::processEvents();
    int n = 0;
    return medianMs(41, [&] {
        // Type and take back, so the text stays short.
        if (n++ % 2)
            QTest::keyClick(sample, Qt::Key_Backspace);
        else
            QTest::keyClick(sample, Qt::Key_A);
        window.repaint();
    });
}

// One filter keystroke with the first `rows` families ticked, up to the
// reloaded list with its ticks back: the median of 9, in milliseconds. Both
// filters keep every synthetic family, so each reload ticks `rows` again.
inline double filterKeystrokeMs(Glyphmere::TfrmMain &window, int rows)
{
    tickFirst(window, rows);
    auto *filter = Part<QLineEdit>(window, "edtFontFilter");
    int n = 0;
    return medianMs(9, [&] {
        filter->setText(n++ % 2 ? QStringLiteral("synthetic") : QStringLiteral("s"));
        while (Loading(window))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
}

} // namespace Bench
