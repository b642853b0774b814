#include "FocusGlow.h"
#include "StyleBook.h"

#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using Tovi::FocusGlow;

namespace {

QImage Grab(QWidget *widget)
{
    // ARGB32 makes each pixel a plain 0xAARRGGBB value. Image positions equal widget positions
    // only at a device pixel ratio of 1.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Edits in the dark look: the inner outline always, a soft glow of the
// focus colour around the edit while it has the focus.
class TestFocusGlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glowFollowsFocus_data();
    void glowFollowsFocus();
    void innerOutlineDrawn();
    void ownEffectKept();
};

void TestFocusGlow::glowFollowsFocus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << "QLineEdit";
    QTest::newRow("multi-line edit") << "QPlainTextEdit";
}

void TestFocusGlow::glowFollowsFocus()
{
    QFETCH(QString, kind);
    QWidget window;
    window.resize(300, 200);
    auto *box = new QVBoxLayout(&window);
    box->setContentsMargins(20, 20, 20, 20);
    box->setSpacing(20);
    QWidget *edit = kind == QStringLiteral("QLineEdit") ? static_cast<QWidget *>(new QLineEdit)
                                                        : new QPlainTextEdit;
    auto *other = new QLineEdit;
    box->addWidget(edit);
    box->addWidget(other);
    Tovi::TStyleBook book(&window);
    book.ApplyTo(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window gives its first edit the focus; start from the other one.
    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    const QPoint outside = edit->geometry().topLeft() + QPoint(edit->width() / 2, -3);
    const QRgb before = Grab(&window).pixel(outside);
    QVERIFY(!edit->graphicsEffect());

    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    auto *glow = qobject_cast<QGraphicsDropShadowEffect *>(edit->graphicsEffect());
    QVERIFY(glow);
    QCOMPARE(glow->color().rgba(), FocusGlow::glowColor);
    QCOMPARE(glow->offset(), QPointF(0, 0));
    QCOMPARE(glow->blurRadius(), FocusGlow::GlowRadius);
    // Seen just outside the edit: the window's grey turns toward the blue.
    const QRgb lit = Grab(&window).pixel(outside);
    QVERIFY2(qBlue(lit) > qBlue(before) && qBlue(lit) > qRed(lit),
             qPrintable(QStringLiteral("%1 -> %2").arg(before, 8, 16).arg(lit, 8, 16)));

    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!edit->graphicsEffect());
    QVERIFY(other->graphicsEffect());
    QCOMPARE(Grab(&window).pixel(outside), before);
}

void TestFocusGlow::innerOutlineDrawn()
{
    QWidget window;
    window.resize(300, 100);
    auto *box = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *spin = new QSpinBox;
    box->addWidget(edit);
    box->addWidget(spin);
    Tovi::TStyleBook book(&window);
    book.ApplyTo(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    spin->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(spin->hasFocus());
    const QImage image = Grab(edit);
    const int y = edit->height() / 2;
    QCOMPARE(QColor(image.pixel(0, y)).rgb(), QColor(0xFF393939).rgb());
    QCOMPARE(QColor(image.pixel(1, y)).rgb(), QColor::fromRgba(FocusGlow::InnerOutlineColor).rgb());
    QCOMPARE(QColor(image.pixel(2, y)).rgb(), QColor(0xFF191919).rgb());
    QCOMPARE(QColor(image.pixel(edit->width() / 2, 1)).rgb(),
             QColor::fromRgba(FocusGlow::InnerOutlineColor).rgb());
    // The outline lets clicks through to the edit.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(1, y));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(QColor(Grab(spin).pixel(1, spin->height() / 2)).rgb(),
             QColor::fromRgba(FocusGlow::InnerOutlineColor).rgb());
}

void TestFocusGlow::ownEffectKept()
{
    QWidget window;
    auto *box = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *other = new QLineEdit;
    box->addWidget(edit);
    box->addWidget(other);
    auto *own = new QGraphicsOpacityEffect;
    // The edit takes ownership; setting another effect would delete this one, which the pointer
    // comparisons below would show.
    edit->setGraphicsEffect(own);
    Tovi::TStyleBook book(&window);
    book.ApplyTo(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->graphicsEffect(), static_cast<QGraphicsEffect *>(own));
    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(edit->graphicsEffect(), static_cast<QGraphicsEffect *>(own));
}

QTEST_MAIN(TestFocusGlow)
#include "tst_focusglow.moc"
