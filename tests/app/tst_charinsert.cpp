/*
 * Checks the route from typed hexadecimal text to a character in a QPlainTextEdit, mostly as
 * tables of input and expected result. parseCharCode turns text into a number, charCodeRefusal
 * tells why a text cannot be used, charCodeAfterPaste works out what a length-limited field would
 * hold after a paste, and insertCharCode puts the character at the caret. The limits differ by
 * step: parsing accepts numbers beyond Unicode, and it is the refusal and the insertion that turn
 * those and control characters away.
 */
#include "CharCodeEdit.h"
#include "CharCodeParse.h"
#include "CharInsert.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using Glyphmere::charCodeAfterPaste;
using Glyphmere::charCodeRefusal;
using Glyphmere::CharCodeRefusal;
using Glyphmere::insertCharCode;
using Glyphmere::parseCharCode;

class TestCharInsert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void afterPaste_data();
    void afterPaste();
    void insert_data();
    void insert();
    void oneUndoStep();
    void controlCharacters_data();
    void controlCharacters();
    void refusal_data();
    void refusal();
};

Q_DECLARE_METATYPE(CharCodeRefusal)

void TestCharInsert::parse_data()
{
    QTest::addColumn<QString>("text");
    // A text that cannot be read gives -1. FFFFFFFF reads as the same value, since all 32 bits set
    // is -1 in a qint32, so the result alone does not tell the two apart.
    QTest::addColumn<qint32>("code");

    QTest::newRow("empty") << "" << -1;
    QTest::newRow("one digit") << "41" << 0x41;
    QTest::newRow("either case") << "aBcD" << 0xABCD;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("only zeros") << "0000000000000000" << 0;
    // Zeros in front do not use up the eight digits: twelve characters here still read as 0x41.
    QTest::newRow("leading zeros are free") << "000000000041" << 0x41;
    QTest::newRow("eight digits") << "10FFFF00" << 0x10FFFF00;
    QTest::newRow("nine digits") << "123456789" << -1;
    QTest::newRow("eight digits wrap") << "80000000" << qint32(0x80000000u);
    QTest::newRow("all ones") << "FFFFFFFF" << -1;
    QTest::newRow("not a digit") << "4g" << -1;
    // QString's own number conversion would accept leading space and a 0x prefix in base 16, so
    // these rows hold the parser to bare digits.
    QTest::newRow("space") << " 41" << -1;
    QTest::newRow("sign") << "-1" << -1;
    QTest::newRow("prefix") << "0x41" << -1;
    // Unicode counts these as digits with the values 4 and 1, yet the parser takes ASCII digits
    // alone.
    QTest::newRow("full-width digit") << u"\uFF14\uFF11"_qs << -1;
    QTest::newRow("Arabic-Indic digit") << u"\u0664"_qs << -1;
}

void TestCharInsert::parse()
{
    QFETCH(QString, text);
    QFETCH(qint32, code);
    QCOMPARE(parseCharCode(text), code);
}

void TestCharInsert::afterPaste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("maxLength");
    // A null result means the paste is refused; an empty but non-null one is a valid outcome. Rows
    // with fits false leave expected unused.
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fits") << "4" << 1 << 0 << "1" << 16 << true << "41";
    QTest::newRow("over the selection") << "4zz1" << 1 << 2 << "0" << 16 << true << "401";
    QTest::newRow("non-hex that fits") << "" << 0 << 0 << "4G" << 16 << true << "4G";
    QTest::newRow("nothing onto nothing") << "" << 0 << 0 << "" << 16 << true << "";
    QTest::newRow("nothing into no room") << "" << 0 << 0 << "" << 0 << true << "";
    // Null input must still come back non-null, or it would read as a refusal.
    QTest::newRow("null onto null") << QString() << 0 << 0 << QString() << 16 << true << "";
    // The 22 characters exceed 16 by six, so six leading zeros are dropped and 14 remain before
    // 41.
    QTest::newRow("leading zeros go") << "" << 0 << 0 << QString(20, u'0') + QStringLiteral("41")
                                      << 16 << true << QString(14, u'0') + QStringLiteral("41");
    QTest::newRow("too many digits") << "" << 0 << 0 << QString(17, u'1') << 16 << false << "";
    // Zeros are dropped from hexadecimal text alone; with a g in it the 21 characters stay too
    // many.
    QTest::newRow("zeros then a letter")
        << "" << 0 << 0 << QString(20, u'0') + QStringLiteral("g") << 16 << false << "";
    QTest::newRow("start past the end") << "12" << 9 << 4 << "3" << 16 << true << "123";
}

