// The favorites board copied as one picture: its size and rows, its
// pixels, the cap on long boards, the menu, the shortcut and the clipboard.
// Over 400 lines because the pixel checks need the whole real window.
#include "AppTest.h"
#include "Part.h"

#include "ComparisonImage.h"
#include "FaceBar.h"
#include "FavoriteListItemParts.h"
#include "uFavoriteListItem.h"

#include "ColorButton.h"
#include "Lang.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>

using namespace Glyphmere;

namespace {

const QString kSans = QStringLiteral("Glyphtest Sans");
const QString kGothic = QStringLiteral("Glyphtest Gothic");

bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

ComparisonRow sampleRow(const QString &family, const QString &text, QRgb color = 0xFF000000)
{
    ComparisonRow row;
    row.Name = family;
    row.Text = text;
    row.TextSettings.Family = family;
    row.TextSettings.Size = 20;
    row.TextSettings.FontColor = color;
    return row;
}

std::vector<ComparisonRow> Rows(int count)
{
    std::vector<ComparisonRow> rows;
    for (int k = 0; k < count; ++k)
        rows.push_back(sampleRow(kSans, QStringLiteral("Row %1 Hamburgefonstiv").arg(k)));
    return rows;
}

ComparisonLook Look(int width, int rowHeight, qreal dpr)
{
    ComparisonLook look;
    look.Width = width;
    look.RowHeight = rowHeight;
    look.DevicePixelRatio = dpr;
    look.NameFont.setPixelSize(16);
    return look;
}

// Pixels of one colour in a logical rectangle of a picture.
int countColor(const QImage &image, const QRect &logical, QRgb color)
{
    const qreal dpr = image.devicePixelRatio();
    const QRect device(
        QPoint(int(logical.left() * dpr), int(logical.top() * dpr)),
        QPoint(int((logical.right() + 1) * dpr) - 1, int((logical.bottom() + 1) * dpr) - 1));
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    return count;
}

bool clipboardHasImage()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

// The right end of what is drawn in one colour in a logical rectangle, -1 for none.
int rightmostOf(const QImage &image, const QRect &logical, QRgb color)
{
    int right = -1;
    for (int y = logical.top(); y <= logical.bottom(); ++y)
        for (int x = logical.left(); x <= logical.right(); ++x)
            if (image.pixel(x, y) == color)
                right = std::max(right, x);
    return right;
}

} // namespace

class TestComparisonImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeAndRows_data();
    void sizeAndRows();
    void captionUnderTheRows();
    void capHoldsEveryLimit();
    void pixelsOfNameBarAndSample();
    void sampleBorrowsNoGlyphs();
    void nameBarSaysTheFaceDrawn();

    void copyByShortcutPutsPngOnClipboard();
    void menuByRightClickAndMenuKey();
    void everyRowAlsoOffScreen();
    void emptyBoardCopiesNothing();
    void newestCopyWinsAndClosingWaits();
    void burstDrawsOnePictureAtATime();
};

void TestComparisonImage::sizeAndRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QSize>("deviceSize");

    QTest::newRow("one row") << 1 << 70 << 1.0 << 1 << QSize(800, 70);
    QTest::newRow("three rows") << 3 << 70 << 1.0 << 3 << QSize(800, 210);
    QTest::newRow("three rows at 2x") << 3 << 70 << 2.0 << 3 << QSize(1600, 420);
    QTest::newRow("three rows at 1.5x") << 3 << 56 << 1.5 << 3 << QSize(1200, 252);
    // 16384 high at most: 233 rows of 70 and the note below them.
    QTest::newRow("1000 rows") << 1000 << 70 << 1.0 << 233 << QSize(800, 233 * 70 + 24);
    // At 2x the limit halves in logical pixels: 8192 / 70 less the note.
    QTest::newRow("1000 rows at 2x")
        << 1000 << 70 << 2.0 << 116 << QSize(1600, (116 * 70 + 24) * 2);
    // Every row fits when they are small enough.
    QTest::newRow("200 rows of 56") << 200 << 56 << 1.0 << 200 << QSize(800, 200 * 56);
}

