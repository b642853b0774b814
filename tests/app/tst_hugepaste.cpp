// A megabyte pasted into the sample and into the filter with every family
// ticked: every row still draws its start, the detail window holds all of
// it, and undo and redo bring back exactly what was there.
#include "AppTest.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"

#include "Tovi.CircleButton.h"
#include "Tovi.WidgetListBox.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <memory>

using namespace Glyphmere;

namespace {

constexpr qsizetype kMegabyte = qsizetype(1) << 20;

QString Megabyte(const QString &unit)
{
    return unit.repeated(kMegabyte / unit.size() + 1).left(kMegabyte);
}

TFavoriteListItem *Row(const TfrmMain &window, int k)
{
    return qobject_cast<TFavoriteListItem *>(window.lstbxFavorites->Item(k));
}

QList<TfrmDetailDialog *> DetailWindows()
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

void Undo(QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }

void Redo(QLineEdit *edit)
{
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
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

private:
    // Every row holds the sample and draws its start, capped.
    void CheckRows(const QString &sample);

    std::unique_ptr<TfrmMain> w;
};

void TestHugePaste::init()
{
    w = std::make_unique<TfrmMain>();
    w->show();
    QVERIFY(AppTest::WaitLoaded(*w));
    const int count = w->lstbxFontNames->count();
    QVERIFY(count > 10);
    for (int k = 0; k < count; ++k)
        AppTest::ClickCheck(*w, k);
    QCOMPARE(w->lstbxFavorites->Count(), count + 1);
}

void TestHugePaste::cleanup()
{
    w.reset();
    QTRY_COMPARE(Tovi::RunningLoads(), 0);
}

void TestHugePaste::CheckRows(const QString &sample)
{
    for (int k = 0; k < w->lstbxFavorites->Count(); ++k) {
        TFavoriteListItem *row = Row(*w, k);
        QVERIFY(row);
        QCOMPARE(row->Text(), row->PadSpaces() + sample);
        w->lstbxFavorites->EnsureVisible(row);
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
    QTest::newRow("words") << Megabyte(QStringLiteral("Lorem ipsum "));
    QTest::newRow("one letter") << Megabyte(QStringLiteral("x"));
    QTest::newRow("kana and emoji") << Megabyte(QStringLiteral(u"\u3042\U0001F600"));
}

void TestHugePaste::sample()
{
    QFETCH(QString, text);
    QLineEdit *edit = w->edtSample;
    QTest::keyClicks(edit, QStringLiteral(" typed"));
    const QString before = edit->text();
    CheckRows(before);

    Paste(edit, text);
    QCOMPARE(edit->text(), text);
    CheckRows(text);

    // The detail window takes the whole of it.
    TFavoriteListItem *row = Row(*w, 1);
    w->lstbxFavorites->EnsureVisible(row);
    auto *detail = row->findChild<Tovi::TCircleButton *>(QStringLiteral("buttondetail"));
    QVERIFY(detail && detail->isVisible());
    QTest::mouseClick(detail, Qt::LeftButton);
    QTRY_COMPARE(DetailWindows().size(), 1);
    TfrmDetailDialog *dialog = DetailWindows().first();
    QVERIFY(!dialog->grab().isNull());
    QCOMPARE(dialog->memoDetail->toPlainText(), text);
    // Its scroll bar is there from the start, so the paragraph is not laid
    // out again when it appears; a short text gives it back.
    QPlainTextEdit *memo = dialog->memoDetail;
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("short"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("short"));
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    dialog->close();
    QTRY_VERIFY(DetailWindows().isEmpty());

    // Undo takes back the paste as one step, exactly; redo puts it back.
    edit->setFocus();
    Undo(edit);
    QCOMPARE(edit->text(), before);
    CheckRows(before);
    Redo(edit);
    QCOMPARE(edit->text(), text);
    CheckRows(text);
    Undo(edit);
    QCOMPARE(edit->text(), before);
    // Undo selects what it brought back, as edits do; typing goes on after it.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Exclam);
    QCOMPARE(edit->text(), before + QLatin1Char('!'));
    CheckRows(before + QLatin1Char('!'));
}

void TestHugePaste::filter()
{
    QLineEdit *edit = w->edtFontFilter;
    const int favorites = w->lstbxFavorites->Count();
    QTest::keyClicks(edit, QStringLiteral("glyph"));
    QVERIFY(AppTest::WaitLoaded(*w));
    const QStringList listed = AppTest::Listed(*w);
    QVERIFY(listed.size() > 3);

    // No name holds a megabyte: nothing listed, and the ticks stay.
    const QString huge = Megabyte(QStringLiteral("Glyphtest "));
    Paste(edit, huge);
    QCOMPARE(edit->text(), huge);
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(w->lstbxFontNames->count(), 0);
    QCOMPARE(w->lstbxFavorites->Count(), favorites);

    Undo(edit);
    QCOMPARE(edit->text(), QStringLiteral("glyph"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), listed);
    for (int k = 0; k < w->lstbxFontNames->count(); ++k)
        QCOMPARE(w->lstbxFontNames->item(k)->checkState(), Qt::Checked);

    Redo(edit);
    QCOMPARE(edit->text(), huge);
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(w->lstbxFontNames->count(), 0);
    Undo(edit);
    QCOMPARE(edit->text(), QStringLiteral("glyph"));
    QVERIFY(AppTest::WaitLoaded(*w));
    QCOMPARE(AppTest::Listed(*w), listed);
    QCOMPARE(w->lstbxFavorites->Count(), favorites);
}

GLYPHMERE_APP_TEST_MAIN(TestHugePaste)
#include "tst_hugepaste.moc"
