// The detail editor's wrapping guard: a long paragraph is set up for before
// it goes in, and replacing the text does not undo that set-up half way
// (each flip of the wrap mode or the scroll bar lays the paragraph out again).
#include "DetailMemo.h"
#include "WrapGuard.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace Glyphmere;

namespace {

struct Settings
{
    QTextOption::WrapMode Wrap;
    Qt::ScrollBarPolicy Bar;
    bool operator==(const Settings &) const = default;
};

Settings settingsOf(const QPlainTextEdit &editor)
{
    return {editor.wordWrapMode(), editor.verticalScrollBarPolicy()};
}

// Whether the editor draws its text, caret and all, at its own scroll
// position and at the top, as a plain editor given that text afresh does.
bool DrawsAsFresh(QPlainTextEdit &editor)
{
    QPlainTextEdit fresh;
    fresh.setWordWrapMode(editor.wordWrapMode());
    fresh.setVerticalScrollBarPolicy(editor.verticalScrollBarPolicy());
    fresh.resize(editor.size());
    fresh.setPlainText(editor.toPlainText());
    QTextCursor cursor(fresh.document());
    cursor.setPosition(editor.textCursor().position());
    fresh.setTextCursor(cursor);
    fresh.show();
    if (!QTest::qWaitForWindowExposed(&fresh))
        return false;
    const bool hadFocus = editor.hasFocus();
    // The caret shows in the active window only.
    const auto grab = [](QPlainTextEdit &of, int scroll) {
        of.activateWindow();
        if (!QTest::qWaitForWindowActive(&of))
            return QImage();
        of.setFocus();
        QCoreApplication::processEvents();
        of.verticalScrollBar()->setValue(scroll);
        return of.viewport()->grab().toImage();
    };
    const int scroll = editor.verticalScrollBar()->value();
    const QImage own = grab(editor, scroll);
    bool same = !own.isNull() && own == grab(fresh, scroll);
    same = same && grab(editor, 0) == grab(fresh, 0);
    editor.verticalScrollBar()->setValue(scroll);
    if (hadFocus)
        editor.setFocus();
    return same;
}

// Typed as a keyboard in that language would, one character at a time.
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const Settings kNormal {QTextOption::WrapAtWordBoundaryOrAnywhere, Qt::ScrollBarAsNeeded};
const Settings kLong {QTextOption::WrapAnywhere, Qt::ScrollBarAlwaysOn};

// Set up as the detail window sets its editor up, then given text.
void openGuarded(QPlainTextEdit &editor, const QString &text)
{
    editor.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor.resize(400, 300);
    guardWrapping(&editor);
    prepareWrapping(&editor, text);
    editor.setPlainText(text);
}

} // namespace

class TestWrapGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A steady caret, so that it shows in every picture.
    void initTestCase() { QApplication::setCursorFlashTime(0); }
    void replaceText_data();
    void replaceText();
    void emptiedThenTyped();
    void editsInLongParagraphDraw_data();
    void editsInLongParagraphDraw();
    void directionAsFound_data();
    void directionAsFound();
    void widthBurstLaysOutOnce();
};

void TestWrapGuard::replaceText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("prepared");
    const QString unbroken(30000, QLatin1Char('x'));
    const QString words = QStringLiteral("some words ").repeated(3000);
    QTest::newRow("empty -> unbroken, prepared") << QString() << unbroken << true;
    QTest::newRow("unbroken -> unbroken") << unbroken << unbroken + QLatin1Char('y') << true;
    QTest::newRow("unbroken -> short") << unbroken << QStringLiteral("short") << false;
    QTest::newRow("short -> unbroken, not prepared")
        << QStringLiteral("short") << unbroken << false;
    QTest::newRow("empty -> long words") << QString() << words << false;
}

// The settings seen by every change while the text is replaced: never a
// flip away and back.
void TestWrapGuard::replaceText()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, prepared);
    QPlainTextEdit editor;
    editor.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor.resize(400, 300);
    guardWrapping(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setPlainText(before);

    // Connected after the guard, so it sees what the guard made of each change.
    QList<Settings> seen;
    connect(editor.document(), &QTextDocument::contentsChange, &editor,
            [&] { seen << settingsOf(editor); });
    if (prepared)
        prepareWrapping(&editor, after);
    const Settings start = settingsOf(editor);
    editor.setPlainText(after);
    QCOMPARE(editor.toPlainText(), after);
    QVERIFY(!seen.isEmpty());

    const bool unbroken = hasLongUnbrokenRun(after, 0, after.size());
    const Settings wanted {unbroken ? QTextOption::WrapAnywhere
                                    : QTextOption::WrapAtWordBoundaryOrAnywhere,
                           after.size() > 20000 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded};
    QCOMPARE(settingsOf(editor), wanted);
    // Once it changed, it stays as it ends; prepared, it never changed.
    for (qsizetype k = 1; k < seen.size(); ++k) {
        if (seen.at(k - 1) != seen.at(k))
            QCOMPARE(seen.at(k), wanted);
    }
    if (seen.first() != start)
        QCOMPARE(seen.first(), wanted);
    if (prepared) {
        QCOMPARE(start, wanted);
        for (const Settings &settings : seen)
            QCOMPARE(settings, wanted);
    }
}

