#pragma once

#include "Tovi.TextSettings.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QThread;

namespace Glyphmere {

class TfrmMain;

// What one favorites row shows, read from the row's data: the picture
// never needs the row's widgets, so rows off screen cost no widgets.
struct TComparisonRow
{
    QString Name;
    QString Text;
    Tovi::TTextSettings TextSettings;
    bool IsMonoSpace = false;
    bool IsJapanese = false;
    // The row's count of characters its font lacks ("3 missing"); empty for none.
    QString MissingText;
};

// How the board looks: the list's width and row height in logical pixels,
// its background, the name bar's font and the screen's pixel ratio.
struct TComparisonLook
{
    int Width = 817;
    int RowHeight = 70;
    QRgb BackColor = 0xFFFFFFFF;
    QFont NameFont;
    qreal DevicePixelRatio = 1;
};

// The whole board as one picture. Pictures that image viewers, browsers
// and clipboard managers all take: at most kMaxDeviceHeight device pixels
// high (the largest texture side of common GPUs and of Chromium's canvas
// paths) and at most kMaxDevicePixels in all (about 100 MB as 32-bit
// pixels while it is converted). Rows that do not fit are counted in a
// line at the bottom.
class TComparisonImage
{
public:
    static constexpr int kMaxDeviceHeight = 16384;
    static constexpr int kMaxDeviceWidth = 16384;
    static constexpr qint64 kMaxDevicePixels = 25LL * 1024 * 1024;
    static constexpr int kNoteHeight = 24;
    static constexpr int kNameBarHeight = 24;

    // leftOutFormat: the note's text with "%1" for the number of rows
    // left out.
    TComparisonImage(std::vector<TComparisonRow> rows, const TComparisonLook &look,
                     const QString &leftOutFormat);

    // How many rows the picture holds and how many it leaves out.
    int RowsDrawn() const { return FRowsDrawn; }
    int RowsLeftOut() const { return static_cast<int>(FRows.size()) - FRowsDrawn; }
    // The line that counts the rows left out.
    QString LeftOutText() const;
    const TComparisonLook &Look() const { return FLook; }
    // The picture's size in logical pixels.
    QSize LogicalSize() const;

    QImage Render() const;

private:
    void PaintRow(class QPainter &painter, const TComparisonRow &row, int top) const;
    void PaintNote(class QPainter &painter, int top) const;

    std::vector<TComparisonRow> FRows;
    TComparisonLook FLook;
    QString FLeftOutFormat;
    int FRowsDrawn = 0;
};

// The favorites list's menu and shortcut that copy the board as a picture.
class TComparisonCopier : public QObject
{
    Q_OBJECT

public:
    explicit TComparisonCopier(TfrmMain *window);
    // Waits for a picture still being encoded; that takes a second or two
    // at the most and never waits on this thread.
    ~TComparisonCopier() override;

    QAction *CopyAction() const { return FCopyAction; }
    QMenu *Menu() const { return FMenu; }

    // The board as the window shows it now.
    TComparisonImage Board() const;
    // Draws the board and puts it on the clipboard once its PNG is encoded,
    // off this thread, then raises OnCopied; the newest copy wins. False
    // when there is no clipboard or nothing to copy.
    bool Copy();
    bool IsEncoding() const { return !FWorkers.empty(); }

Q_SIGNALS:
    void OnCopied();

private:
    void ShowMenu(const QPoint &at);

    TfrmMain *FWindow;
    QAction *FCopyAction = nullptr;
    QMenu *FMenu = nullptr;
    std::vector<QThread *> FWorkers;
    int FGeneration = 0;
};

} // namespace Glyphmere
