// A megabyte pasted into the sample and into the filter with every family
// ticked: every row still draws its start, the detail window holds all of
// it, and undo and redo bring back exactly what was there. Ten megabytes
// are cut to what a field holds, with a notice; undo keeps the last big
// edit alone.
#include "AppTest.h"
#include "Part.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "CircleButton.h"
#include "Lang.h"
#include "TextCap.h"
#include "WidgetListBox.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Glyphmere;

namespace {

constexpr qsizetype kMegabyte = qsizetype(1) << 20;

QString megabyte(const QString &unit)
{
    return unit.repeated(kMegabyte / unit.size() + 1).left(kMegabyte);
}

TFavoriteListItem *Row(const TfrmMain &window, int k)
{
    return qobject_cast<TFavoriteListItem *>(
        AppTest::Part<Tovi::WidgetListBox>(window, "lstbxFavorites")->Item(k));
}

QList<TfrmDetailDialog *> detailWindows()
{
    QList<TfrmDetailDialog *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<TfrmDetailDialog *>(widget); dialog && dialog->isVisible())
            found << dialog;
    }
    return found;
}

// Whether the image holds more than one colour: something was drawn.
bool Drawn(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

void Paste(QLineEdit *edit, const QString &text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Undo(QWidget *edit) { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }

void Redo(QWidget *edit)
{
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

const QString &tenMegabytes()
{
    static const QString text = QStringLiteral("Lorem ipsum ").repeated((10 << 20) / 12 + 1);
    return text;
}

// The text of a line edit or of the detail window's editor.
QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return memo->toPlainText();
    return QString();
}

// Everything selected and replaced by text from the clipboard.
void pasteOver(QWidget *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void typeAtEnd(QWidget *field, QChar c)
{
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QString(c));
}

QLabel *cutNotice(QWidget *field)
{
    return field->window()->findChild<QLabel *>(QStringLiteral("lblTextCut"));
}

} // namespace

class TestHugePaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sample_data();
    void sample();
    void filter();
    void cap_data();
    void cap();
    void boundedUndo_data();
    void boundedUndo();
    void repeatedPastesKeepNoHistory_data();
    void repeatedPastesKeepNoHistory();

private:
    // The field a table row names; "detail" opens the detail window.
    QWidget *Field(const QString &name);

    // Every row holds the sample and draws its start, capped.
    void checkRows(const QString &sample);

    std::unique_ptr<TfrmMain> w;
};

void TestHugePaste::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(AppTest::waitLoaded(*w));
    const int count = AppTest::RowCount(*w);
    QVERIFY(count > 10);
    for (int k = 0; k < count; ++k)
        AppTest::clickCheck(*w, k);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), count + 1);
}

void TestHugePaste::cleanup()
{
    w.reset();
    QTRY_COMPARE(Tovi::runningLoads(), 0);
}

void TestHugePaste::checkRows(const QString &sample)
{
    for (int k = 0; k < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++k) {
        TFavoriteListItem *row = Row(*w, k);
        QVERIFY(row);
        QCOMPARE(row->Text(), row->PadSpaces() + sample);
        AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(row);
        QVERIFY(row->isVisible());
        auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
        QVERIFY(text);
        const QString shown = text->Text();
        const qsizetype drawn = shown.size() - row->PadSpaces().size();
        QVERIFY(shown.startsWith(row->PadSpaces()));
        QVERIFY2(shown.size() <= 4096, qPrintable(QString::number(shown.size())));
        QVERIFY(drawn > 0 || sample.isEmpty());
        QCOMPARE(QStringView(shown).mid(row->PadSpaces().size()), QStringView(sample).left(drawn));
        // Never half a character at the cut.
        QVERIFY(drawn == sample.size() || !sample.at(drawn - 1).isHighSurrogate());
        QVERIFY2(Drawn(text->grab().toImage()), qPrintable(row->FontProperty()->RealName()));
    }
}

void TestHugePaste::sample_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << megabyte(QStringLiteral("Lorem ipsum "));
    QTest::newRow("one letter") << megabyte(QStringLiteral("x"));
    QTest::newRow("kana and emoji") << megabyte(QStringLiteral(u"\u3042\U0001F600"));
}

