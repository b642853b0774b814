// The tests' way to a window's controls: one control by name and type, and a
// clear failure when a name is missing, doubled or of another type.

#include "Part.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

class TestPart : public QObject
{
    Q_OBJECT

private slots:
    void findsTheNamedControl();
    void failsWithoutOneMatch_data();
    void failsWithoutOneMatch();

private:
    static void build(QWidget &window)
    {
        window.setObjectName(QStringLiteral("frmTest"));
        auto *inner = new QWidget(&window);
        auto *edit = new QLineEdit(inner);
        edit->setObjectName(QStringLiteral("edtSample"));
        auto *first = new QLabel(&window);
        first->setObjectName(QStringLiteral("lblTwice"));
        auto *second = new QLabel(inner);
        second->setObjectName(QStringLiteral("lblTwice"));
    }
};

void TestPart::findsTheNamedControl()
{
    QWidget window;
    build(window);
    auto *edit = AppTest::Part<QLineEdit>(window, "edtSample");
    QVERIFY(edit);
    QCOMPARE(edit->objectName(), QStringLiteral("edtSample"));
    // Any base type finds it too.
    QCOMPARE(AppTest::Part<QWidget>(window, "edtSample"), edit);
}

void TestPart::failsWithoutOneMatch_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("asLabel");
    QTest::newRow("missing") << QByteArray("edtMissing") << false;
    QTest::newRow("twice") << QByteArray("lblTwice") << true;
    QTest::newRow("other type") << QByteArray("edtSample") << true;
}

void TestPart::failsWithoutOneMatch()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, asLabel);
    QWidget window;
    build(window);
    QEXPECT_FAIL("", "the helper fails the test when it finds no single control", Continue);
    const QObject *found = asLabel ? static_cast<QObject *>(AppTest::Part<QLabel>(window, name))
                                   : AppTest::Part<QLineEdit>(window, name);
    // The expected failure is the helper's own; a helper that found
    // something without failing would fail here.
    QVERIFY(!found);
    QCOMPARE(found, nullptr);
}

QTEST_MAIN(TestPart)
#include "tst_part.moc"