// Emptied by the user, the editor keeps its settings until there is text to
// judge again.
void TestWrapGuard::emptiedThenTyped()
{
    QPlainTextEdit editor;
    editor.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    guardWrapping(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QString unbroken(30000, QLatin1Char('x'));
    prepareWrapping(&editor, unbroken);
    editor.setPlainText(unbroken);
    QCOMPARE(settingsOf(editor), kLong);
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QVERIFY(editor.document()->isEmpty());
    QCOMPARE(settingsOf(editor), kLong);
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("ab"));
    QCOMPARE(settingsOf(editor), kNormal);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), unbroken);
    QCOMPARE(settingsOf(editor), kLong);
}

void TestWrapGuard::editsInLongParagraphDraw_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one letter") << QString(30000, QLatin1Char('x'));
    QTest::newRow("digits") << QStringLiteral("0123456789").repeated(3000);
    QTest::newRow("words") << QStringLiteral("some words ").repeated(3000);
}

// A long paragraph keeps its layout between paints; after each edit it
// still draws what it holds, as an editor given that text afresh does.
void TestWrapGuard::editsInLongParagraphDraw()
{
    QFETCH(QString, text);
    QPlainTextEdit editor;
    openGuarded(editor, text);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();

    const auto drawsAsFresh = [&] { return DrawsAsFresh(editor); };

    QVERIFY(drawsAsFresh());
    // Typed in the middle of the paragraph, at its end, then taken out again.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(int(text.size() / 2));
    editor.setTextCursor(cursor);
    QTest::keyClicks(&editor, QStringLiteral("AB CD"));
    QVERIFY(drawsAsFresh());
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral("zz"));
    QVERIFY(drawsAsFresh());
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QVERIFY(drawsAsFresh());
    QCOMPARE(editor.toPlainText(),
             text.left(text.size() / 2).mid(1) + QStringLiteral("AB CD") + text.mid(text.size() / 2)
                 + QLatin1Char('z'));
}

void TestWrapGuard::directionAsFound_data()
{
    QTest::addColumn<QString>("text");
    const QString digits = QStringLiteral("0123456789").repeated(3000);
    const QString hebrew = QStringLiteral("\u05D0\u05D1");
    QTest::newRow("digits") << digits;
    QTest::newRow("digits, empty paragraphs")
        << digits + QStringLiteral("\n\n") + digits + QLatin1Char('\n');
    QTest::newRow("signs") << QStringLiteral("1+2=3? (4) ").repeated(3000);
    QTest::newRow("digits, then letters") << digits + QStringLiteral("abc");
    QTest::newRow("digits, then Hebrew") << digits + hebrew;
    QTest::newRow("Hebrew, then digits") << hebrew + digits;
    QTest::newRow("digits, then Adlam") << digits + QString::fromUcs4(U"\U0001E900");
    QTest::newRow("short Hebrew") << hebrew + QStringLiteral(" 123");
}

// However the direction of a long paragraph is found, it is the one the
// editor finds by itself: the same pixels, caret included, after typing
// right-to-left text in and taking it out again.
void TestWrapGuard::directionAsFound()
{
    QFETCH(QString, text);
    QPlainTextEdit editor;
    openGuarded(editor, text);
    editor.moveCursor(QTextCursor::End);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();
    QVERIFY(DrawsAsFresh(editor));

    Type(&editor, QStringLiteral("\u05D2 7"));
    QVERIFY(DrawsAsFresh(editor));
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    Type(&editor, QStringLiteral("\u05D3"));
    QVERIFY(DrawsAsFresh(editor));
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(editor.toPlainText(), text);
    QVERIFY(DrawsAsFresh(editor));
}

// Each new width lays a paragraph out whole: while the width keeps
// changing a long one keeps its lines, and is laid out once it rests.
void TestWrapGuard::widthBurstLaysOutOnce()
{
    DetailMemo editor;
    openGuarded(editor, QStringLiteral("glyph ").repeated(50000));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.grab();
    const QTextLayout *layout = editor.document()->firstBlock().layout();
    const int lines = layout->lineCount();
    QVERIFY(lines > 1);
    for (int k = 1; k <= 10; ++k) {
        editor.resize(editor.width() - 10, editor.height() + 5);
        QCoreApplication::processEvents();
        editor.grab();
        QVERIFY(editor.isRelayoutPending());
        QCOMPARE(layout->lineCount(), lines);
    }
    QTRY_VERIFY(!editor.isRelayoutPending());
    editor.grab();
    QVERIFY(layout->lineCount() > lines);
    QVERIFY(DrawsAsFresh(editor));

    // A short paragraph follows each width at once.
    editor.setPlainText(QStringLiteral("glyph ").repeated(100));
    editor.grab();
    editor.resize(editor.width() - 40, editor.height());
    QCoreApplication::processEvents();
    QVERIFY(!editor.isRelayoutPending());
    QVERIFY(DrawsAsFresh(editor));
}

QTEST_MAIN(TestWrapGuard)
#include "tst_wrapguard.moc"
