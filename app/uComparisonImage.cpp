/*
 * Draws the favourites list as one picture and puts it on the clipboard. Board collects a row for
 * each favourite that has a font, together with the look of the list, into a TComparisonImage,
 * which holds no widgets and settles in its constructor how many rows fit the size limits. Render
 * then paints those rows and, if some were left out, a note with their number. Copy does this in
 * the window's thread and leaves only the PNG encoding to a worker; the clipboard is set when that
 * worker finishes, unless a newer copy has started.
 */
#include "uComparisonImage.h"

#include "uFavoriteListItem.h"
#include "uFavoriteListItemParts.h"
#include "uMain.h"

#include "Tovi.ColorButton.h"
#include "Tovi.GlyphCoverage.h"
#include "Tovi.Lang.h"
#include "Tovi.Platform.Clipboard.h"
#include "Tovi.Shapes.h"
#include "Tovi.SvgPicture.h"
#include "Tovi.WidgetListBox.h"

#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Glyphmere {

namespace {

// As on screen: a row only ever shows what fits its width.
constexpr qsizetype kMaxDrawnSample = 4096;

// These English texts are also the keys handed to Translate, so changing one means changing its
// entry in the translations.
const char kCopyCaption[] = "Copy comparison as image";
const char kMenuName[] = "Comparison";
const char kLeftOutCaption[] = "%1 more rows left out of this picture";

QString Cut(const QString &text)
{
    if (text.size() <= kMaxDrawnSample)
        return text;
    qsizetype cut = kMaxDrawnSample;
    // A high surrogate in the last kept place would lose its other half, so the cut falls one unit
    // earlier, at 4095.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

TComparisonImage::TComparisonImage(std::vector<TComparisonRow> rows, const TComparisonLook &look,
                                   const QString &leftOutFormat)
    : FRows(std::move(rows))
    , FLook(look)
    , FLeftOutFormat(leftOutFormat)
{
    FLook.DevicePixelRatio = std::clamp<qreal>(FLook.DevicePixelRatio, 1, 8);
    const qreal dpr = FLook.DevicePixelRatio;
    // Rounded down, so that multiplying by dpr and rounding up again in Render cannot pass
    // kMaxDeviceWidth. The lower bound of 1 also keeps the division by deviceWidth below from
    // meeting zero.
    FLook.Width = std::clamp(FLook.Width, 1, int(kMaxDeviceWidth / dpr));
    FLook.RowHeight = std::max(1, FLook.RowHeight);

    // The tallest picture the limits allow, in logical pixels.
    const qint64 deviceWidth = qint64(std::ceil(FLook.Width * dpr));
    // Two limits apply: the height itself, and the total pixel count, which allows less height the
    // wider the picture is.
    const qint64 deviceHeight = std::min<qint64>(kMaxDeviceHeight, kMaxDevicePixels / deviceWidth);
    const qint64 maxHeight = qint64(deviceHeight / dpr);
    const qint64 count = qint64(FRows.size());
    // Room for the note is set aside only when rows must go. If maxHeight were 1000, the note 24
    // and a row 60, twenty rows would need 1200, so (1000 - 24) / 60 = 16 are drawn.
    if (count * FLook.RowHeight <= maxHeight)
        FRowsDrawn = int(count);
    else
        FRowsDrawn = int(std::max<qint64>(0, (maxHeight - kNoteHeight) / FLook.RowHeight));
}

QSize TComparisonImage::LogicalSize() const
{
    const int note = RowsLeftOut() > 0 ? kNoteHeight : 0;
    // At least one pixel high, since a QImage without height is null.
    return QSize(FLook.Width, std::max(1, FRowsDrawn * FLook.RowHeight + note));
}

QString TComparisonImage::LeftOutText() const
{
    // A plain replace leaves a translation that lacks %1 as it is. It works on a copy, because
    // replace changes the string it is called on.
    return QString(FLeftOutFormat).replace(QStringLiteral("%1"), QString::number(RowsLeftOut()));
}

QImage TComparisonImage::Render() const
{
    const QSize logical = LogicalSize();
    const qreal dpr = FLook.DevicePixelRatio;
    QImage image(
        QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))),
        QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its memory cannot be had; Copy checks for this.
    if (image.isNull())
        return image;
    // From here on the painter works in logical pixels, so the row code needs no scaling of its
    // own.
    image.setDevicePixelRatio(dpr);
    image.fill(QColor::fromRgba(FLook.BackColor));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int k = 0; k < FRowsDrawn; ++k)
        PaintRow(painter, FRows[size_t(k)], k * FLook.RowHeight);
    if (RowsLeftOut() > 0)
        PaintNote(painter, FRowsDrawn * FLook.RowHeight);
    return image;
}

