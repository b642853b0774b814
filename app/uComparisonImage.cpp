/*
 * Draws the favourites list as one picture and puts it on the clipboard. TComparisonCopier::Copy
 * has Board take a snapshot of the rows on the window's thread, where the TComparisonImage
 * constructor limits the size, makes the fonts and shapes the text. Start moves the image to a
 * worker thread, where Render paints it and the PNG is encoded; Finished comes back queued to the
 * window's thread and hands over both. FGeneration numbers the requests, and FNewest carries the
 * newest number to the worker, so an outdated picture stops early and never reaches the clipboard.
 */
#include "uComparisonImage.h"

#include "FavoritesPane.h"
#include "FeatureNames.h"
#include "SampleFont.h"
#include "ShapedSampleText.h"
#include "uFaceBar.h"
#include "uFavoriteListItem.h"
#include "uFavoriteListItemParts.h"

#include "Tovi.ColorButton.h"
#include "Tovi.GlyphCoverage.h"
#include "Tovi.Lang.h"
#include "Tovi.Platform.Clipboard.h"
#include "Tovi.Shapes.h"
#include "Tovi.SvgPicture.h"
#include "Tovi.WidgetListBox.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Glyphmere {

namespace {

// As on screen: a row only ever shows what fits its width.
constexpr qsizetype kMaxDrawnSample = 4096;

const char kCopyCaption[] = "Copy comparison as image";
const char kMenuName[] = "Comparison";
const char kLeftOutCaption[] = "%1 more rows left out of this picture";
const char kDrawnCaption[] = "Size %1, %2";
const char kCopyDoubleCaption[] = "Copy comparison as image at twice the size";

QString Cut(const QString &text)
{
    if (text.size() <= kMaxDrawnSample)
        return text;
    qsizetype cut = kMaxDrawnSample;
    // A cut between the halves of a surrogate pair would leave half a character, so the text ends
    // one unit earlier, at 4095.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

// The order matters: the ratio is clamped first because the width limit is divided by it, and both
// must be final before the rows that fit are counted. FFonts, FShaped and FLacking then each hold
// one entry per drawn row, and Render and PaintRow index them alike.
TComparisonImage::TComparisonImage(std::vector<TComparisonRow> rows, const TComparisonLook &look,
                                   const QString &leftOutFormat)
    : FRows(std::move(rows))
    , FLook(look)
    , FLeftOutFormat(leftOutFormat)
{
    FLook.DevicePixelRatio = std::clamp<qreal>(FLook.DevicePixelRatio, 1, 8);
    const qreal dpr = FLook.DevicePixelRatio;
    FLook.Width = std::clamp(FLook.Width, 1, int(kMaxDeviceWidth / dpr));
    FLook.RowHeight = std::max(1, FLook.RowHeight);

    // The tallest picture the limits allow, in logical pixels.
    const qint64 deviceWidth = qint64(std::ceil(FLook.Width * dpr));
    // Two limits meet here, the height alone and the pixels in all: where the pixel limit is the
    // tighter one, a board twice as wide may be only half as tall.
    const qint64 deviceHeight = std::min<qint64>(kMaxDeviceHeight, kMaxDevicePixels / deviceWidth);
    const qint64 maxHeight = qint64(deviceHeight / dpr) - CaptionHeight();
    const qint64 count = qint64(FRows.size());
    // When the rows do not all fit, room for the note comes off first: were maxHeight 1000, a row
    // 50 and the note 20, then 20 rows would fit whole, but of 21 only 980 / 50 = 19 are drawn and
    // 2 are left out. LogicalSize adds the same parts up again, so a change here belongs there
    // too.
    if (count * FLook.RowHeight <= maxHeight)
        FRowsDrawn = int(count);
    else
        FRowsDrawn = int(std::max<qint64>(0, (maxHeight - kNoteHeight) / FLook.RowHeight));

    // Made here, on the thread that knows the faces, one new font each:
    // no font drawn on the window's thread shares its engine cache.
    FFonts.reserve(size_t(FRowsDrawn));
    for (int k = 0; k < FRowsDrawn; ++k)
        FFonts.push_back(SampleFont(FRows[size_t(k)].TextSettings));
    FShaped.resize(size_t(FRowsDrawn));
    FLacking.resize(size_t(FRowsDrawn));
    if (!FLook.Features || FLook.Features->IsDefault())
        return;
    for (int k = 0; k < FRowsDrawn; ++k) {
        const TComparisonRow &row = FRows[size_t(k)];
        // A font of its own, so the drawing thread's font shares nothing
        // with what shaping loaded here.
        ShapedText shaped = Shaper::Instance().Shape(SampleFont(row.TextSettings), Cut(row.Text),
                                                     *FLook.Features);
        QStringList lacking;
        for (const QList<OpenTypeTag> *tags : {&shaped.LackingFeatures, &shaped.LackingAxes}) {
            for (OpenTypeTag tag : *tags)
                lacking.append(
                    QString(FLook.LackingFormat).replace(QStringLiteral("%1"), TagToString(tag)));
        }
        if (shaped.ColorKept)
            lacking.append(FLook.ColorKeptMarker);
        // Stored before the check below, so a row that is then drawn as plain text still shows
        // what its font lacks.
        FLacking[size_t(k)] = lacking.join(QStringLiteral(", "));
        if (!shaped.Valid || !shaped.ChangesDrawing)
            continue;
        // Its face belongs to this thread; the drawing thread makes its own.
        shaped.Font = QRawFont();
        FShaped[size_t(k)] = std::move(shaped);
    }
}

QSize TComparisonImage::LogicalSize() const
{
    const int note = RowsLeftOut() > 0 ? kNoteHeight : 0;
    // At least 1 high, since an image of height 0 would be null and look like a stopped or failed
    // one.
    return QSize(FLook.Width, std::max(1, FRowsDrawn * FLook.RowHeight + note + CaptionHeight()));
}

QString TComparisonImage::LeftOutText() const
{
    return QString(FLeftOutFormat).replace(QStringLiteral("%1"), QString::number(RowsLeftOut()));
}

// Paints from what the constructor prepared and changes no member, so it can run away from the
// window's thread. A null image means that it could not be allocated or that stopped() returned
// true before some row.
QImage TComparisonImage::Render(const std::function<bool()> &stopped) const
{
    const QSize logical = LogicalSize();
    const qreal dpr = FLook.DevicePixelRatio;
    // Rounded up, so a fraction of a pixel is kept: 401 wide at a ratio of 1.25 is 501.25 and
    // gives 502.
    QImage image(
        QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))),
        QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(dpr);
    image.fill(QColor::fromRgba(FLook.BackColor));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Its own: the shared one belongs to the window's thread.
    Tovi::TGlyphCoverage coverage;
    for (int k = 0; k < FRowsDrawn; ++k) {
        if (stopped && stopped())
            return QImage();
        const TComparisonRow &row = FRows[size_t(k)];
        const QFont &font = FFonts[size_t(k)];
        const ShapedText &shaped = FShaped[size_t(k)];
        QString missing = row.MissingText;
        // A MissingText that was given is drawn as it is; without one the count is made here, and
        // a count of 0 leaves the marker out. An empty MissingFormat skips the counting.
        if (missing.isEmpty() && !row.MissingFormat.isEmpty()) {
            // A shaped run counts what it lacks itself, as its row does.
            const int count = shaped.Valid ? shaped.Missing.Count
                                           : coverage.Missing(font, row.Counted).Count;
            if (count > 0)
                missing = QString(row.MissingFormat).arg(count);
        }
        PaintRow(painter, row, font, shaped, missing, k * FLook.RowHeight);
    }
    const int note = RowsLeftOut() > 0 ? kNoteHeight : 0;
    if (note)
        PaintNote(painter, FRowsDrawn * FLook.RowHeight);
    if (CaptionHeight())
        PaintCaption(painter, FRowsDrawn * FLook.RowHeight + note);
    return image;
}