void TestComparisonImage::sizeAndRows()
{
    QFETCH(int, rows);
    QFETCH(int, rowHeight);
    QFETCH(qreal, dpr);
    QFETCH(int, drawn);
    QFETCH(QSize, deviceSize);

    const ComparisonImage board(Rows(rows), Look(800, rowHeight, dpr),
                                QStringLiteral("%1 more rows left out of this picture"));
    QCOMPARE(board.rowsDrawn(), drawn);
    QCOMPARE(board.rowsLeftOut(), rows - drawn);
    const QImage image = board.Render();
    QCOMPARE(image.size(), deviceSize);
    QCOMPARE(image.devicePixelRatio(), dpr);
    QVERIFY(image.height() <= ComparisonImage::kMaxDeviceHeight);
    if (rows > drawn) {
        QCOMPARE(board.leftOutText(),
                 QStringLiteral("%1 more rows left out of this picture").arg(rows - drawn));
        // The note is a dark bar with white text across the bottom.
        const QRect note(0, drawn * rowHeight, 800, ComparisonImage::kNoteHeight);
        QVERIFY(countColor(image, note, qRgb(0x40, 0x40, 0x40)) > 0);
        QVERIFY(countColor(image, note, qRgb(0xFF, 0xFF, 0xFF)) > 0);
    }
}

void TestComparisonImage::captionUnderTheRows()
{
    ComparisonLook look = Look(600, 70, 2.0);
    look.Caption = QStringLiteral("Size 24, Bold");
    const ComparisonImage board(Rows(3), look, QStringLiteral("%1"));
    const QImage image = board.Render().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(1200, (3 * 70 + ComparisonImage::kCaptionHeight) * 2));
    // The rows stay where they are without it; the line is under them.
    const QRect line(0, 3 * 70, 600, ComparisonImage::kCaptionHeight);
    QVERIFY(countColor(image, line, qRgb(0xD0, 0xD0, 0xD0)) > 0);
    QVERIFY(countColor(image, line, qRgb(0x30, 0x30, 0x30)) > 0);
    QCOMPARE(QColor(image.pixel(1190, 12 * 2)), QColor(qRgb(0x40, 0x40, 0x40)));
    // It takes its room from the rows when the picture is at its limit.
    const ComparisonImage full(Rows(1000), look, QStringLiteral("%1"));
    const ComparisonImage plain(Rows(1000), Look(600, 70, 2.0), QStringLiteral("%1"));
    QVERIFY(full.rowsDrawn() <= plain.rowsDrawn());
    QVERIFY(full.Render().height() <= ComparisonImage::kMaxDeviceHeight);
}

void TestComparisonImage::capHoldsEveryLimit()
{
    // A wide board at 3x meets the limit on all pixels before the height.
    const ComparisonImage board(Rows(1000), Look(4000, 70, 3.0), QStringLiteral("%1"));
    const QImage image = board.Render();
    QVERIFY(qint64(image.width()) * image.height() <= ComparisonImage::kMaxDevicePixels);
    QVERIFY(image.width() <= ComparisonImage::kMaxDeviceWidth);
    QVERIFY(board.rowsDrawn() > 0);
    QCOMPARE(board.rowsDrawn() + board.rowsLeftOut(), 1000);
    QCOMPARE(image.height(), int(std::ceil((board.rowsDrawn() * 70 + 24) * 3.0)));
}

