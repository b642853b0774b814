#pragma once

// Steps on the main window that more than one window benchmark times.

#include "BenchCommon.h"
#include "LoadingOverlay.h"

#include "uMain.h"

#include "Tovi.FontList.Helper.h"
#include "Tovi.ListBox.h"
#include "Tovi.Shapes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest>

namespace Bench {

// Shows the window and waits for the families and their faces to load;
// false when that takes over two minutes.
inline bool ShowLoaded(Glyphmere::TfrmMain &window)
{
    window.show();
    return QTest::qWaitFor(
        [&] { return !window.nameList()->rectWaiter->isVisible() && Tovi::RunningLoads() == 0; },
        120000);
}

// The first `rows` families ticked, the others not.
inline void TickFirst(Glyphmere::TfrmMain &window, int rows)
{
    for (int k = 0; k < window.nameList()->lstbxFontNames->count(); ++k)
        window.nameList()->lstbxFontNames->item(k)->setCheckState(k < rows ? Qt::Checked
                                                                           : Qt::Unchecked);
}

// One sample keystroke with the first `rows` families ticked, painting
// included: the median of 41, in milliseconds.
inline double SampleKeystrokeMs(Glyphmere::TfrmMain &window, int rows)
{
    TickFirst(window, rows);
    auto *sample = window.findChild<QLineEdit *>(QStringLiteral("edtSample"));
    sample->setFocus();
    QCoreApplication::processEvents();
    int n = 0;
    return MedianMs(41, [&] {
        // Type and take back, so the text stays short.
        if (n++ % 2)
            QTest::keyClick(sample, Qt::Key_Backspace);
        else
            QTest::keyClick(sample, Qt::Key_A);
        window.repaint();
    });
}

} // namespace Bench