// Paints the name bar and, below it, the sample. The row must be the element of FRows itself, not
// a copy, because its index into FLacking is worked out from its address. The notes are placed
// before the name, since they decide where it has to end.
void TComparisonImage::PaintRow(QPainter &painter, const TComparisonRow &row, const QFont &font,
                                const ShapedText &shaped, const QString &missing, int top) const
{
    const int w = FLook.Width;
    const int h = FLook.RowHeight;
    painter.save();
    painter.setClipRect(QRect(0, top, w, h));

    // The name bar, with the row's markers where the row has them.
    painter.fillRect(QRect(0, top, w, kNameBarHeight), QColor::fromRgba(0xFF404040));
    // The markers have fixed places from the right edge: at a width of 600 this is 446, so MONO
    // starts there, the flag at 486, and the missing count ends at 442. The notes then end at 334,
    // or at 438 without a count.
    const int statusLeft = w - 2 - 64 - 24 - 64;
    painter.setPen(Qt::white);
    QFont small = FLook.NameFont;
    small.setPixelSize(12);
    // Right to left from the missing count: the chosen features and axes
    // the font lacks, then which face was drawn, in the row's colour for it.
    int nameRight = statusLeft - 4;
    int right = missing.isEmpty() ? statusLeft - 8 : statusLeft - 112;
    const auto note = [&](const QString &text, QRgb color) {
        // A note takes at most half the room to its left, so the next one and the name keep some:
        // from 334 the first gets up to 165, which moves right to 161, and the second up to 78.
        const int width = std::min(QFontMetrics(small).horizontalAdvance(text) + 2,
                                   std::max(0, right - 4) / 2);
        painter.save();
        painter.setFont(small);
        painter.setPen(QColor::fromRgba(color));
        painter.drawText(QRectF(right - width, top + 2, width, 20),
                         int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine), text);
        painter.restore();
        nameRight = right - width - 4;
        right = nameRight - 4;
    };
    const QString &lacking = FLacking[size_t(&row - FRows.data())];
    if (!lacking.isEmpty())
        note(lacking, 0xFFC8C8C8);
    if (!row.FaceText.isEmpty())
        note(row.FaceText, kFaceTextColor);
    painter.setFont(FLook.NameFont);
    painter.drawText(QRectF(4, top, std::max(0, nameRight - 4), kNameBarHeight),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), row.Name);
    if (row.IsMonoSpace) {
        QFont mono(QStringLiteral("Courier New"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(12);
        painter.setFont(mono);
        painter.drawText(QRectF(statusLeft, top + 2, 40, 20),
                         int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                         QStringLiteral("MONO"));
    }
    if (!missing.isEmpty()) {
        painter.setFont(small);
        painter.setPen(QColor::fromRgba(0xFFFFB347));
        painter.drawText(QRectF(std::max(0, statusLeft - 104), top + 2, 100, 20),
                         int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine), missing);
    }
    if (row.IsJapanese) {
        Tovi::renderSvg(&painter, QStringLiteral(":/glyphmere/icons/flag-japan.svg"),
                        QRectF(statusLeft + 40, top + 2 + 4, 20, 12));
    }

    // The sample, in the row's font alone: no glyph of another font.
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(row.TextSettings.FontColor));
    // Negative sizes in a very narrow or low picture become 0. The clip set from this replaces the
    // whole row's, so tall glyphs cannot run up into the name bar; restore() takes it off again.
    const QRectF area(2, top + kNameBarHeight, std::max(0, w - 4), std::max(0, h - kNameBarHeight));
    painter.setClipRect(area.toAlignedRect());
    if (shaped.Valid)
        Shaper::Draw(
            painter, shaped,
            QPointF(area.left(), ShapedSampleText::BaselineIn(area, font, Qt::AlignVCenter)), font);
    else
        painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                         Cut(row.Text));
    if (FLook.MetricLines)
        PaintMetricLines(painter, painter.font(), area, FLook.BackColor,
                         row.TextSettings.FontColor);
    painter.restore();
}

