/*
 * Draws the favourite rows as one picture on a worker thread and puts it on the clipboard. Board
 * copies what the rows show on the window's thread, and the ComparisonImage constructor fits that
 * to the size limits and prepares fonts and shaping. Start posts the drawing to the worker, and
 * finished takes the result back on the window's thread. One picture is drawn at a time and at
 * most one waits. A generation number, shared through m_newest, marks older requests as stale, so
 * only the latest reaches the clipboard.
 */
#include "ComparisonImage.h"

#include "FaceBar.h"
#include "FavoriteListItemParts.h"
#include "FavoritesPane.h"
#include "FeatureNames.h"
#include "SampleFont.h"
#include "ShapedSampleText.h"
#include "uFavoriteListItem.h"

#include "ColorButton.h"
#include "GlyphCoverage.h"
#include "Lang.h"
#include "PlatformClipboard.h"
#include "Shapes.h"
#include "SvgPicture.h"
#include "WidgetListBox.h"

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
    // When the last unit kept is the first half of a surrogate pair, it goes as well, leaving 4095
    // units rather than a broken character.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

ComparisonImage::ComparisonImage(std::vector<ComparisonRow> rows, const ComparisonLook &look,
                                 const QString &leftOutFormat)
    : m_rows(std::move(rows))
    , m_look(look)
    , m_leftOutFormat(leftOutFormat)
{
    // The ratio is clamped first because the width limit on the next lines is divided by it.
    m_look.DevicePixelRatio = std::clamp<qreal>(m_look.DevicePixelRatio, 1, 8);
    const qreal dpr = m_look.DevicePixelRatio;
    m_look.Width = std::clamp(m_look.Width, 1, int(kMaxDeviceWidth / dpr));
    m_look.RowHeight = std::max(1, m_look.RowHeight);

    // The tallest picture the limits allow, in logical pixels.
    const qint64 deviceWidth = qint64(std::ceil(m_look.Width * dpr));
    // The height is bounded twice, by its own limit and by the pixel budget, so a wider picture
    // may have to be a lower one. The division rounds down and so stays within the budget.
    const qint64 deviceHeight = std::min<qint64>(kMaxDeviceHeight, kMaxDevicePixels / deviceWidth);
    const qint64 maxHeight = qint64(deviceHeight / dpr) - CaptionHeight();
    const qint64 count = qint64(m_rows.size());
    // Room for the note is set aside only when rows must be left out. With a maxHeight of 1000 and
    // rows of 100, ten rows fit without it; eleven rows, with a kNoteHeight between 1 and 100,
    // leave nine drawn.
    if (count * m_look.RowHeight <= maxHeight)
        m_rowsDrawn = int(count);
    else
        m_rowsDrawn = int(std::max<qint64>(0, (maxHeight - kNoteHeight) / m_look.RowHeight));

    // Made here, on the thread that knows the faces, one new font each:
    // no font drawn on the window's thread shares its engine cache.
    m_fonts.reserve(size_t(m_rowsDrawn));
    for (int k = 0; k < m_rowsDrawn; ++k)
        m_fonts.push_back(SampleFont(m_rows[size_t(k)].TextSettings));
    // Both lists get one entry for each drawn row even when shaping is skipped below, because
    // Render and paintRow index them by row number.
    m_shaped.resize(size_t(m_rowsDrawn));
    m_lacking.resize(size_t(m_rowsDrawn));
    if (!m_look.Features || m_look.Features->IsDefault())
        return;
    for (int k = 0; k < m_rowsDrawn; ++k) {
        const ComparisonRow &row = m_rows[size_t(k)];
        // A font of its own, so the drawing thread's font shares nothing
        // with what shaping loaded here.
        ShapedText shaped = Shaper::Instance().Shape(SampleFont(row.TextSettings), Cut(row.Text),
                                                     *m_look.Features);
        QStringList lacking;
        for (const QList<OpenTypeTag> *tags : {&shaped.LackingFeatures, &shaped.LackingAxes}) {
            for (OpenTypeTag tag : *tags)
                lacking.append(
                    QString(m_look.LackingFormat).replace(QStringLiteral("%1"), tagToString(tag)));
        }
        if (shaped.ColorKept)
            lacking.append(m_look.colorKeptMarker);
        // Stored before the test below, so a row that is drawn the plain way still says which
        // chosen features or axes its font lacks.
        m_lacking[size_t(k)] = lacking.join(QStringLiteral(", "));
        // Where shaping changes nothing, the entry stays as it was made and its result is thrown
        // away.
        if (!shaped.Valid || !shaped.ChangesDrawing)
            continue;
        // Its face belongs to this thread; the drawing thread makes its own.
        shaped.Font = QRawFont();
        m_shaped[size_t(k)] = std::move(shaped);
    }
}