void TestHugePaste::sample()
{
    QFETCH(QString, text);
    QLineEdit *edit = AppTest::Part<QLineEdit>(*w, "edtSample");
    QTest::keyClicks(edit, QStringLiteral(" typed"));
    const QString before = edit->text();
    checkRows(before);

    Paste(edit, text);
    QCOMPARE(edit->text(), text);
    checkRows(text);

    // The detail window takes the whole of it.
    TFavoriteListItem *row = Row(*w, 1);
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(row);
    auto *detail = row->findChild<Tovi::CircleButton *>(QStringLiteral("buttondetail"));
    QVERIFY(detail && detail->isVisible());
    QTest::mouseClick(detail, Qt::LeftButton);
    QTRY_COMPARE(detailWindows().size(), 1);
    TfrmDetailDialog *dialog = detailWindows().first();
    QVERIFY(!dialog->grab().isNull());
    QCOMPARE(AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail")->toPlainText(), text);
    // Its scroll bar is there from the start, so the paragraph is not laid
    // out again when it appears; a short text gives it back.
    QPlainTextEdit *memo = AppTest::Part<QPlainTextEdit>(*dialog, "memoDetail");
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("short"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("short"));
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    dialog->close();
    QTRY_VERIFY(detailWindows().isEmpty());

    // Undo takes back the paste as one step, exactly; redo puts it back.
    edit->setFocus();
    Undo(edit);
    QCOMPARE(edit->text(), before);
    checkRows(before);
    Redo(edit);
    QCOMPARE(edit->text(), text);
    checkRows(text);
    Undo(edit);
    QCOMPARE(edit->text(), before);
    // Undo selects what it brought back, as edits do; typing goes on after it.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Exclam);
    QCOMPARE(edit->text(), before + QLatin1Char('!'));
    checkRows(before + QLatin1Char('!'));
}

void TestHugePaste::filter()
{
    QLineEdit *edit = AppTest::Part<QLineEdit>(*w, "edtFontFilter");
    const int favorites = AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count();
    QTest::keyClicks(edit, QStringLiteral("glyph"));
    QVERIFY(AppTest::waitLoaded(*w));
    const QStringList listed = AppTest::Listed(*w);
    QVERIFY(listed.size() > 3);

    // No name holds a megabyte: nothing listed, and the ticks stay.
    const QString huge = megabyte(QStringLiteral("Glyphtest "));
    Paste(edit, huge);
    QCOMPARE(edit->text(), huge);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::RowCount(*w), 0);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), favorites);

    Undo(edit);
    QCOMPARE(edit->text(), QStringLiteral("glyph"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), listed);
    for (int k = 0; k < AppTest::RowCount(*w); ++k)
        QCOMPARE(AppTest::isTicked(*w, k), true);

    Redo(edit);
    QCOMPARE(edit->text(), huge);
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::RowCount(*w), 0);
    Undo(edit);
    QCOMPARE(edit->text(), QStringLiteral("glyph"));
    QVERIFY(AppTest::waitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), listed);
    QCOMPARE(AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(), favorites);
}

QWidget *TestHugePaste::Field(const QString &name)
{
    if (name == QLatin1String("sample"))
        return AppTest::Part<QLineEdit>(*w, "edtSample");
    if (name == QLatin1String("filter"))
        return AppTest::Part<QLineEdit>(*w, "edtFontFilter");
    TFavoriteListItem *row = Row(*w, 1);
    AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->EnsureVisible(row);
    auto *detail = row->findChild<Tovi::CircleButton *>(QStringLiteral("buttondetail"));
    if (!detail)
        return nullptr;
    QTest::mouseClick(detail, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return detailWindows().size() == 1; }))
        return nullptr;
    return AppTest::Part<QPlainTextEdit>(*detailWindows().first(), "memoDetail");
}

void TestHugePaste::cap_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("caption");
    const QString number = QLocale().toString(Tovi::MaxTextLength);
    for (const char *field : {"sample", "filter", "detail"}) {
        QTest::addRow("%s", field)
            << QString::fromLatin1(field) << QString()
            << QStringLiteral("Text cut to its first %1 characters").arg(number);
        QTest::addRow("%s, Japanese", field)
            << QString::fromLatin1(field) << QStringLiteral("ja")
            << QStringLiteral(u"文章は最初の %1 文字までで切りました").arg(number);
    }
}

