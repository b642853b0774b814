// The detail editor's wrapping guard: a long paragraph is set up for before
// it goes in, and replacing the text does not undo that set-up half way
// (each flip of the wrap mode or the scroll bar lays the paragraph out again).
#include "uWrapGuard.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest>

using namespace Glyphmere;

namespace {

struct TSettings
{
    QTextOption::WrapMode Wrap;
    Qt::ScrollBarPolicy Bar;
    bool operator==(const TSettings &) const = default;
};

TSettings SettingsOf(const QPlainTextEdit &editor)
{
    return {editor.wordWrapMode(), editor.verticalScrollBarPolicy()};
}

const TSettings kNormal {QTextOption::WrapAtWordBoundaryOrAnywhere, Qt::ScrollBarAsNeeded};
const TSettings kLong {QTextOption::WrapAnywhere, Qt::ScrollBarAlwaysOn};

} // namespace

class TestWrapGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaceText_data();
    void replaceText();
    void emptiedThenTyped();
    void editsInLongParagraphDraw_data();
    void editsInLongParagraphDraw();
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
    GuardWrapping(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setPlainText(before);

    // Connected after the guard, so it sees what the guard made of each change.
    QList<TSettings> seen;
    connect(editor.document(), &QTextDocument::contentsChange, &editor,
            [&] { seen << SettingsOf(editor); });
    if (prepared)
        PrepareWrapping(&editor, after);
    const TSettings start = SettingsOf(editor);
    editor.setPlainText(after);
    QCOMPARE(editor.toPlainText(), after);
    QVERIFY(!seen.isEmpty());

    const bool unbroken = HasLongUnbrokenRun(after, 0, after.size());
    const TSettings wanted {unbroken ? QTextOption::WrapAnywhere
                                     : QTextOption::WrapAtWordBoundaryOrAnywhere,
                            after.size() > 20000 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded};
    QCOMPARE(SettingsOf(editor), wanted);
    // Once it changed, it stays as it ends; prepared, it never changed.
    for (qsizetype k = 1; k < seen.size(); ++k) {
        if (seen.at(k - 1) != seen.at(k))
            QCOMPARE(seen.at(k), wanted);
    }
    if (seen.first() != start)
        QCOMPARE(seen.first(), wanted);
    if (prepared) {
        QCOMPARE(start, wanted);
        for (const TSettings &settings : seen)
            QCOMPARE(settings, wanted);
    }
}

// Emptied by the user, the editor keeps its settings until there is text to
// judge again.
void TestWrapGuard::emptiedThenTyped()
{
    QPlainTextEdit editor;
    editor.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    GuardWrapping(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QString unbroken(30000, QLatin1Char('x'));
    PrepareWrapping(&editor, unbroken);
    editor.setPlainText(unbroken);
    QCOMPARE(SettingsOf(editor), kLong);
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QVERIFY(editor.document()->isEmpty());
    QCOMPARE(SettingsOf(editor), kLong);
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("ab"));
    QCOMPARE(SettingsOf(editor), kNormal);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), unbroken);
    QCOMPARE(SettingsOf(editor), kLong);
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
    editor.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor.resize(400, 300);
    GuardWrapping(&editor);
    PrepareWrapping(&editor, text);
    editor.setPlainText(text);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();

    const auto drawsAsFresh = [&] {
        QPlainTextEdit fresh;
        fresh.setWordWrapMode(editor.wordWrapMode());
        fresh.setVerticalScrollBarPolicy(editor.verticalScrollBarPolicy());
        fresh.resize(editor.size());
        fresh.setPlainText(editor.toPlainText());
        fresh.setTextCursor([&] {
            QTextCursor cursor(fresh.document());
            cursor.setPosition(editor.textCursor().position());
            return cursor;
        }());
        fresh.show();
        if (!QTest::qWaitForWindowExposed(&fresh))
            return false;
        fresh.verticalScrollBar()->setValue(editor.verticalScrollBar()->value());
        // Without the focus neither draws a caret.
        editor.clearFocus();
        QCoreApplication::processEvents();
        const bool same = editor.viewport()->grab().toImage()
            == fresh.viewport()->grab().toImage();
        editor.setFocus();
        return same;
    };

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

QTEST_MAIN(TestWrapGuard)
#include "tst_wrapguard.moc"