void TestComparisonImage::pixelsOfNameBarAndSample()
{
    const QRgb red = qRgb(0xFF, 0, 0);
    const QRgb blue = qRgb(0, 0, 0xFF);
    ComparisonLook look = Look(600, 70, 1.0);
    look.BackColor = 0xFF0000FF;
    std::vector<ComparisonRow> rows {sampleRow(kSans, QStringLiteral("HHHH"), 0xFFFF0000),
                                     sampleRow(kSans, QStringLiteral("HHHH"), 0xFF00FF00)};
    rows[1].TextSettings.Size = 30;
    rows[1].IsMonoSpace = true;
    const QImage image =
        ComparisonImage(rows, look, QString()).Render().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(600, 140));

    // Name bars: dark grey, the name in white, right of it bare bar.
    QCOMPARE(image.pixel(590, 12), qRgb(0x40, 0x40, 0x40));
    QCOMPARE(image.pixel(590, 70 + 12), qRgb(0x40, 0x40, 0x40));
    QVERIFY(countColor(image, QRect(0, 0, 300, 24), qRgb(0xFF, 0xFF, 0xFF)) > 0);
    // The MONO marker only on the second row.
    const QRect marker(600 - 2 - 64 - 24 - 64, 0, 40, 24);
    QCOMPARE(countColor(image, marker, qRgb(0xFF, 0xFF, 0xFF)), 0);
    QVERIFY(countColor(image, marker.translated(0, 70), qRgb(0xFF, 0xFF, 0xFF)) > 0);

    // Samples in their colours on the background colour; the fixture's
    // glyphs are filled boxes, so the text colour shows pure.
    const QRect sample1(0, 24, 600, 46);
    const QRect sample2(0, 70 + 24, 600, 46);
    QVERIFY(countColor(image, sample1, red) > 50);
    QCOMPARE(countColor(image, sample1, qRgb(0, 0xFF, 0)), 0);
    QVERIFY(countColor(image, sample2, qRgb(0, 0xFF, 0)) > 50);
    QCOMPARE(image.pixel(590, 60), blue);
    QCOMPARE(image.pixel(590, 130), blue);
    // The larger size draws a wider sample.
    QVERIFY(rightmostOf(image, sample2, qRgb(0, 0xFF, 0)) > rightmostOf(image, sample1, red));
}

void TestComparisonImage::sampleBorrowsNoGlyphs()
{
    // Glyphtest Sans has no kana. Drawn with fallback, they would come in
    // the Gothic's full-width boxes; drawn alone, in the Sans's own
    // missing-glyph box of half that width.
    const QRgb black = qRgb(0, 0, 0);
    const QString kana = QStringLiteral(u"すすすす");
    const QImage alone = ComparisonImage({sampleRow(kSans, kana)}, Look(400, 70, 1.0), QString())
                             .Render()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage gothic = ComparisonImage({sampleRow(kGothic, kana)}, Look(400, 70, 1.0), QString())
                              .Render()
                              .convertToFormat(QImage::Format_RGB32);
    const QRect sample(0, 24, 400, 46);
    const int aloneRight = rightmostOf(alone, sample, black);
    const int gothicRight = rightmostOf(gothic, sample, black);
    QVERIFY(aloneRight > 0);
    QVERIFY2(gothicRight > aloneRight * 3 / 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(gothicRight).arg(aloneRight)));
}

namespace {

struct LangWindow
{
    TfrmMain w;
    LangWindow()
    {
        QApplication::clipboard()->clear();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(AppTest::waitLoaded(w));
    }
    void Tick(const QString &family)
    {
        const int k = AppTest::rowOf(w, family);
        QVERIFY(k >= 0);
        AppTest::Tick(w, k, true);
    }
};

} // namespace