QSize ComparisonImage::logicalSize() const
{
    const int note = rowsLeftOut() > 0 ? kNoteHeight : 0;
    return QSize(m_look.Width,
                 std::max(1, m_rowsDrawn * m_look.RowHeight + note + CaptionHeight()));
}

QString ComparisonImage::leftOutText() const
{
    // replace() fills the marker and leaves other percent signs in the translated text alone.
    return QString(m_leftOutFormat).replace(QStringLiteral("%1"), QString::number(rowsLeftOut()));
}

// Runs on the worker thread and changes no member. The result is a null image when stopped asks
// for an end or when the image cannot be allocated.
QImage ComparisonImage::Render(const std::function<bool()> &stopped) const
{
    const QSize logical = logicalSize();
    const qreal dpr = m_look.DevicePixelRatio;
    // Rounded up so that the last part of a pixel is not lost: 333 logical pixels at a ratio of
    // 1.5 make 499.5, hence 500.
    QImage image(
        QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))),
        QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // Set before the painter is made, so all drawing below is in logical pixels and Qt scales it.
    image.setDevicePixelRatio(dpr);
    image.fill(QColor::fromRgba(m_look.BackColor));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Its own: the shared one belongs to the window's thread.
    Tovi::GlyphCoverage coverage;
    for (int k = 0; k < m_rowsDrawn; ++k) {
        // Asked once for each row, so a stale picture ends at the next row and not in the middle
        // of one.
        if (stopped && stopped())
            return QImage();
        const ComparisonRow &row = m_rows[size_t(k)];
        const QFont &font = m_fonts[size_t(k)];
        const ShapedText &shaped = m_shaped[size_t(k)];
        QString missing = row.MissingText;
        // A ready-made text wins; counting happens only when there is a format to put the number
        // in, because it may have to open the face.
        if (missing.isEmpty() && !row.MissingFormat.isEmpty()) {
            // A shaped run counts what it lacks itself, as its row does.
            const int count = shaped.Valid ? shaped.Missing.Count
                                           : coverage.Missing(font, row.Counted).Count;
            if (count > 0)
                missing = QString(row.MissingFormat).arg(count);
        }
        paintRow(painter, row, font, shaped, missing, k * m_look.RowHeight);
    }
    const int note = rowsLeftOut() > 0 ? kNoteHeight : 0;
    if (note)
        paintNote(painter, m_rowsDrawn * m_look.RowHeight);
    if (CaptionHeight())
        paintCaption(painter, m_rowsDrawn * m_look.RowHeight + note);
    return image;
}

void ComparisonImage::paintRow(QPainter &painter, const ComparisonRow &row, const QFont &font,
                               const ShapedText &shaped, const QString &missing, int top) const
{
    const int w = m_look.Width;
    const int h = m_look.RowHeight;
    painter.save();
    // The clip keeps long names and tall glyphs out of the neighbouring rows; the save and restore
    // around it undo it for the next row.
    painter.setClipRect(QRect(0, top, w, h));

    // The name bar, with the row's markers where the row has them.
    painter.fillRect(QRect(0, top, w, kNameBarHeight), QColor::fromRgba(0xFF404040));
    // Reserves 154 pixels at the right edge for the markers. At a width of 800 this gives 646: the
    // mono mark starts there, the flag at 686, and the missing count ends at 642.
    const int statusLeft = w - 2 - 64 - 24 - 64;
    painter.setPen(Qt::white);
    QFont small = m_look.NameFont;
    small.setPixelSize(12);
    // Right to left from the missing count: the chosen features and axes
    // the font lacks, then which face was drawn, in the row's colour for it.
    int nameRight = statusLeft - 4;
    // With a missing count the notes start further left, clear of its text: at 534 instead of 638
    // when statusLeft is 646.
    int right = missing.isEmpty() ? statusLeft - 8 : statusLeft - 112;
    const auto note = [&](const QString &text, QRgb color) {
        // A note takes at most half of the room still left, so the name keeps some. From right =
        // 638, a note 100 wide starts at 538, the name must end by 534 and the next note by 530.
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
    // The row number comes from the address, so row must be a reference into m_rows; a copy would
    // give a meaningless index.
    const QString &lacking = m_lacking[size_t(&row - m_rows.data())];
    if (!lacking.isEmpty())
        note(lacking, 0xFFC8C8C8);
    if (!row.FaceText.isEmpty())
        note(row.FaceText, kFaceTextColor);
    painter.setFont(m_look.NameFont);
    painter.drawText(QRectF(4, top, std::max(0, nameRight - 4), kNameBarHeight),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), row.Name);
    if (row.IsMonoSpace) {
        // The style hint lets Qt choose another fixed-width font where this one is not installed.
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
    const QRectF area(2, top + kNameBarHeight, std::max(0, w - 4), std::max(0, h - kNameBarHeight));
    // This replaces the row's clip with the narrower sample area, so tall glyphs cannot run up
    // into the name bar.
    painter.setClipRect(area.toAlignedRect());
    // Shaped text is drawn from a baseline point, so the centring that drawText does by itself is
    // worked out here. The row's font is passed along because the constructor cleared the one in
    // the shaped text.
    if (shaped.Valid)
        Shaper::Draw(
            painter, shaped,
            QPointF(area.left(), ShapedSampleText::baselineIn(area, font, Qt::AlignVCenter)), font);
    else
        painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                         Cut(row.Text));
    if (m_look.MetricLines)
        paintMetricLines(painter, painter.font(), area, m_look.BackColor,
                         row.TextSettings.FontColor);
    painter.restore();
}