void TComparisonImage::PaintRow(QPainter &painter, const TComparisonRow &row, int top) const
{
    const int w = FLook.Width;
    const int h = FLook.RowHeight;
    painter.save();
    painter.setClipRect(QRect(0, top, w, h));

    // The name bar, with the row's markers where the row has them.
    painter.fillRect(QRect(0, top, w, kNameBarHeight), QColor::fromRgba(0xFF404040));
    // Left edge of the markers, 154 from the right: at width 600 it is 446, with MONO at 446 and
    // the flag at 486. Narrow pictures make it negative, hence the max calls around it.
    const int statusLeft = w - 2 - 64 - 24 - 64;
    painter.setPen(Qt::white);
    painter.setFont(FLook.NameFont);
    painter.drawText(QRectF(4, top, std::max(0, statusLeft - 8), kNameBarHeight),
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
    if (!row.MissingText.isEmpty()) {
        QFont small = FLook.NameFont;
        small.setPixelSize(12);
        painter.setFont(small);
        painter.setPen(QColor::fromRgba(0xFFFFB347));
        painter.drawText(QRectF(std::max(0, statusLeft - 104), top + 2, 100, 20),
                         int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine),
                         row.MissingText);
    }
    if (row.IsJapanese) {
        Tovi::renderSvg(&painter, QStringLiteral(":/glyphmere/icons/flag-japan.svg"),
                        QRectF(statusLeft + 40, top + 2 + 4, 20, 12));
    }

    // The sample, in the row's font alone: no glyph of another font.
    painter.setFont(Tovi::SampleFont(row.TextSettings));
    painter.setPen(QColor::fromRgba(row.TextSettings.FontColor));
    const QRectF area(2, top + kNameBarHeight, std::max(0, w - 4), std::max(0, h - kNameBarHeight));
    // This replaces the row's clip, keeping tall glyphs out of the name bar; restore brings the
    // old clip back.
    painter.setClipRect(area.toAlignedRect());
    painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                     Cut(row.Text));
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

TComparisonCopier::TComparisonCopier(TfrmMain *window)
    : QObject(window)
    , FWindow(window)
{
    setObjectName(QStringLiteral("ComparisonCopier"));
    Tovi::TLang *lang = FWindow->Lang();
    const QString caption = lang->Translate(QString::fromLatin1(kCopyCaption));

    FCopyAction = new QAction(caption, FWindow);
    FCopyAction->setObjectName(QStringLiteral("actionCopyComparison"));
    FCopyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    FCopyAction->setShortcutContext(Qt::WindowShortcut);
    FCopyAction->setToolTip(caption);
    FCopyAction->setStatusTip(caption);
    // The shortcut works through the window the action is added to, without the menu being open.
    FWindow->addAction(FCopyAction);
    connect(FCopyAction, &QAction::triggered, this, [this] { Copy(); });

    FMenu = new QMenu(FWindow);
    FMenu->setObjectName(QStringLiteral("menuFavorites"));
    FMenu->setAccessibleName(lang->Translate(QString::fromLatin1(kMenuName)));
    FMenu->addAction(FCopyAction);

    // Right click and the menu key both arrive as a context menu request.
    Tovi::TWidgetListBox *list = FWindow->lstbxFavorites;
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &TComparisonCopier::ShowMenu);
}