void TestCharInsert::afterPaste()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    QFETCH(int, maxLength);
    QFETCH(bool, fits);
    QFETCH(QString, expected);

    const QString result = charCodeAfterPaste(text, start, length, pasted, maxLength);
    // QCOMPARE treats a null and an empty QString as equal, so null has to be tested by itself.
    QCOMPARE(!result.isNull(), fits);
    if (fits)
        QCOMPARE(result, expected);
}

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
    // Anchor 3 and caret 1 select bc. The letter goes in at 1 and bc survives; the caret ends
    // after the letter, at 2.
    QTest::newRow("before a selection") << "abcd" << 3 << 1 << 0x41u << true << "aAbcd" << 2;
    // One character above FFFF is two UTF-16 units, and caret positions count units: 1 + 2 = 3.
    QTest::newRow("pair above FFFF") << "xy" << 1 << 1 << 0x1F600u << true << u"x😀y"_qs << 3;
    QTest::newRow("last code point")
        << "" << 0 << 0 << 0x10FFFFu << true << QString::fromUcs4(U"\U0010FFFF", 1) << 2;
    QTest::newRow("surrogate half alone")
        << "" << 0 << 0 << 0xD83Du << true << QString(QChar(0xD83D)) << 1;
    QTest::newRow("tab") << "a" << 1 << 1 << 0x9u << true << "a\t" << 2;
    QTest::newRow("line feed") << "a" << 1 << 1 << 0xAu << true << "a\n" << 2;
    QTest::newRow("code unit 0") << "a" << 1 << 1 << 0u << false << "a" << 1;
    QTest::newRow("control 12") << "xy" << 1 << 1 << 0x12u << false << "xy" << 1;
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
    // textCursor() hands out a copy, so the selection takes effect only when it is set back.
    memo.setTextCursor(cursor);

    QCOMPARE(insertCharCode(&memo, char32_t(code)), inserted);
    QCOMPARE(memo.toPlainText(), expected);
    QCOMPARE(memo.textCursor().position(), caret);
    QVERIFY(!memo.textCursor().hasSelection());
}

// setPlainText clears the undo history, so the single undo() can take back just the insertion.
// Both halves of the pair must go with it.
void TestCharInsert::oneUndoStep()
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("ab"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(1);
    memo.setTextCursor(cursor);
    QVERIFY(insertCharCode(&memo, 0x1F600));
    memo.undo();
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab"));
}

void TestCharInsert::controlCharacters_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<bool>("refused");

    QTest::newRow("0") << 0x0u << true;
    QTest::newRow("1") << 0x1u << true;
    QTest::newRow("8 backspace") << 0x8u << true;
    QTest::newRow("9 tab") << 0x9u << false;
    QTest::newRow("A line feed") << 0xAu << false;
    QTest::newRow("B vertical tab") << 0xBu << true;
    QTest::newRow("D carriage return") << 0xDu << true;
    QTest::newRow("12") << 0x12u << true;
    QTest::newRow("1B escape") << 0x1Bu << true;
    QTest::newRow("1F") << 0x1Fu << true;
    QTest::newRow("20 space") << 0x20u << false;
    QTest::newRow("7E tilde") << 0x7Eu << false;
    QTest::newRow("7F delete") << 0x7Fu << true;
    QTest::newRow("80") << 0x80u << true;
    QTest::newRow("85 next line") << 0x85u << true;
    QTest::newRow("9F") << 0x9Fu << true;
    QTest::newRow("A0 no-break space") << 0xA0u << false;
    QTest::newRow("2028 line separator") << 0x2028u << false;
    // Its low 16 bits are 0x12, a refused control, so this row fails if the code is ever cut to 16
    // bits.
    QTest::newRow("10012") << 0x10012u << false;
}

void TestCharInsert::controlCharacters()
{
    QFETCH(uint, code);
    QFETCH(bool, refused);

    QCOMPARE(Glyphmere::isRefusedControl(char32_t(code)), refused);
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("xy"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(1);
    memo.setTextCursor(cursor);
    QCOMPARE(insertCharCode(&memo, char32_t(code)), !refused);
    const int units = refused ? 0 : (QChar::requiresSurrogates(code) ? 2 : 1);
    // characterCount includes the closing paragraph separator, hence the - 1. For 0x10012 the
    // count is 2 + 2 = 4; for a refused code it stays 2.
    QCOMPARE(memo.document()->characterCount() - 1, 2 + units);
    QCOMPARE(memo.textCursor().position(), 1 + units);
    // A refused code leaves nothing to undo.
    QCOMPARE(memo.document()->isUndoAvailable(), !refused);
}

void TestCharInsert::refusal_data()
{
    // parseCharCode answers -1 to an empty text, nine digits and a stray letter alike. These rows
    // check that the reasons are still told apart.
    QTest::addColumn<QString>("text");
    QTest::addColumn<CharCodeRefusal>("refusal");

    QTest::newRow("41") << "41" << CharCodeRefusal::None;
    QTest::newRow("9 tab") << "9" << CharCodeRefusal::None;
    QTest::newRow("10FFFF") << "10FFFF" << CharCodeRefusal::None;
    QTest::newRow("empty") << "" << CharCodeRefusal::Empty;
    QTest::newRow("12") << "12" << CharCodeRefusal::Control;
    QTest::newRow("0") << "0" << CharCodeRefusal::Control;
    QTest::newRow("leading zeros, 7F") << "00007f" << CharCodeRefusal::Control;
    QTest::newRow("9F") << "9F" << CharCodeRefusal::Control;
    QTest::newRow("110000") << "110000" << CharCodeRefusal::BeyondUnicode;
    // As a qint32 this value is negative, so a signed comparison with 10FFFF would miss it.
    QTest::newRow("80000000") << "80000000" << CharCodeRefusal::BeyondUnicode;
    QTest::newRow("over 32 bits") << "100000000" << CharCodeRefusal::BeyondUnicode;
    QTest::newRow("4G") << "4G" << CharCodeRefusal::NotHexadecimal;
    QTest::newRow("space") << " 41" << CharCodeRefusal::NotHexadecimal;
}

void TestCharInsert::refusal()
{
    QFETCH(QString, text);
    QFETCH(CharCodeRefusal, refusal);
    QCOMPARE(charCodeRefusal(text), refusal);
}

QTEST_MAIN(TestCharInsert)
#include "tst_charinsert.moc"