void TestComparisonImage::copyByShortcutPutsPngOnClipboard()
{
    LangWindow t;
    TfrmMain &w = t.w;
    AppTest::clickRow(w, AppTest::rowOf(w, kSans));
    t.Tick(kSans);
    t.Tick(kGothic);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(), 3);
    AppTest::Part<Tovi::TColorButton>(w, "btnFontColor")->SetColor(0xFFFF0000);
    AppTest::Part<Tovi::TColorButton>(w, "btnBackColor")->SetColor(0xFF00FFFF);
    w.SetListBoxFont();
    w.SetFavoritesBackColor();
    AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(24);
    AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->setCurrentIndex(1);
    AppTest::Part<QLineEdit>(w, "edtSample")->setText(QStringLiteral(u"Hamburg すばしっこい"));

    QVERIFY(!AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->isVisible());
    AppTest::Part<QLineEdit>(w, "edtSample")->setFocus();
    // From the sample edit, where the keyboard usually is.
    QTest::keyClick(AppTest::Part<QLineEdit>(w, "edtSample"), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    // The PNG is encoded off the window's thread; the picture follows.
    QTRY_VERIFY(clipboardHasImage());
    QVERIFY(!w.comparisonCopier()->isEncoding());

    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasImage());
    QVERIFY(data->hasFormat(QStringLiteral("image/png")));
    QImage png;
    QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    const QImage image = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), image.size());
    QVERIFY(AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->isVisible());

    // Top row and two favorites, each max(24, 16) x 3.5 = 84 high, as wide as the list,
    // and under them the line that says at what size and style they were drawn.
    const qreal dpr = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->devicePixelRatioF();
    const int width = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Content()->width();
    QCOMPARE(image.size(),
             QSize(int(std::ceil(width * dpr)),
                   int(std::ceil((3 * 84 + ComparisonImage::kCaptionHeight) * dpr))));
    QCOMPARE(w.comparisonCopier()->Board().Look().Caption,
             w.language()
                 ->Translate(QStringLiteral("Size %1, %2"))
                 .arg(24)
                 .arg(AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->currentText()));
    const QRect caption(0, 3 * 84, width, ComparisonImage::kCaptionHeight);
    QVERIFY(countColor(image, caption, qRgb(0x30, 0x30, 0x30)) > 0);
    QVERIFY(countColor(image, caption, qRgb(0xD0, 0xD0, 0xD0)) > 0);
    QCOMPARE(image.pixel(image.width() - 4, 12), qRgb(0x40, 0x40, 0x40));
    QCOMPARE(image.pixel(image.width() - 4, 84 + 60), qRgb(0, 0xFF, 0xFF));
    QVERIFY(countColor(image, QRect(0, 84 + 24, width, 60), qRgb(0xFF, 0, 0)) > 100);
    // The Sans lacks the kana: its bar counts them, in the marker's orange,
    // left of the markers; the Gothic lacks none.
    const QRect marker(width - 2 - 64 - 24 - 64 - 104, 84, 100, 24);
    QVERIFY(countColor(image, marker, qRgb(0xFF, 0xB3, 0x47)) > 0);
    QCOMPARE(countColor(image, marker.translated(0, 84), qRgb(0xFF, 0xB3, 0x47)), 0);

    // The style: the Gothic has no bold face, so bold is drawn heavier.
    const QRect gothic(0, 2 * 84 + 24, width, 60);
    const int bold = countColor(image, gothic, qRgb(0xFF, 0, 0));
    AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->setCurrentIndex(0);
    const QImage regular = w.comparisonCopier()->Board().Render().convertToFormat(
        QImage::Format_RGB32);
    QVERIFY2(
        countColor(regular, gothic, qRgb(0xFF, 0, 0)) < bold,
        qPrintable(
            QStringLiteral("%1 %2").arg(countColor(regular, gothic, qRgb(0xFF, 0, 0))).arg(bold)));

    // Nothing reaches the disk; the picture can be kept for a look, on request.
    const QString shots = qEnvironmentVariable("GLYPHMERE_SHOT_DIR");
    if (!shots.isEmpty())
        QApplication::clipboard()->image().save(
            shots
            + QStringLiteral("/copied-board%1.png")
                  .arg(Japanese() ? QStringLiteral("-ja") : QString()));
}