void ComparisonImage::paintNote(QPainter &painter, int top) const
{
    painter.save();
    const QRect bar(0, top, m_look.Width, kNoteHeight);
    painter.fillRect(bar, QColor::fromRgba(0xFF404040));
    painter.setPen(Qt::white);
    painter.setFont(m_look.NameFont);
    painter.drawText(QRectF(bar).adjusted(4, 0, -4, 0),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), leftOutText());
    painter.restore();
}

void ComparisonImage::paintCaption(QPainter &painter, int top) const
{
    // Under the rows, so a picture with it lines up with one without.
    painter.save();
    const QRect bar(0, top, m_look.Width, kCaptionHeight);
    painter.fillRect(bar, QColor::fromRgba(0xFF303030));
    painter.setPen(QColor::fromRgba(0xFFD0D0D0));
    painter.setFont(m_look.NameFont);
    painter.drawText(QRectF(bar).adjusted(4, 0, -4, 0),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), m_look.Caption);
    painter.restore();
}

ComparisonCopier::ComparisonCopier(QWidget *window, FavoritesPane *favorites, Tovi::Lang *lang)
    : QObject(window)
    , m_window(window)
    , m_favorites(favorites)
    , m_lang(lang)
{
    setObjectName(QStringLiteral("ComparisonCopier"));
    const QString caption = m_lang->Translate(QString::fromLatin1(kCopyCaption));

    m_copyAction = new QAction(caption, m_window);
    m_copyAction->setObjectName(QStringLiteral("actionCopyComparison"));
    m_copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyAction->setShortcutContext(Qt::WindowShortcut);
    m_copyAction->setToolTip(caption);
    m_copyAction->setStatusTip(caption);
    // Added to the window itself, so the shortcut works while the menu is closed.
    m_window->addAction(m_copyAction);
    connect(m_copyAction, &QAction::triggered, this, [this] { Copy(); });

    const QString doubleCaption = m_lang->Translate(QString::fromLatin1(kCopyDoubleCaption));
    m_copyDoubleAction = new QAction(doubleCaption, m_window);
    m_copyDoubleAction->setObjectName(QStringLiteral("actionCopyComparison2x"));
    m_copyDoubleAction->setToolTip(doubleCaption);
    m_copyDoubleAction->setStatusTip(doubleCaption);
    // This action is not added to the window and has no shortcut; it is reached through the menu.
    connect(m_copyDoubleAction, &QAction::triggered, this, [this] { Copy(2); });

    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("menuFavorites"));
    m_menu->setAccessibleName(m_lang->Translate(QString::fromLatin1(kMenuName)));
    m_menu->addAction(m_copyAction);
    m_menu->addAction(m_copyDoubleAction);

    // Right click and the menu key both arrive as a context menu request.
    Tovi::WidgetListBox *list = m_favorites->favoritesList();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &ComparisonCopier::ShowMenu);
}

void ComparisonCopier::ShowMenu(const QPoint &at)
{
    Tovi::WidgetListBox *list = m_favorites->favoritesList();
    // popup() returns at once with the menu open, so the notice below goes out while it is
    // showing.
    m_menu->popup(list->mapToGlobal(at));
    // The application lists it as its child while it is open; Qt tells
    // nobody.
    QAccessibleEvent added(m_menu, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&added);
}

