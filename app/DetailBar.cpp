/*
 * Builds the bar's controls once and then places them by hand: placeParts works out the positions
 * at the end of construction, on a resize and when the glyph map button is handed over. Keys typed
 * in the code field pass an event filter first, and a change of its text rebuilds the hint. That
 * hint and the pop-up both take their wording from codeRefusalText, so they agree. The bar neither
 * inserts nor closes anything itself: it raises signals, and code() hands out the text to act on.
 */
#include "DetailBar.h"

#include "CharCodeEdit.h"
#include "CharCodeParse.h"
#include "CharInsert.h"
#include "Controls.h"
#include "IconPath.h"

#include "CircleButton.h"
#include "HexDigits.h"
#include "Lang.h"
#include "StyleBook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QToolTip>

#include <algorithm>

namespace Glyphmere {

namespace {

constexpr int kBarHeight = 50;
constexpr int kCloseWidth = 114;
constexpr int kCloseHeight = 26;
constexpr int kGripWidth = 24;

// Source text for the lookup in updateCodeHint; the constructor sets it as it stands. It is read
// as Latin-1, so keep it within that.
const char *const kCodeHelp = "Hexadecimal code of a character; Enter inserts it at the caret";

} // namespace

DetailBar::DetailBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("layoutBottom"));
    // Set before any child exists: a hidden widget gets its resize event, and with it placeParts,
    // only once it is shown.
    setFixedHeight(Scaled(kBarHeight));
    setFocusPolicy(Qt::NoFocus);

    Label1 = Named(new QLabel(QStringLiteral("Char code"), this), "Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(pixelFont(Label1->font(), 14));
    Label1->setFocusPolicy(Qt::NoFocus);

    edtInputUnicode = Named<QLineEdit>(new CharCodeEdit(this), "edtInputUnicode");
    // An input method would commit text past the key filter.
    edtInputUnicode->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtInputUnicode->setAccessibleName(QStringLiteral("Char code"));
    edtInputUnicode->setAccessibleDescription(QString::fromLatin1(kCodeHelp));
    edtInputUnicode->setToolTip(edtInputUnicode->accessibleDescription());
    connect(edtInputUnicode, &QLineEdit::textChanged, this, &DetailBar::updateCodeHint);
    edtInputUnicode->installEventFilter(this);

    btnInputUnicode = Named(new Tovi::CircleButton(this), "btnInputUnicode");
    Tovi::setStyleLookup(btnInputUnicode, QStringLiteral("transparentcirclebuttonstyle"));
    btnInputUnicode->setFocusPolicy(Qt::TabFocus);
    btnInputUnicode->setToolTip(QStringLiteral("Insert the character"));
    btnInputUnicode->setAccessibleName(QStringLiteral("Insert the character"));
    btnInputUnicode->resize(Scaled(QSize(22, 22)));
    btnInputUnicode->setIconMargins(Scaled(QMargins(2, 2, 2, 2)));
    // The arrow is a part of its own, so the button paints only its disc.
    Path1 = Named<QWidget>(
        new IconPath(QStringLiteral(":/glyphmere/icons/return.svg"), btnInputUnicode), "Path1");
    // In the button's own coordinates and set just once: placeParts later moves the button but
    // keeps its design size of 22 by 22.
    Path1->setGeometry(btnInputUnicode->rect().marginsRemoved(btnInputUnicode->iconMargins()));

    btnDetailClose = Named(new QPushButton(QStringLiteral("&Close"), this), "btnDetailClose");
    btnDetailClose->setAutoDefault(false);
    btnDetailClose->setDefault(true);

    lblMissing = Named(new QLabel(this), "lblMissing");
    lblMissing->setTextFormat(Qt::PlainText);
    lblMissing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Tovi::Lang::setShownAsSet(lblMissing);
    lblMissing->hide();

    Layout1 = Named(new QWidget(this), "Layout1");
    Layout1->setFocusPolicy(Qt::NoFocus);
    SizeGrip1 = Named(new QSizeGrip(Layout1), "SizeGrip1");

    connect(btnInputUnicode, &QAbstractButton::clicked, this, &DetailBar::insertRequested);
    connect(btnDetailClose, &QAbstractButton::clicked, this, &DetailBar::closeRequested);
    // Has to come last, because placeParts uses the parts without a null check; only the glyph map
    // button may still be absent.
    placeParts();
}