void TestComparisonImage::nameBarSaysTheFaceDrawn()
{
    LangWindow t;
    TfrmMain &w = t.w;
    t.Tick(kSans);
    t.Tick(kGothic);
    // Bold: the Sans has a bold face, the Gothic none, so Qt makes one up.
    AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->setCurrentIndex(1);
    const ComparisonImage board = w.comparisonCopier()->Board();
    const QImage image = board.Render().convertToFormat(QImage::Format_RGB32);
    QStringList seen;
    for (int k = 0; k < board.rowsDrawn(); ++k) {
        const ComparisonRow &row = board.Rows()[size_t(k)];
        const QRect bar(0, k * board.Look().RowHeight, board.Look().Width,
                        ComparisonImage::kNameBarHeight);
        const int told = countColor(image, bar, kFaceTextColor);
        if (row.TextSettings.Family == kGothic) {
            QCOMPARE(row.FaceText,
                     Japanese() ? QStringLiteral(u"Regular, 合成太字")
                                : QStringLiteral("Regular, synthetic bold"));
            QVERIFY(told > 0);
        } else if (row.TextSettings.Family == kSans) {
            QCOMPARE(row.FaceText, QString());
            QCOMPARE(told, 0);
        }
        seen << row.TextSettings.Family;
    }
    QVERIFY(seen.contains(kGothic) && seen.contains(kSans));
    // What the rows themselves say.
    auto *list = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites");
    for (int k = 0; k < list->Count(); ++k) {
        auto *row = qobject_cast<TFavoriteListItem *>(list->Item(k));
        if (!row || !row->FontProperty() || !row->Parts())
            continue;
        const QString name = row->FontProperty()->DisplayName();
        const auto shown = std::find_if(board.Rows().begin(), board.Rows().end(),
                                        [&](const ComparisonRow &r) { return r.Name == name; });
        QVERIFY(shown != board.Rows().end());
        QCOMPARE(shown->FaceText, row->Parts()->textFace->Text());
    }
}

void TestComparisonImage::menuByRightClickAndMenuKey()
{
    LangWindow t;
    TfrmMain &w = t.w;
    t.Tick(kSans);
    QMenu *menu = w.findChild<QMenu *>(QStringLiteral("menuFavorites"));
    QVERIFY(menu);
    QAction *copy = w.comparisonCopier()->CopyAction();
    QCOMPARE(copy->objectName(), QStringLiteral("actionCopyComparison"));
    QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QCOMPARE(copy->text(),
             Japanese() ? QStringLiteral(u"比較を画像としてコピー")
                        : QStringLiteral("Copy comparison as image"));
    QCOMPARE(menu->accessibleName(),
             Japanese() ? QStringLiteral(u"比較") : QStringLiteral("Comparison"));
    QVERIFY(menu->actions().contains(copy));

    // A right click on a row's sample.
    auto *row = qobject_cast<TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(1));
    QVERIFY(row && row->isVisible());
    const QPoint at = row->mapTo(
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->viewport(), QPoint(100, 50));
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, at,
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->viewport()->mapToGlobal(at));
    QApplication::sendEvent(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->viewport(),
                            &click);
    QTRY_VERIFY(menu->isVisible());
    menu->activeAction() ? void() : menu->setActiveAction(copy);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_VERIFY(clipboardHasImage());

    // The menu key while the list has the keyboard.
    QApplication::clipboard()->clear();
    AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->setFocus(Qt::OtherFocusReason);
    QContextMenuEvent key(
        QContextMenuEvent::Keyboard, QPoint(10, 10),
        AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites"), &key);
    QTRY_VERIFY(menu->isVisible());
    menu->setActiveAction(copy);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(clipboardHasImage());
    const QImage once = QApplication::clipboard()->image();

    // The same picture at twice the pixels, from the same menu by keys.
    QAction *twice = w.comparisonCopier()->copyDoubleAction();
    QCOMPARE(twice->objectName(), QStringLiteral("actionCopyComparison2x"));
    QCOMPARE(twice->text(),
             Japanese() ? QStringLiteral(u"比較を 2 倍の大きさの画像としてコピー")
                        : QStringLiteral("Copy comparison as image at twice the size"));
    QVERIFY(menu->actions().contains(twice));
    QTRY_VERIFY(!menu->isVisible());
    QApplication::clipboard()->clear();
    QApplication::sendEvent(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites"), &key);
    QTRY_VERIFY(menu->isVisible());
    menu->setActiveAction(twice);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(clipboardHasImage());
    const QImage doubled = QApplication::clipboard()->image();
    QCOMPARE(doubled.size(), once.size() * 2);
}

void TestComparisonImage::everyRowAlsoOffScreen()
{
    LangWindow t;
    TfrmMain &w = t.w;
    const QStringList families = AppTest::Listed(w);
    for (const QString &family : families)
        t.Tick(family);
    const int rows = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count() - 1;
    QVERIFY(rows > 15);
    int shown = 0;
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(); ++k)
        shown += AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(k)->isVisible() ? 1
                                                                                               : 0;
    QVERIFY(shown < rows);

    const ComparisonImage board = w.comparisonCopier()->Board();
    // The top row, showing the selected font, and every favorite.
    QCOMPARE(board.rowsDrawn(), rows + 1);
    QCOMPARE(board.rowsLeftOut(), 0);
    const QImage image = board.Render().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.height(),
             int(std::ceil(((rows + 1) * 70 + ComparisonImage::kCaptionHeight)
                           * image.devicePixelRatio())));
    // The last row, far below the list's view, has its bar and its sample.
    const int top = rows * 70;
    QCOMPARE(image.pixel(image.width() - 4, top + 12), qRgb(0x40, 0x40, 0x40));
    QVERIFY(countColor(image, QRect(0, top + 24, image.width(), 46), qRgb(0, 0, 0)) > 0);
    // Copying makes no widget for the rows off screen.
    shown = 0;
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count(); ++k)
        shown += AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(k)->isVisible() ? 1
                                                                                               : 0;
    QVERIFY(shown < rows);
}

