// A line edit holding a huge text draws only the part around the caret:
// it must look and answer the mouse as a plain QLineEdit does, and keep the
// whole text, undo included.
#include "LineEdit.h"
#include "StyleBook.h"
#include "TextCap.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

#include <limits>
#include <optional>

using Tovi::LineEdit;

namespace {

const QString &Huge()
{
    static const QString text = QStringLiteral("Start of it ")
        + QStringLiteral("Lorem ipsum dolor ").repeated(60000) + QStringLiteral("and its finish");
    return text;
}

QImage Grab(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first x at which a QLineEdit's click lands at position k.
int XOf(QLineEdit *edit, int k)
{
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == k)
            return x;
    }
    return -1;
}

} // namespace

class TestLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void drawsAsLineEdit_data();
    void drawsAsLineEdit();
    void endShown();
    void mouse_data();
    void mouse();
    void pasteAndUndo();
    void fontComesBack_data();
    void fontComesBack();
    void menuOnShortText();
    void menuReachesBigEdit();

private:
    std::unique_ptr<QWidget> m_window;
    LineEdit *m_edit = nullptr;
    QLineEdit *m_plain = nullptr;
    QLineEdit *m_other = nullptr;
};

void TestLineEdit::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(360, 160);
    auto *box = new QVBoxLayout(m_window.get());
    m_edit = new LineEdit;
    m_plain = new QLineEdit;
    m_other = new QLineEdit;
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_edit), m_plain, m_other}) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        box->addWidget(edit);
    }
    auto *book = new Tovi::TStyleBook(m_window.get());
    book->ApplyTo(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_other->hasFocus());
    QCOMPARE(m_edit->size(), m_plain->size());
}

void TestLineEdit::cleanup() { m_window.reset(); }

void TestLineEdit::drawsAsLineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    const QString head = Huge().left(400);
    QTest::newRow("short, the edit's own paint") << head << head << 5 << -1 << 0;
    QTest::newRow("huge, caret at the start") << Huge() << head << 0 << -1 << 0;
    QTest::newRow("huge, a selection at the start") << Huge() << head << 0 << 3 << 9;
    QTest::newRow("huge, a selection on past what shows") << Huge() << head << 0 << 5006 << -5000;
}

// Unfocused (no caret blinking) and unscrolled, the huge edit's pixels are
// those of a QLineEdit holding only the start.
void TestLineEdit::drawsAsLineEdit()
{
    QFETCH(QString, text);
    QFETCH(QString, plainText);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    m_edit->setText(text);
    m_plain->setText(plainText);
    // Whatever the edit does once it knows the text is long happens first.
    QCoreApplication::processEvents();
    m_edit->setCursorPosition(cursor);
    m_plain->setCursorPosition(cursor);
    if (selectionStart >= 0) {
        m_edit->setSelection(selectionStart, selectionLength);
        const int end = std::min<int>(selectionStart, plainText.size());
        m_plain->setSelection(end, selectionLength + selectionStart - end);
    }
    const QImage drawn = Grab(m_edit);
    QCOMPARE(drawn, Grab(m_plain));
    QCOMPARE(m_edit->text(), text);
}

// At the end the caret sits at the right edge and the text's end shows.
void TestLineEdit::endShown()
{
    m_edit->setText(Huge());
    m_plain->setText(Huge().right(400));
    m_edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_edit->hasFocus());
    const QImage start = (m_edit->setCursorPosition(0), Grab(m_edit));
    QTest::keyClick(m_edit, Qt::Key_End);
    QCOMPARE(m_edit->cursorPosition(), Huge().size());
    const QImage end = Grab(m_edit);
    QVERIFY(end != start);
    // The last word is where a QLineEdit holding only the end shows it, to
    // within a pixel of rounding.
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_other->hasFocus());
    m_plain->setCursorPosition(m_plain->text().size());
    const QImage ours = Grab(m_edit);
    const QImage theirs = Grab(m_plain);
    const auto inkLeft = [](const QImage &image) {
        // The first column from the right edge without ink, going left.
        const QRgb back = image.pixel(image.width() - 6, 3);
        for (int x = image.width() - 6; x > 0; --x) {
            for (int y = 4; y < image.height() - 4; ++y) {
                if (image.pixel(x, y) != back)
                    return x;
            }
        }
        return -1;
    };
    QVERIFY(inkLeft(ours) > ours.width() / 2);
    QVERIFY(std::abs(inkLeft(ours) - inkLeft(theirs)) <= 1);
}