QString DetailBar::code() const { return edtInputUnicode->text(); }

void DetailBar::setMissing(const QString &text, const QString &toolTip, bool shown)
{
    lblMissing->setText(text);
    lblMissing->setToolTip(toolTip);
    lblMissing->setVisible(shown);
}

// Goes through click(), so it ends in closeRequested just as a mouse press does. While the bar or
// its window is hidden, nothing happens.
void DetailBar::pressClose()
{
    if (btnDetailClose->isVisible() && btnDetailClose->isEnabled())
        btnDetailClose->click();
}

// Each call puts its second widget after its first, so the links are made from front to back. The
// glyph map button is not in this chain.
void DetailBar::chainTabOrder(QWidget *after)
{
    setTabOrder(after, edtInputUnicode);
    setTabOrder(edtInputUnicode, btnInputUnicode);
    setTabOrder(btnInputUnicode, btnDetailClose);
}

QWidget *DetailBar::lastInTabOrder() const { return btnDetailClose; }

bool DetailBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtInputUnicode && event->type() == QEvent::KeyPress)
        return edtInputUnicodeKeyDown(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

// Answers true for a key the edit must not get: a plain "a" gives false and is typed, a "g" gives
// true and is dropped.
bool DetailBar::edtInputUnicodeKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Q_EMIT insertRequested();
        return true;
    }
    const QString text = event->text();
    // Keys that type nothing pass, and so do Ctrl and Ctrl+Shift, which the
    // edit never types with: its shortcuts (paste and the like).
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Exact sets only: Ctrl+Alt, as Windows reports AltGr, goes on to the digit test. So does a
    // format character such as the zero-width joiner, U+200D, which Qt's line edit can take even
    // with Ctrl held.
    if ((modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        && text.front().category() != QChar::Other_Format)
        return false;
    // A typed character, whatever the modifiers: only a hexadecimal digit
    // gets through.
    return !(text.size() == 1 && Tovi::isHexDigit(text.front()));
}

// Keeps the pointer without reparenting the button, which is placed in the bar's coordinates and
// so has to be its child. Null is allowed and leaves the space empty.
void DetailBar::setGlyphMapButton(QWidget *button)
{
    m_glyphMapButton = button;
    placeParts();
}

QString DetailBar::codeRefusalText() const
{
    const QString text = edtInputUnicode->text();
    // Patterns are looked up with %1 still in them and filled in afterwards, so the lookup does
    // not depend on the code typed.
    const auto translated = [this](const char *pattern) {
        return Tovi::Lang::translateFor(this, QString::fromLatin1(pattern));
    };
    switch (charCodeRefusal(text)) {
    case CharCodeRefusal::None:
    case CharCodeRefusal::Empty:
        break;
    case CharCodeRefusal::NotHexadecimal:
        return translated("A code is hexadecimal digits only; nothing is inserted");
    case CharCodeRefusal::BeyondUnicode:
        return translated("%1 is beyond the last character code, 10FFFF; nothing is inserted")
            .arg(text);
    case CharCodeRefusal::Control:
        // Padded to at least four digits: 1b parses to 27, which becomes 1b, then 1B, then 001B.
        return translated("U+%1 is a control character; it is not inserted")
            .arg(QString::number(parseCharCode(text), 16).toUpper().rightJustified(4, u'0'));
    }
    return {};
}