// Must run on the window's thread, as it reads live widgets. The values gathered here let the
// worker draw without touching the list.
ComparisonImage ComparisonCopier::Board(qreal scale) const
{
    Tovi::WidgetListBox *list = m_favorites->favoritesList();
    std::vector<ComparisonRow> rows;
    rows.reserve(size_t(list->Count()));
    QFont nameFont;
    bool haveNameFont = false;
    for (int k = 0; k < list->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(list->Item(k));
        // The top row before any selection shows no font.
        if (!row || !row->FontProperty())
            continue;
        // The name font comes from the first row that has its parts; a row may have none, and if
        // that holds for them all the 16-pixel fallback below is used.
        if (!haveNameFont) {
            if (const FavoriteListItemParts *parts = row->Parts()) {
                nameFont = parts->fontname->font();
                haveNameFont = true;
            }
        }
        const Tovi::TFontProperty *font = row->FontProperty();
        // The face as the row draws it now: a row off screen has not looked.
        const QString face = drawnFaceText(sampleFace(row->TextSettings()), row->askedFace(), row);
        // Counted as the picture is drawn: a row off screen has not counted
        // its sample yet, and counting opens each face.
        rows.push_back({font->DisplayName(), row->Text(), row->TextSettings(), font->IsMonoSpace(),
                        font->IsJapanese(), QString(), Tovi::GlyphCoverage::markerFormat(row),
                        row->Text().mid(row->PadSpaces().size()), face});
    }
    if (!haveNameFont)
        nameFont.setPixelSize(16);

    ComparisonLook look;
    const int width = list->Content()->width();
    // A list without a width yet leaves the look's own default in place.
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
    look.LackingFormat = FeatureNames::lackingMarkerFormat(m_favorites);
    look.colorKeptMarker = FeatureNames::colorKeptMarker(m_favorites);
    return ComparisonImage(std::move(rows), look,
                           m_lang->Translate(QString::fromLatin1(kLeftOutCaption)));
}

// True means that a picture was started or queued, not that it has reached the clipboard; OnCopied
// tells that.
bool ComparisonCopier::Copy(qreal scale)
{
    auto clipboard = Tovi::PlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return false;
    ComparisonImage board = Board(scale);
    // Tested before the generation moves on, so a request with no rows does not cancel the picture
    // being drawn.
    if (board.rowsDrawn() == 0 && board.rowsLeftOut() == 0)
        return false;
    const int generation = ++m_generation;
    // Publishing the new number is what makes the worker see its current picture as stale.
    m_newest->store(generation);
    if (m_busy) {
        // The picture being drawn stops; this one follows it, unless a
        // newer one comes first.
        m_pending.emplace(std::move(board));
        m_pendingGeneration = generation;
        return true;
    }
    Start(std::move(board), generation);
    return true;
}

void ComparisonCopier::Start(ComparisonImage board, int generation)
{
    // The thread is made at the first copy and kept for later ones. The bare QObject living on it
    // serves only as the target that makes queued calls run there.
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("ComparisonPictures"));
        m_renderer = new QObject;
        m_renderer->moveToThread(m_thread);
        m_thread->start();
    }
    m_busy = true;
    ++m_started;
    // Drawing and encoding the largest board take seconds; the window
    // stays live, and one picture is drawn at a time.
    QMetaObject::invokeMethod(
        m_renderer,
        [this, board = std::move(board), generation, newest = m_newest] {
            // The closure holds its own copy of m_newest, so this test reads no other member of
            // the copier from the worker thread.
            const auto stopped = [&] { return newest->load() != generation; };
            QImage image = board.Render(stopped);
            QByteArray png;
            // Encoding cannot be interrupted once it has begun, so a stale picture is turned away
            // before it.
            if (!image.isNull() && !stopped()) {
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                // If encoding fails the bytes are emptied, and the image is still delivered
                // without them.
                if (!image.save(&buffer, "PNG"))
                    png.clear();
            }
            // A request may have come in during the encoding. The image is dropped, but the call
            // back still goes out, because finished has to clear m_busy and start the waiting
            // picture.
            if (stopped())
                image = QImage();
            QMetaObject::invokeMethod(
                this,
                [this, image = std::move(image), png = std::move(png), generation] {
                    finished(image, png, generation);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void ComparisonCopier::finished(const QImage &image, const QByteArray &png, int generation)
{
    m_busy = false;
    // The waiting picture starts whether the last one succeeded or not; otherwise a stopped
    // drawing would leave it waiting. Start sets m_busy again.
    if (m_pending) {
        ComparisonImage next = std::move(*m_pending);
        m_pending.reset();
        Start(std::move(next), m_pendingGeneration);
    }
    // The number is compared once more, since a newer copy may have been asked for while this call
    // was in the queue. A null image stands for a stopped or failed drawing.
    if (generation != m_generation || image.isNull())
        return;
    auto clipboard = Tovi::PlatformServices::Current().Get<Tovi::IClipboardService>();
    if (!clipboard)
        return;
    clipboard->setClipboardImage(image, png);
    Q_EMIT OnCopied();
}

ComparisonCopier::~ComparisonCopier()
{
    // Everything asked for is stale now: the picture stops at its next row.
    m_newest->store(-1);
    m_pending.reset();
    if (m_thread) {
        // The order matters: the thread ends after its current call, wait() makes sure of it, and
        // only then is the object that lived there deleted. Waiting also keeps this object alive
        // while the worker's closure still uses it.
        m_thread->quit();
        m_thread->wait();
        delete m_renderer;
        delete m_thread;
    }
}

} // namespace Glyphmere
