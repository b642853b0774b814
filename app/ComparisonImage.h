#pragma once

#include "SampleMetrics.h"
#include "Shaper.h"

#include "TextSettings.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QThread;
class QWidget;

namespace Tovi {
class Lang;
}

namespace Glyphmere {

class FavoritesPane;

// What one favorites row shows, read from the row's data: the picture
// never needs the row's widgets, so rows off screen cost no widgets.
struct ComparisonRow
{
    QString Name;
    QString Text;
    Tovi::TTextSettings TextSettings;
    bool IsMonoSpace = false;
    bool IsJapanese = false;
    // The row's count of characters its font lacks ("3 missing"); empty for none.
    QString MissingText;
    // When MissingText is empty: the marker's text with "%1" for the count,
    // and the part of Text counted; the picture counts them as it draws.
    QString MissingFormat;
    QString Counted;
    // What the row's name bar says of the face it drew ("Light", "Regular,
    // synthetic bold"); empty when it drew the face asked for.
    QString FaceText;
};

// How the board looks: the list's width and row height in logical pixels,
// its background, the name bar's font and the screen's pixel ratio.
struct ComparisonLook
{
    int Width = 817;
    int RowHeight = 70;
    QRgb BackColor = 0xFFFFFFFF;
    QFont NameFont;
    qreal DevicePixelRatio = 1;
    // The line under the rows that says how they were drawn ("Size 24,
    // Bold"); none when empty.
    QString Caption;
    // The metric lines, drawn over the samples when the rows show them.
    bool MetricLines = false;
    // The features and axes the rows draw with; null for every default.
    std::shared_ptr<const FeatureSettings> Features;
    // A row's marker for each of them its font lacks, "%1" for the tag.
    QString LackingFormat;
    // The marker of a colour font drawn without them.
    QString colorKeptMarker;
};

// The whole board as one picture. Pictures that image viewers, browsers
// and clipboard managers all take: at most kMaxDeviceHeight device pixels
// high (the largest texture side of common GPUs and of Chromium's canvas
// paths) and at most kMaxDevicePixels in all (about 100 MB as 32-bit
// pixels while it is converted). Rows that do not fit are counted in a
// line at the bottom. Each row's font is made where the board is (the face
// loader lives on the window's thread); drawing it takes no more from that
// thread, so it may run on another.
class ComparisonImage
{
public:
    static constexpr int kMaxDeviceHeight = 16384;
    static constexpr int kMaxDeviceWidth = 16384;
    static constexpr qint64 kMaxDevicePixels = 25LL * 1024 * 1024;
    static constexpr int kNoteHeight = 24;
    static constexpr int kNameBarHeight = 24;
    static constexpr int kCaptionHeight = 24;

    // leftOutFormat: the note's text with "%1" for the number of rows
    // left out.
    ComparisonImage(std::vector<ComparisonRow> rows, const ComparisonLook &look,
                    const QString &leftOutFormat);

    // How many rows the picture holds and how many it leaves out.
    int rowsDrawn() const { return m_rowsDrawn; }
    int rowsLeftOut() const { return static_cast<int>(m_rows.size()) - m_rowsDrawn; }
    // The line that counts the rows left out.
    QString leftOutText() const;
    const ComparisonLook &Look() const { return m_look; }
    const std::vector<ComparisonRow> &Rows() const { return m_rows; }
    // The picture's size in logical pixels.
    QSize logicalSize() const;

    // The picture; a null image once stopped asks to stop, checked
    // between rows.
    QImage Render(const std::function<bool()> &stopped = {}) const;

private:
    void paintRow(class QPainter &painter, const ComparisonRow &row, const QFont &font,
                  const ShapedText &shaped, const QString &missing, int top) const;
    void paintNote(class QPainter &painter, int top) const;
    void paintCaption(class QPainter &painter, int top) const;
    int CaptionHeight() const { return m_look.Caption.isEmpty() ? 0 : kCaptionHeight; }

    std::vector<ComparisonRow> m_rows;
    std::vector<QFont> m_fonts;
    // Shaped on the window's thread, which alone may shape, and drawn on
    // any: glyph numbers and outlines only, no face of that thread. Not
    // valid where the toolkit draws the row's text itself.
    std::vector<ShapedText> m_shaped;
    std::vector<QString> m_lacking;
    ComparisonLook m_look;
    QString m_leftOutFormat;
    int m_rowsDrawn = 0;
};

// The favorites list's menu and shortcut that copy the board as a picture.
class ComparisonCopier : public QObject
{
    Q_OBJECT

public:
    // window holds the shortcut and the menu; the board is the favorites'.
    ComparisonCopier(QWidget *window, FavoritesPane *favorites, Tovi::Lang *lang);
    // Stops the picture being drawn, waiting for its row or its encoding to
    // end; that never waits on this thread.
    ~ComparisonCopier() override;

    QAction *CopyAction() const { return m_copyAction; }
    // The same picture at twice the screen's pixels, for print and slides.
    QAction *copyDoubleAction() const { return m_copyDoubleAction; }
    QMenu *Menu() const { return m_menu; }

    // The board as the window shows it now.
    // scale multiplies the screen's pixel ratio.
    ComparisonImage Board(qreal scale = 1) const;
    // Draws the board and encodes its PNG off this thread, then puts it on
    // the clipboard and raises OnCopied. One picture at a time: a copy
    // asked for meanwhile waits, the newest only, and the one being drawn
    // stops at its next row. False when there is no clipboard or nothing
    // to copy.
    bool Copy(qreal scale = 1);
    bool isEncoding() const { return m_busy || m_pending; }
    // Pictures begun so far, drawn whole or stopped.
    int picturesStarted() const { return m_started; }

Q_SIGNALS:
    void OnCopied();

private:
    void ShowMenu(const QPoint &at);
    void Start(ComparisonImage board, int generation);
    void finished(const QImage &image, const QByteArray &png, int generation);

    QWidget *m_window;
    FavoritesPane *m_favorites;
    Tovi::Lang *m_lang;
    QAction *m_copyAction = nullptr;
    QAction *m_copyDoubleAction = nullptr;
    QMenu *m_menu = nullptr;
    // The pictures' own thread, kept from the first copy on: its fonts stay
    // loaded for the next picture, and ending it (which drops them) never
    // holds up a copy.
    QThread *m_thread = nullptr;
    QObject *m_renderer = nullptr;
    bool m_busy = false;
    std::optional<ComparisonImage> m_pending;
    int m_pendingGeneration = 0;
    int m_generation = 0;
    int m_started = 0;
    // The newest generation asked for, read by the worker.
    std::shared_ptr<std::atomic<int>> m_newest = std::make_shared<std::atomic<int>>(0);
};

} // namespace Glyphmere