void TestLineEdit::mouse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<bool>("atEnd");
    const QString head = Huge().left(400);
    QTest::newRow("short") << head << head << false;
    QTest::newRow("huge, at the start") << Huge() << head << false;
    QTest::newRow("huge, scrolled to the end") << Huge() << Huge().right(400) << true;
}

// A click, a shift-click, a drag and a double click land where they land in
// a QLineEdit showing the same part of the text.
void TestLineEdit::mouse()
{
    QFETCH(QString, text);
    QFETCH(QString, plainText);
    QFETCH(bool, atEnd);
    m_edit->setText(text);
    m_plain->setText(plainText);
    // Whatever the edit does once it knows the text is long happens first.
    QCoreApplication::processEvents();
    const qsizetype offset = atEnd ? text.size() - plainText.size() : 0;
    const int y = m_edit->height() / 2;
    const int near = atEnd ? int(plainText.size()) - 20 : 4;
    const int far = atEnd ? int(plainText.size()) - 6 : 15;
    int nearX = 0;
    int farX = 0;
    // Each edit in turn (focus leaving an edit takes its selection away).
    QList<QStringList> results;
    for (QLineEdit *edit : {m_plain, static_cast<QLineEdit *>(m_edit)}) {
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, atEnd ? Qt::Key_End : Qt::Key_Home);
        Grab(edit);
        if (edit == m_plain) {
            // Between the two x where a click still lands at the position.
            nearX = (XOf(m_plain, near) + XOf(m_plain, near + 1)) / 2;
            farX = (XOf(m_plain, far) + XOf(m_plain, far + 1)) / 2;
            QVERIFY(nearX > 0 && farX > nearX);
        }
        QStringList seen;
        const auto note = [&] {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(edit->cursorPosition() - (edit == m_plain ? 0 : offset))
                        .arg(edit->hasSelectedText()
                                 ? edit->selectionStart() - (edit == m_plain ? 0 : offset)
                                 : -1)
                        .arg(edit->selectedText());
        };
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(nearX, y));
        note();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(farX, y));
        note();
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(farX, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(nearX, y), edit->mapToGlobal(QPointF(nearX, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(nearX, y));
        note();
        QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(farX, y));
        note();
        results << seen;
    }
    QCOMPARE(results.at(1), results.at(0));
    QCOMPARE(results.at(1).at(1),
             QStringLiteral("%1 %2 %3").arg(far).arg(near).arg(plainText.mid(near, far - near)));
    QCOMPARE(results.at(1).at(3).section(QLatin1Char(' '), 2),
             atEnd ? QStringLiteral("finish") : QStringLiteral("Lorem"));
    QCOMPARE(m_edit->text(), text);
}

// The paste is kept whole; undo brings back what was there, and the edit
// goes on drawing as QLineEdit once the text is short again.
void TestLineEdit::pasteAndUndo()
{
    m_edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_edit->hasFocus());
    QTest::keyClicks(m_edit, QStringLiteral("typed"));
    QApplication::clipboard()->setText(Huge());
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), QStringLiteral("typed") + Huge());
    Grab(m_edit);
    QTest::keyClick(m_edit, Qt::Key_Home);
    QTest::keyClick(m_edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(m_edit->selectedText(), QStringLiteral("t"));
    QTest::keyClick(m_edit, Qt::Key_End);
    QTest::keyClick(m_edit, Qt::Key_Exclam);
    QCOMPARE(m_edit->text(), QStringLiteral("typed") + Huge() + QLatin1Char('!'));
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), QStringLiteral("typed"));
    m_plain->setText(QStringLiteral("typed"));
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_other->hasFocus());
    m_edit->setCursorPosition(2);
    m_plain->setCursorPosition(2);
    QCOMPARE(Grab(m_edit), Grab(m_plain));
}

void TestLineEdit::fontComesBack_data()
{
    QTest::addColumn<bool>("ownFont");
    QTest::newRow("inherited from the window") << false;
    QTest::newRow("set on the edit") << true;
}

// While the text is long the edit may lay it out differently, but its font
// as anyone sees it stays, and once the text is short again it is exactly
// the font it had: still inherited if it was.
void TestLineEdit::fontComesBack()
{
    QFETCH(bool, ownFont);
    if (ownFont) {
        QFont font = m_edit->font();
        font.setPixelSize(16);
        m_edit->setFont(font);
    }
    const QFont before = m_edit->font();
    m_edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_edit->hasFocus());
    QApplication::clipboard()->setText(Huge());
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(m_edit->font().family(), before.family());
    QCOMPARE(QFontInfo(m_edit->font()).pixelSize(), QFontInfo(before).pixelSize());
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), QString());
    QCOMPARE(m_edit->font(), before);
    QCOMPARE(m_edit->font().styleStrategy(), before.styleStrategy());
    QCOMPARE(m_edit->testAttribute(Qt::WA_SetFont), ownFont);
    // Redo brings the long text back, set by code it goes long once more.
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_edit->text(), Huge());
    m_edit->setText(QStringLiteral("short"));
    QCoreApplication::processEvents();
    QCOMPARE(m_edit->font().styleStrategy(), before.styleStrategy());
    QFont larger = m_window->font();
    larger.setPixelSize(QFontInfo(before).pixelSize() + 7);
    m_window->setFont(larger);
    // A plain edit beside it shows what inheriting gives.
    QCOMPARE(QFontInfo(m_edit->font()).pixelSize(),
             QFontInfo(ownFont ? before : m_plain->font()).pixelSize());
}