// Ten megabytes go in as far as a field holds them, never further, and the
// field says it cut them; so does a key typed into a full field.
void TestHugePaste::cap()
{
    QFETCH(QString, field);
    QFETCH(QString, lang);
    QFETCH(QString, caption);
    if (!lang.isEmpty())
        w->language()->setLang(lang);
    QWidget *edit = Field(field);
    QVERIFY(edit);
    QVERIFY(!cutNotice(edit) || !cutNotice(edit)->isVisible());

    pasteOver(edit, tenMegabytes());
    const QString held = textOf(edit);
    QCOMPARE(held.size(), Tovi::MaxTextLength);
    QVERIFY(tenMegabytes().startsWith(held));
    QLabel *notice = cutNotice(edit);
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), caption);
    QCOMPARE(notice->accessibleName(), caption);
    // Inside the window, where it can be seen.
    QVERIFY(edit->window()->rect().contains(notice->geometry()));
    // It goes by itself (waited for once).
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("sample"))
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 8000);
    notice->hide();

    typeAtEnd(edit, u'!');
    QCOMPARE(textOf(edit), held);
    QVERIFY(notice->isVisible());
    notice->hide();

    // What fits goes in whole, without a word.
    pasteOver(edit, QStringLiteral("short"));
    QCOMPARE(textOf(edit), QStringLiteral("short"));
    typeAtEnd(edit, u'!');
    QCOMPARE(textOf(edit), QStringLiteral("short!"));
    QVERIFY(!notice->isVisible());
}

void TestHugePaste::boundedUndo_data()
{
    QTest::addColumn<QString>("field");
    for (const char *field : {"sample", "filter", "detail"})
        QTest::addRow("%s", field) << QString::fromLatin1(field);
}

// A big edit is one undo step and the only one kept: the edits before it
// are forgotten, those after it go on as before.
void TestHugePaste::boundedUndo()
{
    QFETCH(QString, field);
    QWidget *edit = Field(field);
    QVERIFY(edit);
    edit->setFocus();
    typeAtEnd(edit, u'x');
    const QString first = megabyte(QStringLiteral("first "));
    const QString second = megabyte(QStringLiteral("second "));
    pasteOver(edit, first);
    pasteOver(edit, second);
    QCOMPARE(textOf(edit), second);
    Undo(edit);
    QCOMPARE(textOf(edit), first);
    Redo(edit);
    QCOMPARE(textOf(edit), second);
    Undo(edit);
    QCOMPARE(textOf(edit), first);
    Undo(edit);
    QCOMPARE(textOf(edit), first);

    // Typing after it is undone as typing.
    typeAtEnd(edit, u'!');
    QCOMPARE(textOf(edit), first + QLatin1Char('!'));
    Undo(edit);
    QCOMPARE(textOf(edit), first);
    Redo(edit);
    QCOMPARE(textOf(edit), first + QLatin1Char('!'));
}

void TestHugePaste::repeatedPastesKeepNoHistory_data() { boundedUndo_data(); }

// Qt's undo would keep about 20 bytes for each character pasted, and more
// for each character the paste replaced, paste after paste.
void TestHugePaste::repeatedPastesKeepNoHistory()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("Heap figures come from glibc's allocator");
#else
    QFETCH(QString, field);
    QWidget *edit = Field(field);
    QVERIFY(edit);
    const auto heap = [] { return qint64(mallinfo2().uordblks); };
    const QString texts[] = {megabyte(QStringLiteral("first ")),
                             megabyte(QStringLiteral("second "))};
    pasteOver(edit, texts[0]);
    QCoreApplication::processEvents();
    const qint64 once = heap();
    for (int k = 1; k <= 4; ++k) {
        pasteOver(edit, texts[k % 2]);
        QCoreApplication::processEvents();
    }
    QCOMPARE(textOf(edit), texts[0]);
    const qint64 grown = heap() - once;
    // The last big edit keeps two megabytes' texts, four bytes a character.
    QVERIFY2(grown < 12 << 20, qPrintable(QString::number(grown >> 20)));
#endif
}

GLYPHMERE_APP_TEST_MAIN(TestHugePaste)
#include "tst_hugepaste.moc"