void DetailBar::updateCodeHint()
{
    const QString refusal = codeRefusalText();
    const QString hint = refusal.isEmpty()
        ? Tovi::Lang::translateFor(this, QString::fromLatin1(kCodeHelp))
        : refusal;
    edtInputUnicode->setToolTip(hint);
    edtInputUnicode->setAccessibleDescription(hint);
}

void DetailBar::showCodeRefusal()
{
    const QString refusal = codeRefusalText();
    if (refusal.isEmpty())
        return;
    // A hint beside the field, gone with the next key or move: nothing to dismiss.
    QToolTip::showText(edtInputUnicode->mapToGlobal(QPoint(0, edtInputUnicode->height())), refusal,
                       edtInputUnicode);
}

void DetailBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void DetailBar::placeParts()
{
    const int w = width();
    const int h = height();
    // The design's places, the edit and its button moved right by what a
    // longer caption needs.
    const QFontMetrics labelMetrics(Label1->font());
    const int caption = labelMetrics.horizontalAdvance(Label1->text());
    QRect label = Scaled(QRect(8, 18, 73, 15));
    QRect edit = Scaled(QRect(76, 16, 69, 22));
    QRect insert = Scaled(QRect(148, 16, 22, 22));
    // Unscaled, a caption 100 wide gives 8 + 100 - 76 = 32, so the edit moves from 76 to 108 and
    // its button from 148 to 180. One 60 wide gives -8, held at 0.
    const int shift = std::max(0, label.left() + caption - edit.left());
    label.setWidth(std::max(label.width(), caption));
    // For text 20 high in the 15 of the design, the top rises by 5 / 2 = 2, from 18 to 16, and
    // setHeight then makes it 20: it grows about evenly both ways.
    if (labelMetrics.height() > label.height())
        label.adjust(0, -(labelMetrics.height() - label.height()) / 2, 0, 0);
    label.setHeight(std::max(label.height(), labelMetrics.height()));
    Label1->setGeometry(label);
    edtInputUnicode->setGeometry(edit.translated(shift, 0));
    btnInputUnicode->setGeometry(insert.translated(shift, 0));
    // Centred in the bar: the grip's 24 on the right is matched by the
    // button's left margin of 24; a longer caption widens the button.
    const int closeWidth = std::max(
        Scaled(kCloseWidth),
        QFontMetrics(btnDetailClose->font())
                .horizontalAdvance(btnDetailClose->text().remove(QLatin1Char('&')))
            + Scaled(24));
    const int closeHeight = Scaled(kCloseHeight);
    // right() is the last pixel inside, hence the + 1. Unscaled and unshifted, the insert button
    // ends at 169, so 178 is the least: a bar 600 wide centres the close button at 243, one 400
    // wide would give 143 and takes 178.
    const int closeLeft = std::max((w - closeWidth) / 2,
                                   btnInputUnicode->geometry().right() + 1 + Scaled(8));
    btnDetailClose->setGeometry(closeLeft, (h - closeHeight) / 2, closeWidth, closeHeight);
    const int grip = Scaled(kGripWidth);
    Layout1->setGeometry(w - grip, 0, grip, h);
    // The glyph map's toggle at the right end, the missing count between it
    // and the close button.
    const int toggleSize = closeHeight;
    const int toggleLeft = w - grip - Scaled(8) - toggleSize;
    if (m_glyphMapButton)
        m_glyphMapButton->setGeometry(toggleLeft, (h - toggleSize) / 2, toggleSize, toggleSize);
    const int closeRight = closeLeft + closeWidth;
    // The 16 is a gap of 8 on either side. In a bar 600 wide the close button ends at 357 and the
    // toggle starts at 542, which leaves 169; too narrow a bar gives 0, not a negative width.
    lblMissing->setGeometry(closeRight + Scaled(8), 0,
                            std::max(0, toggleLeft - closeRight - Scaled(16)), h);
    SizeGrip1->setGeometry(0, h - grip, grip, grip);
}

} // namespace Glyphmere
