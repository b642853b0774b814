#include "uCharInsert.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QtTest>

using Glyphmere::InsertCharCode;

class TestCharInsert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insert_data();
    void insert();
    void oneUndoStep();
};

void TestCharInsert::insert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<uint>("code");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    QTest::newRow("letter at end") << "xy" << 2 << 2 << 0x41u << true << "xyA" << 3;
    QTest::newRow("in the middle") << "xy" << 1 << 1 << 0x3042u << true << u"xあy"_qs << 2;
    QTest::newRow("before a selection") << "abcd" << 3 << 1 << 0x41u << true << "aAbcd" << 2;
    QTest::newRow("pair above FFFF") << "xy" << 1 << 1 << 0x1F600u << true << u"x😀y"_qs << 3;
    QTest::newRow("last code point") << "" << 0 << 0 << 0x10FFFFu << true
                                     << QString::fromUcs4(U"\U0010FFFF", 1) << 2;
    QTest::newRow("surrogate half alone") << "" << 0 << 0 << 0xD83Du << true
                                          << QString(QChar(0xD83D)) << 1;
    QTest::newRow("code unit 0") << "a" << 1 << 1 << 0u << true << QStringLiteral("a") + QChar(0) << 2;
    QTest::newRow("above 10FFFF") << "xy" << 1 << 1 << 0x110000u << false << "xy" << 1;
}

void TestCharInsert::insert()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(uint, code);
    QFETCH(bool, inserted);
    QFETCH(QString, expected);
    QFETCH(int, caret);

    QPlainTextEdit memo;
    memo.setPlainText(text);
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);

    QCOMPARE(InsertCharCode(&memo, char32_t(code)), inserted);
    QCOMPARE(memo.toPlainText(), expected);
    QCOMPARE(memo.textCursor().position(), caret);
    QVERIFY(!memo.textCursor().hasSelection());
}

void TestCharInsert::oneUndoStep()
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("ab"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(1);
    memo.setTextCursor(cursor);
    QVERIFY(InsertCharCode(&memo, 0x1F600));
    memo.undo();
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab"));
}

QTEST_MAIN(TestCharInsert)
#include "tst_charinsert.moc"
