// The real main window over fonts no one should trust: broken files,
// empty, huge and garbled names, control characters, right-to-left text,
// combining marks, emoji, names that differ only in case.
#include "AppTest.h"
#include "Part.h"
#include "WindowParts.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "CircleButton.h"
#include "OneLine.h"
#include "WidgetListBox.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QTextLayout>

#include <cstdio>
#include <unistd.h>

using namespace Glyphmere;
using AppTest::clickPart;
using AppTest::detailWindows;
using AppTest::favoriteRow;

namespace {

// Tab, newline, escape and U+0001 are all in the control category. U+2028 and U+2029 break a line
// without being control characters, so they are tested by their own categories. Format characters
// such as U+202E pass, and so does an empty text.
bool onOneLine(const QString &text)
{
    for (const QChar ch : text) {
        const QChar::Category category = ch.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

// The longest start of a name that can be typed into the filter.
QString typedPart(const QString &name)
{
    qsizetype k = 0;
    // "Ctl\tTab" gives "Ctl", and a name that begins with a control character gives an empty text,
    // which the caller has to skip.
    while (k < name.size() && k < 30 && name.at(k).category() != QChar::Other_Control)
        ++k;
    return name.left(k);
}

// Whether text[from, from + count) is drawn left to right in font, each
// character right of the one before it, on a left-to-right line.
bool runsLeftToRight(const QString &text, qsizetype from, qsizetype count, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width is far beyond any caption, so the text does not wrap and one line holds all the
    // positions asked for below.
    line.setLineWidth(1e6);
    layout.endLayout();
    qreal previous = line.cursorToX(int(from));
    // A run of count characters has count + 1 edges, hence the <= here. An edge level with the one
    // before it also fails, so the range must hold no zero-width characters such as the isolate
    // marks.
    for (qsizetype k = from + 1; k <= from + count; ++k) {
        const qreal x = line.cursorToX(int(k));
        if (x <= previous)
            return false;
        previous = x;
    }
    return true;
}

// FSI opens an isolate that takes its direction from the first strong character inside, and PDI
// closes it. Text around the pair is not reordered by what stands between them.
const QChar kFsi(0x2068);
const QChar kPdi(0x2069);

} // namespace

// Each test function, and each data row, gets a freshly loaded window from init(), so ticks,
// filter text and selection do not carry over. The tests compare two forms of a family name: the
// raw one, used for lookup, clipboard and settings, and the shown one, used in lists and captions.
class TestHostileWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void catalogueHoldsTheHostileNames();
    void everyNameOnOneLine();
    void filterFindsEveryName();
    void tickDetailAndCopyEveryFamily();
    void namesIsolatedInCaptions_data();
    void namesIsolatedInCaptions();

private:
    std::unique_ptr<TfrmMain> w;
};

void TestHostileWindow::init()
{
    // Any warning fails, but the offscreen platform's own about size hints.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints)")));
    // The clipboard belongs to the application and outlives the window, so text copied by an
    // earlier test would still be there.
    QApplication::clipboard()->clear();
    w = std::make_unique<TfrmMain>();
    w->resize(1200, 800);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(AppTest::waitLoaded(*w));
}

// Without this, init() would build the next window before the assignment destroyed the old one,
// and two would be alive at once.
void TestHostileWindow::cleanup() { w.reset(); }

void TestHostileWindow::catalogueHoldsTheHostileNames()
{
    const QStringList names = AppTest::Listed(*w);
    // Equal sizes mean that no family was dropped or merged on its way into the list.
    QCOMPARE(names.size(), Tovi::FontList->Count());
    for (const QString &name : {QStringLiteral("Case Collide"), QStringLiteral("CASE COLLIDE"),
                                QStringLiteral("case collide"), QStringLiteral("Ctl\tTab"),
                                QStringLiteral("Ctl\nNewline"), QStringLiteral("Ctl\x1b[31mEscape"),
                                QStringLiteral("Ctl\x01One"), QStringLiteral(u"גופן בדיקה"),
                                QStringLiteral("&Close"), QStringLiteral("Fifty Styles")})
        QVERIFY2(names.count(name) == 1, qPrintable(name));
    // The 2000-unit name has to arrive at its full length, not shortened for display.
    QVERIFY(
        std::any_of(names.begin(), names.end(), [](const QString &n) { return n.size() == 2000; }));
    for (const QString &name : names)
        QVERIFY(!name.isEmpty());
}

void TestHostileWindow::everyNameOnOneLine()
{
    for (int k = 0; k < AppTest::RowCount(*w); ++k) {
        const Tovi::TFontProperty *font = AppTest::fontAt(*w, k);
        QVERIFY(font);
        const QString text = AppTest::textAt(*w, k);
        QVERIFY2(onOneLine(text), qPrintable(text));
        QCOMPARE(text, Tovi::shownOnOneLine(font->DisplayName()));
        // One line high, like every other name.
        QAbstractItemView *names = AppTest::NameList(*w);
        // Row 0 is the measure: a name laid out on two lines would make its row taller.
        QCOMPARE(names->visualRect(names->model()->index(k, 0)).height(),
                 names->visualRect(names->model()->index(0, 0)).height());
        // Selecting the row makes it current, so the status label and w->Current() below speak of
        // font k.
        AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")->setItemIndex(k);
        QVERIFY(onOneLine(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text()));
        auto *name = w->Current()->findChild<Tovi::TText *>(QStringLiteral("fontname"));
        QVERIFY(name);
        QVERIFY(onOneLine(name->Text()));
    }
    const QString tab = Tovi::shownOnOneLine(QStringLiteral("Ctl\tTab"));
    // A control character is replaced by its visible picture, here 0x2400 + 0x09 = U+2409. The
    // lookup after it still takes the raw name with the tab.
    QCOMPARE(tab, QStringLiteral(u"Ctl\u2409Tab"));
    QVERIFY(AppTest::rowOf(*w, QStringLiteral("Ctl\tTab")) >= 0);
}

void TestHostileWindow::filterFindsEveryName()
{
    // The names are taken before any filter is set, since each filter shortens the list.
    const QStringList names = AppTest::Listed(*w);
    for (const QString &name : names) {
        const QString typed = typedPart(name);
        if (typed.trimmed().isEmpty())
            continue;
        AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setText(typed);
        QVERIFY(AppTest::waitLoaded(*w));
        // Several names may share a typed start: "Ctl" stands for the tab, newline, escape and
        // U+0001 names alike. So the name need only be among the rows left.
        QVERIFY2(AppTest::rowOf(*w, name) >= 0, qPrintable(typed));
    }
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->clear();
    QVERIFY(AppTest::waitLoaded(*w));
    // List equality includes order, so clearing the filter must restore the same sequence.
    QCOMPARE(AppTest::Listed(*w), names);
}

void TestHostileWindow::tickDetailAndCopyEveryFamily()
{
    const int count = AppTest::RowCount(*w);
    for (int k = 0; k < count; ++k)
        AppTest::clickCheck(*w, k);
    // One row is there besides the ticked ones, so the loop below runs from 1 to count and leaves
    // out row 0.
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), count + 1);
    QApplication::clipboard()->setText(QStringLiteral(u"Abc \u05D0\u05D1 \U0001F600 e\u0301"));
    AppTest::Part<QLineEdit>(*w, "edtSample")->setFocus();
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtSample"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtSample")->text(), QApplication::clipboard()->text());

    for (int k = 1; k <= count; ++k) {
        TFavoriteListItem *row = favoriteRow(*w, k);
        QVERIFY(row && row->FontProperty());
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(row);
        QVERIFY(row->isVisible());
        const Tovi::TFontProperty *font = row->FontProperty();
        auto *name = row->findChild<Tovi::TText *>(QStringLiteral("fontname"));
        QVERIFY(name && onOneLine(name->Text()));
        QVERIFY(!row->grab().isNull());

        clickPart(row, "buttoncopy");
        // The copy must be the raw name: a tab stays a tab here, though the row's caption shows a
        // picture of it.
        QCOMPARE(QApplication::clipboard()->text(), font->RealName());

        clickPart(row, "buttondetail");
        const auto windows = detailWindows();
        QCOMPARE(windows.size(), 1);
        TfrmDetailDialog *detail = windows.first();
        QVERIFY(onOneLine(AppTest::Part<QLabel>(*detail, "lblFontName")->text()));
        QCOMPARE(detail->memoTextSettings().Family, font->RealName());
        QVERIFY(!detail->grab().isNull());
        detail->close();
        // The next pass expects exactly one detail window, so this one must be gone first.
        QTRY_VERIFY(detailWindows().isEmpty());
    }
}