void TComparisonImage::PaintNote(QPainter &painter, int top) const
{
    painter.save();
    const QRect bar(0, top, FLook.Width, kNoteHeight);
    painter.fillRect(bar, QColor::fromRgba(0xFF404040));
    painter.setPen(Qt::white);
    painter.setFont(FLook.NameFont);
    painter.drawText(QRectF(bar).adjusted(4, 0, -4, 0),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), LeftOutText());
    painter.restore();
}

void TComparisonImage::PaintCaption(QPainter &painter, int top) const
{
    // Under the rows, so a picture with it lines up with one without.
    painter.save();
    const QRect bar(0, top, FLook.Width, kCaptionHeight);
    painter.fillRect(bar, QColor::fromRgba(0xFF303030));
    painter.setPen(QColor::fromRgba(0xFFD0D0D0));
    painter.setFont(FLook.NameFont);
    painter.drawText(QRectF(bar).adjusted(4, 0, -4, 0),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), FLook.Caption);
    painter.restore();
}

// Makes the two actions and the menu with the window as their parent. The window, favorites and
// lang are all used at once, so none may be null.
TComparisonCopier::TComparisonCopier(QWidget *window, FavoritesPane *favorites, Tovi::TLang *lang)
    : QObject(window)
    , FWindow(window)
    , m_favorites(favorites)
    , m_lang(lang)
{
    setObjectName(QStringLiteral("ComparisonCopier"));
    const QString caption = m_lang->Translate(QString::fromLatin1(kCopyCaption));

    FCopyAction = new QAction(caption, FWindow);
    FCopyAction->setObjectName(QStringLiteral("actionCopyComparison"));
    FCopyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    FCopyAction->setShortcutContext(Qt::WindowShortcut);
    FCopyAction->setToolTip(caption);
    FCopyAction->setStatusTip(caption);
    // On the window itself, so the shortcut works while the menu is closed. The double-size action
    // is not added there and is reached through the menu.
    FWindow->addAction(FCopyAction);
    connect(FCopyAction, &QAction::triggered, this, [this] { Copy(); });

    const QString doubleCaption = m_lang->Translate(QString::fromLatin1(kCopyDoubleCaption));
    FCopyDoubleAction = new QAction(doubleCaption, FWindow);
    FCopyDoubleAction->setObjectName(QStringLiteral("actionCopyComparison2x"));
    FCopyDoubleAction->setToolTip(doubleCaption);
    FCopyDoubleAction->setStatusTip(doubleCaption);
    connect(FCopyDoubleAction, &QAction::triggered, this, [this] { Copy(2); });

    FMenu = new QMenu(FWindow);
    FMenu->setObjectName(QStringLiteral("menuFavorites"));
    FMenu->setAccessibleName(m_lang->Translate(QString::fromLatin1(kMenuName)));
    FMenu->addAction(FCopyAction);
    FMenu->addAction(FCopyDoubleAction);

    // Right click and the menu key both arrive as a context menu request.
    Tovi::TWidgetListBox *list = m_favorites->favoritesList();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &TComparisonCopier::ShowMenu);
}