// The edit repaints while its context menu is open: a short text keeps its
// font as it is then, even with a long text waiting on the clipboard; the
// menu's paste keeps the whole text and undo brings the font back.
void TestLineEdit::menuOnShortText()
{
    m_edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_edit->hasFocus());
    QApplication::clipboard()->setText(Huge());
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), QString());
    QTest::keyClicks(m_edit, QStringLiteral("short"));
    const QFont before = m_edit->font();
    std::optional<QFont> during;
    QTimer::singleShot(50, m_edit, [&] {
        during = m_edit->font();
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, m_edit->rect().center(),
                              m_edit->mapToGlobal(m_edit->rect().center()));
    QApplication::sendEvent(m_edit, &request);
    QTRY_VERIFY(during.has_value());
    QCOMPARE(during->styleStrategy(), before.styleStrategy());
    QCOMPARE(m_edit->font(), before);
    QCOMPARE(m_edit->text(), QStringLiteral("short"));

    // The menu's own paste: the whole text arrives, undo takes it back.
    bool pasted = false;
    QTimer::singleShot(50, m_edit, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        // Qt names its menu's actions only by their (English here) text.
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->text().startsWith(QStringLiteral("&Paste"))) {
                action->trigger();
                pasted = true;
            }
        }
        if (menu)
            menu->close();
    });
    QApplication::sendEvent(m_edit, &request);
    QTRY_VERIFY(pasted);
    QCOMPARE(m_edit->text(), QStringLiteral("short") + Huge());
    QCoreApplication::processEvents();
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), QStringLiteral("short"));
    QCOMPARE(m_edit->font(), before);
}

// The menu's paste, undo and redo are the keys' own: a paste past
// maxLength is cut with the notice, undo takes back the big edit the edit
// keeps itself, and the menu offers it.
void TestLineEdit::menuReachesBigEdit()
{
    m_edit->setMaxLength(int(Huge().size()) + 2);
    m_edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_edit->hasFocus());
    QTest::keyClicks(m_edit, QStringLiteral("typed"));
    QApplication::clipboard()->setText(Huge());
    const auto choose = [this](const QString &caption, bool *enabled) {
        QTimer::singleShot(50, m_edit, [caption, enabled] {
            QWidget *menu = QApplication::activePopupWidget();
            for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
                if (action->text().startsWith(caption)) {
                    *enabled = action->isEnabled();
                    action->trigger();
                }
            }
            if (menu)
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, m_edit->rect().center(),
                                m_edit->mapToGlobal(m_edit->rect().center()));
        QApplication::sendEvent(m_edit, &event);
    };
    bool enabled = false;
    choose(QStringLiteral("&Paste"), &enabled);
    QTRY_COMPARE(m_edit->text().size(), qsizetype(m_edit->maxLength()));
    QCOMPARE(m_edit->text(), (QStringLiteral("typed") + Huge()).left(m_edit->maxLength()));
    auto *notice = m_window->findChild<QLabel *>(QStringLiteral("lblTextCut"));
    QVERIFY(notice && notice->isVisible());

    enabled = false;
    choose(QStringLiteral("&Undo"), &enabled);
    QTRY_COMPARE(m_edit->text(), QStringLiteral("typed"));
    QVERIFY(enabled);
    enabled = false;
    choose(QStringLiteral("&Redo"), &enabled);
    QTRY_COMPARE(m_edit->text().size(), qsizetype(m_edit->maxLength()));
    QVERIFY(enabled);

    // Delete over the whole text, and undone.
    const QString whole = m_edit->text();
    m_edit->selectAll();
    enabled = false;
    choose(QStringLiteral("Delete"), &enabled);
    QTRY_VERIFY(m_edit->text().isEmpty());
    QVERIFY(enabled);
    choose(QStringLiteral("&Undo"), &enabled);
    QTRY_COMPARE(m_edit->text(), whole);
}

QTEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"