void TestHostileWindow::namesIsolatedInCaptions_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown"); // the name as the captions embed it

    QTest::newRow("override left open")
        << QStringLiteral(u"abc\u202e") << kFsi + QStringLiteral(u"abc\u202e") + kPdi;
    // The first PDI closes the name's own U+2067 and the second closes the FSI. With a single one
    // the outer isolate would stay open.
    QTest::newRow("isolate left open")
        << QStringLiteral(u"Open \u2067Isolate")
        << kFsi + QStringLiteral(u"Open \u2067Isolate") + kPdi + kPdi;
    // The stray U+2069 is dropped, because it would close the FSI early and let U+202E reorder the
    // rest of the caption.
    QTest::newRow("close it never opened") << QStringLiteral(u"\u2069\u202eStray Close")
                                           << kFsi + QStringLiteral(u"\u202eStray Close") + kPdi;
    QTest::newRow("right-to-left letters")
        << QStringLiteral(u"גופן בדיקה") << kFsi + QStringLiteral(u"גופן בדיקה") + kPdi;
    QTest::newRow("left to right only")
        << QStringLiteral("Case Collide") << QStringLiteral("Case Collide");
}

void TestHostileWindow::namesIsolatedInCaptions()
{
    QFETCH(QString, family);
    QFETCH(QString, shown);
    const int row = AppTest::rowOf(*w, family);
    QVERIFY(row >= 0);
    AppTest::clickRow(*w, row);
    const Tovi::TFontProperty *font = w->Current()->FontProperty();
    QVERIFY(font && font->RealName() == family);

    // The status line: the name, then the labels, which read as they are.
    QString status = shown;
    if (font->IsMonoSpace())
        status += QStringLiteral("  ( ") + font->MonospaceStr() + QStringLiteral(" )");
    if (font->IsMonoSpace()) {
        const QString text = AppTest::Part<QLabel>(*w, "lblStatusInfo")->text();
        // The last match is taken because the name itself could contain the label's text.
        const qsizetype label = text.lastIndexOf(font->MonospaceStr());
        QVERIFY(label >= 2);
        // The range starts at "( " and ends after " )", two characters on either side, so a label
        // of 5 characters gives a run of 9.
        QVERIFY(runsLeftToRight(text, label - 2, font->MonospaceStr().size() + 4,
                                AppTest::Part<QLabel>(*w, "lblStatusInfo")->font()));
    }
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text(), status);
    QCOMPARE(Tovi::shownIsolated(family), shown);

    auto *name = w->Current()->findChild<Tovi::TText *>(QStringLiteral("fontname"));
    QVERIFY(name);
    QCOMPARE(name->Text(), shown);

    clickPart(w->Current(), "buttondetail");
    const auto windows = detailWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(AppTest::Part<QLabel>(*windows.first(), "lblFontName")->text(), status);
    windows.first()->close();
    QTRY_VERIFY(detailWindows().isEmpty());
}

// Whatever reaches the process's stderr, from Qt, fontconfig or FreeType,
// fails the run.
int main(int argc, char *argv[])
{
    std::fflush(stderr);
    const int saved = dup(2);
    QTemporaryFile capture;
    if (!capture.open() || saved < 0)
        return 2;
    // Redirecting the descriptor itself also catches C libraries that write to stderr without
    // passing through Qt's message handler.
    dup2(capture.handle(), 2);
    const int result = AppTest::runLikeTheProgram(argc, argv, [&] {
        TestHostileWindow test;
        return QTest::qExec(&test, argc, argv);
    });
    // Text still buffered must reach the capture file before descriptor 2 is put back, or it would
    // escape the check.
    std::fflush(stderr);
    dup2(saved, 2);
    capture.seek(0);
    const QByteArray said = capture.readAll();
    if (!said.isEmpty()) {
        std::fprintf(stderr, "FAIL: the program wrote on stderr:\n%s\n", said.constData());
        // A failing test result is kept as it is; a run that passed but wrote something returns 1.
        return result ? result : 1;
    }
    return result;
}

#include "tst_hostilewindow.moc"