void TComparisonCopier::ShowMenu(const QPoint &at)
{
    Tovi::TWidgetListBox *list = m_favorites->favoritesList();
    FMenu->popup(list->mapToGlobal(at));
    // The application lists it as its child while it is open; Qt tells
    // nobody.
    QAccessibleEvent added(FMenu, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&added);
}

TComparisonImage TComparisonCopier::Board(qreal scale) const
{
    Tovi::TWidgetListBox *list = m_favorites->favoritesList();
    std::vector<TComparisonRow> rows;
    rows.reserve(size_t(list->Count()));
    QFont nameFont;
    bool haveNameFont = false;
    for (int k = 0; k < list->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(list->Item(k));
        // The top row before any selection shows no font.
        if (!row || !row->FontProperty())
            continue;
        // One name font serves the whole picture, taken from the first row that has its parts; if
        // no row has them, the 16-pixel default below steps in.
        if (!haveNameFont) {
            if (const TFavoriteListItemParts *parts = row->Parts()) {
                nameFont = parts->fontname->font();
                haveNameFont = true;
            }
        }
        const Tovi::TFontProperty *font = row->FontProperty();
        // The face as the row draws it now: a row off screen has not looked.
        const QString face = DrawnFaceText(SampleFace(row->TextSettings()), row->AskedFace(), row);
        // Counted as the picture is drawn: a row off screen has not counted
        // its sample yet, and counting opens each face.
        rows.push_back({font->DisplayName(), row->Text(), row->TextSettings(), font->IsMonoSpace(),
                        font->IsJapanese(), QString(), Tovi::TGlyphCoverage::MarkerFormat(row),
                        row->Text().mid(row->PadSpaces().size()), face});
    }
    if (!haveNameFont)
        nameFont.setPixelSize(16);

    TComparisonLook look;
    const int width = list->Content()->width();
    if (width > 0)
        look.Width = width;
    look.RowHeight = list->ItemHeight();
    look.BackColor = m_favorites->backColor();
    look.NameFont = nameFont;
    // Past the picture's limits the image takes fewer rows, never more pixels.
    look.DevicePixelRatio = list->devicePixelRatioF() * std::clamp<qreal>(scale, 1, 4);
    look.Caption = m_lang->Translate(QString::fromLatin1(kDrawnCaption))
                       .arg(m_favorites->sampleSize())
                       .arg(m_favorites->styleCaption());
    look.MetricLines = m_favorites->sampleMetrics().Lines;
    look.Features = m_favorites->Features();
    look.LackingFormat = FeatureNames::LackingMarkerFormat(m_favorites);
    look.ColorKeptMarker = FeatureNames::ColorKeptMarker(m_favorites);
    return TComparisonImage(std::move(rows), look,
                            m_lang->Translate(QString::fromLatin1(kLeftOutCaption)));
}