void TComparisonCopier::ShowMenu(const QPoint &at)
{
    Tovi::TWidgetListBox *list = FWindow->lstbxFavorites;
    // popup takes screen coordinates and returns at once, without waiting for a choice.
    FMenu->popup(list->mapToGlobal(at));
}

TComparisonImage TComparisonCopier::Board() const
{
    Tovi::TWidgetListBox *list = FWindow->lstbxFavorites;
    std::vector<TComparisonRow> rows;
    rows.reserve(size_t(list->Count()));
    QFont nameFont;
    bool haveNameFont = false;
    for (int k = 0; k < list->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(list->Item(k));
        // The top row before any selection shows no font.
        if (!row || !row->FontProperty())
            continue;
        if (!haveNameFont) {
            if (const TFavoriteListItemParts *parts = row->Parts()) {
                nameFont = parts->fontname->font();
                haveNameFont = true;
            }
        }
        const Tovi::TFontProperty *font = row->FontProperty();
        // Counted here: a row off screen has not counted its sample yet.
        const QString sample = row->Text().mid(row->PadSpaces().size());
        const int missing = Tovi::TGlyphCoverage::Instance()
                                .Missing(Tovi::SampleFont(row->TextSettings()), sample)
                                .Count;
        rows.push_back({font->DisplayName(), row->Text(), row->TextSettings(), font->IsMonoSpace(),
                        font->IsJapanese(), Tovi::TGlyphCoverage::MarkerText(missing, row)});
    }
    // Reached when no row has its parts; otherwise the first row that has them lends its name font
    // to the whole picture.
    if (!haveNameFont)
        nameFont.setPixelSize(16);

    TComparisonLook look;
    const int width = list->Content()->width();
    if (width > 0)
        look.Width = width;
    look.RowHeight = list->ItemHeight();
    look.BackColor = FWindow->btnBackColor->Color();
    look.NameFont = nameFont;
    look.DevicePixelRatio = list->devicePixelRatioF();
    return TComparisonImage(std::move(rows), look,
                            FWindow->Lang()->Translate(QString::fromLatin1(kLeftOutCaption)));
}

bool TComparisonCopier::Copy()
{
    auto clipboard = Tovi::TPlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return false;
    const TComparisonImage board = Board();
    // Only a board without rows is refused. One whose rows were all left out still has its note to
    // show.
    if (board.RowsDrawn() == 0 && board.RowsLeftOut() == 0)
        return false;
    const QImage image = board.Render();
    if (image.isNull())
        return false;

    // Encoding the largest board takes seconds; the window stays live.
    const int generation = ++FGeneration;
    auto png = std::make_shared<QByteArray>();
    // The worker has its own handle on the image and only reads it; the shared pointer keeps the
    // bytes alive until the finishing handler has used them.
    QThread *worker = QThread::create([image, png] {
        QBuffer buffer(png.get());
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            png->clear();
    });
    FWorkers.push_back(worker);
    // With this object as context, the handler runs in its thread and not the worker's, so
    // FWorkers and FGeneration need no lock.
    connect(worker, &QThread::finished, this, [this, worker, image, png, generation] {
        // Taken off the list before deleteLater, or the destructor could delete the same thread
        // again.
        FWorkers.erase(std::remove(FWorkers.begin(), FWorkers.end(), worker), FWorkers.end());
        worker->deleteLater();
        if (generation != FGeneration)
            return;
        auto clipboard = Tovi::TPlatformServices::Current().Get<Tovi::IClipboardService>();
        if (!clipboard)
            return;
        clipboard->SetClipboardImage(image, *png);
        Q_EMIT OnCopied();
    });
    worker->start();
    // True means that encoding has begun; OnCopied tells when the clipboard has been set.
    return true;
}

TComparisonCopier::~TComparisonCopier()
{
    // Blocks until running encodings end, as a QThread must not be deleted while it runs.
    // Finishing handlers not yet delivered are dropped with this object, so the threads are
    // deleted here.
    for (QThread *worker : FWorkers) {
        worker->wait();
        delete worker;
    }
}

} // namespace Glyphmere