void TestComparisonImage::emptyBoardCopiesNothing()
{
    // Before the first load the top row shows no font: nothing to copy.
    QApplication::clipboard()->clear();
    TfrmMain w;
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QVERIFY(!w.comparisonCopier()->Copy());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->isVisible());
}

void TestComparisonImage::newestCopyWinsAndClosingWaits()
{
    auto t = std::make_unique<LangWindow>();
    TfrmMain &w = t->w;
    for (const QString &family : AppTest::Listed(w))
        t->Tick(family);
    AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(16);
    QVERIFY(w.comparisonCopier()->Copy());
    AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(40);
    QVERIFY(w.comparisonCopier()->Copy());
    // Only the second picture reaches the clipboard: rows of 40 x 3.5.
    QTRY_VERIFY(!w.comparisonCopier()->isEncoding());
    const QImage image = QApplication::clipboard()->image();
    QCOMPARE(image.height(),
             int(std::ceil((AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count() * 140
                            + ComparisonImage::kCaptionHeight)
                           * w.devicePixelRatioF())));

    // Closing the window while a picture is being encoded neither hangs
    // nor crashes, and nothing reaches the clipboard afterwards.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QVERIFY(w.comparisonCopier()->Copy());
    t.reset();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Forty copies asked for at once: the first picture stops at its next row,
// the newest is drawn after it, and only that one reaches the clipboard,
// once; the window's thread draws none of them.
void TestComparisonImage::burstDrawsOnePictureAtATime()
{
    LangWindow t;
    TfrmMain &w = t.w;
    for (const QString &family : AppTest::Listed(w))
        t.Tick(family);
    ComparisonCopier *copier = w.comparisonCopier();
    QSignalSpy copied(copier, &ComparisonCopier::OnCopied);
    const int started = copier->picturesStarted();
    for (int k = 0; k < 40; ++k) {
        AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(k == 39 ? 40 : 16 + k % 10);
        QVERIFY(copier->Copy());
        QVERIFY(copier->isEncoding());
    }
    QTRY_VERIFY(!copier->isEncoding());
    QCOMPARE(copier->picturesStarted() - started, 2);
    QCOMPARE(copied.count(), 1);
    const QImage image = QApplication::clipboard()->image();
    QCOMPARE(image.height(),
             int(std::ceil((AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count() * 140
                            + ComparisonImage::kCaptionHeight)
                           * w.devicePixelRatioF())));

    // One more after it is drawn on its own, and reaches the clipboard too.
    AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(16);
    QVERIFY(copier->Copy());
    QTRY_COMPARE(copied.count(), 2);
    QCOMPARE(copier->picturesStarted() - started, 3);
    QCOMPARE(QApplication::clipboard()->image().height(),
             int(std::ceil((AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Count() * 56
                            + ComparisonImage::kCaptionHeight)
                           * w.devicePixelRatioF())));
}

GLYPHMERE_APP_TEST_MAIN(TestComparisonImage)
#include "tst_comparisonimage.moc"