// True means that a picture was asked for, not that it is on the clipboard: OnCopied tells that.
// False comes back without a clipboard service or without rows, and then a picture already under
// way goes on undisturbed, as the generation has not changed.
bool TComparisonCopier::Copy(qreal scale)
{
    auto clipboard = Tovi::TPlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return false;
    TComparisonImage board = Board(scale);
    if (board.RowsDrawn() == 0 && board.RowsLeftOut() == 0)
        return false;
    // Raised before anything is started or queued, because this is what makes a running Render
    // return at its next row.
    const int generation = ++FGeneration;
    FNewest->store(generation);
    // There is one waiting place: of copies 2 and 3 asked for while 1 is being drawn, 3 takes the
    // place of 2, and 2 is never drawn.
    if (FBusy) {
        // The picture being drawn stops; this one follows it, unless a
        // newer one comes first.
        FPending.emplace(std::move(board));
        FPendingGeneration = generation;
        return true;
    }
    Start(std::move(board), generation);
    return true;
}

// Called with FBusy false, from Copy or Finished. The worker thread is made by the first copy and
// kept for later ones; the job runs there because FRenderer, the call's context object, lives
// there.
void TComparisonCopier::Start(TComparisonImage board, int generation)
{
    if (!FThread) {
        FThread = new QThread;
        FThread->setObjectName(QStringLiteral("ComparisonPictures"));
        FRenderer = new QObject;
        FRenderer->moveToThread(FThread);
        FThread->start();
    }
    FBusy = true;
    ++FStarted;
    // Drawing and encoding the largest board take seconds; the window
    // stays live, and one picture is drawn at a time.
    QMetaObject::invokeMethod(
        FRenderer,
        [this, board = std::move(board), generation, newest = FNewest] {
            const auto stopped = [&] { return newest->load() != generation; };
            QImage image = board.Render(stopped);
            QByteArray png;
            if (!image.isNull() && !stopped()) {
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                if (!image.save(&buffer, "PNG"))
                    png.clear();
            }
            // A newer copy may have come during the encoding. The job reports back even so, with a
            // null image, because Finished is what clears FBusy and starts the waiting picture.
            if (stopped())
                image = QImage();
            QMetaObject::invokeMethod(
                this,
                [this, image = std::move(image), png = std::move(png), generation] {
                    Finished(image, png, generation);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Runs on the window's thread after a job, completed or stopped. The waiting picture starts first,
// since the returns below must not hold it back; the one just done is then dropped, as a waiting
// picture means a newer generation.
void TComparisonCopier::Finished(const QImage &image, const QByteArray &png, int generation)
{
    FBusy = false;
    if (FPending) {
        TComparisonImage next = std::move(*FPending);
        FPending.reset();
        Start(std::move(next), FPendingGeneration);
    }
    if (generation != FGeneration || image.isNull())
        return;
    auto clipboard = Tovi::TPlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return;
    clipboard->SetClipboardImage(image, png);
    Q_EMIT OnCopied();
}

// quit() lets the running job return and wait() holds until it has, because the job still uses
// this object to report back. FRenderer can be deleted from here once its thread has ended, and
// jobs not yet begun go with it. A Finished still queued is dropped along with this QObject.
TComparisonCopier::~TComparisonCopier()
{
    // Everything asked for is stale now: the picture stops at its next row.
    FNewest->store(-1);
    FPending.reset();
    if (FThread) {
        FThread->quit();
        FThread->wait();
        delete FRenderer;
        delete FThread;
    }
}

} // namespace Glyphmere
