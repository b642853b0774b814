/*
 * Clipped walks a window's widgets, drops those that are hidden, shown as set or transparent, and
 * hands the rest to clippedIn. That measures each caption with the control's own font against the
 * room its style or margins leave, and looks at overlaps and cut-off edges only once the caption
 * itself fits. Each finding is a readable line, so an empty list means success. Sizes come from
 * the current geometry, so the window must be laid out before the call.
 */
#pragma once

// Finds captions that do not fit the room their control gives them: a
// label, button, check box, drop-down entry or painted text whose caption
// is wider or taller than the area it is drawn in, or a control that its
// parents cut off. Texts shown as set (font names, samples) are not
// captions and are left out.

#include "Lang.h"
#include "Shapes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace CaptionFit {

// The caption as drawn: "&x" shows x, "&&" shows "&".
inline QString Shown(const QString &caption)
{
    // The character after a marker is appended unread, so "R&&D" gives "R&D". A lone "&" at the
    // very end has nothing to mark and stays.
    QString shown;
    for (qsizetype k = 0; k < caption.size(); ++k) {
        if (caption.at(k) == QLatin1Char('&') && k + 1 < caption.size())
            ++k;
        shown += caption.at(k);
    }
    return shown;
}

// Rounded up, so a text 40.2 wide needs 41 and does not pass in 40.
inline int TextWidth(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// Looks at the widget and its parents up to and including its window. A mark on a container thus
// covers all inside it, while one on the main window does not reach a dialog it owns.
inline bool shownAsSet(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (Tovi::Lang::isShownAsSet(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// A widget without an object name is told by its class, as in: QLabel "Size": needs 40 x 16, has
// 32 x 16.
inline QString Describe(const QWidget *widget, const QString &caption, const QSize &need,
                        const QRect &room)
{
    return QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
        .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                            : widget->objectName(),
             caption)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// What does not fit in one control; empty when all of it fits.
inline QStringList clippedIn(QWidget *widget)
{
    QStringList clipped;
    // Tests one line of plain text. A caption exactly as large as its room fits, and an empty one
    // needs none.
    const auto check = [&](const QString &caption, const QFont &font, const QRect &room) {
        const QString shown = Shown(caption);
        if (shown.isEmpty())
            return;
        const QSize need(TextWidth(font, shown), QFontMetrics(font).height());
        if (need.width() > room.width() || need.height() > room.height())
            clipped << Describe(widget, shown, need, room);
    };

    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A wrapping label has no single width to compare; it is left out of the checks further
        // down as well.
        if (label->text().isEmpty() || label->wordWrap())
            return clipped;
        // A negative indent tells QLabel to work one out and counts as 0 here. The inset comes off
        // both sides: margin 2 and indent 4 leave 88 of a width of 100.
        const int inset = label->margin() + std::max(0, label->indent());
        const QRect room = label->contentsRect().adjusted(inset, label->margin(), -inset,
                                                          -label->margin());
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            // Markup has no width as a plain string, so it is laid out as a document. The
            // document's own margin is set to 0, or it would be added to the need.
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            const QSize need(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
            if (need.width() > room.width() || need.height() > room.height())
                clipped << Describe(label, doc.toPlainText(), need, room);
        } else {
            // Split first, because a font measures a string as one line.
            for (const QString &line : label->text().split(QLatin1Char('\n')))
                check(line, label->font(), room);
        }
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        // The style is asked for the room beside the indicator, since that depends on the style
        // and on the size initFrom copies from the widget.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        check(box->text(), box->font(),
              box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
    } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        check(radio->text(), radio->font(),
              radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option,
                                                     button);
        // An icon shares the contents area with the text: with a 16 wide icon and the gap of 4, a
        // room of 100 leaves 80.
        if (!button->icon().isNull())
            room.setWidth(room.width() - button->iconSize().width() - 4);
        check(button->text(), button->font(), room);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, combo);
        // Entries not selected now are measured too, as each may come to stand in the field.
        for (int k = 0; k < combo->count(); ++k)
            check(combo->itemText(k), combo->font(), room);
    } else if (auto *text = qobject_cast<Tovi::TText *>(widget)) {
        if (!text->WordWrap())
            check(text->Text(), text->font(), text->rect());
    }

    // A control its parents cut off shows only part of its caption.
    const bool captioned = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
        || qobject_cast<QComboBox *>(widget) || qobject_cast<Tovi::TText *>(widget);
    // Kinds with no branch above, such as tool buttons, arrive here unmeasured and get only the
    // position checks.
    if (!clipped.isEmpty() || !captioned)
        return clipped;
    // What is drawn: a text's own lines, a control's whole face.
    QRect area = widget->rect();
    // Only the text has to be in sight: 40 of text at the left of a label 200 wide may lose the
    // label's empty right part.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const QSize size(TextWidth(label->font(), Shown(label->text())),
                         QFontMetrics(label->font()).height());
        area = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                   label->contentsRect());
    } else if (auto *text = qobject_cast<Tovi::TText *>(widget)) {
        const QSize size(TextWidth(text->font(), text->Text()),
                         QFontMetrics(text->font()).height());
        area = QStyle::alignedRect(text->layoutDirection(), text->Alignment(), size, text->rect());
    }
    // Nor is a text that runs under a control lying on it.
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(widget) && child->geometry().intersects(area)
            && (qobject_cast<QLabel *>(widget) || qobject_cast<Tovi::TText *>(widget)))
            clipped << QStringLiteral("%1 runs under %2")
                           .arg(widget->objectName(), child->objectName());
    }
    // The area is moved into each parent's coordinates before it is compared. One starting at 10
    // in a control placed at 95 starts at 105, outside a parent 100 wide. Each parent that cuts it
    // adds its own line.
    for (QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        area.translate(w->pos());
        if (!w->parentWidget()->rect().contains(area))
            clipped << QStringLiteral("%1 is cut off by %2")
                           .arg(widget->objectName(), w->parentWidget()->objectName());
    }
    return clipped;
}

// Every clipped caption of the window's visible controls.
inline QStringList Clipped(QWidget *window)
{
    QStringList clipped;
    // findChildren leaves out the window itself, so it is added by hand.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        // Dialogs owned by the window are among its children, but their widgets belong to another
        // window and are dropped. isVisibleTo also works while the window itself is not shown.
        if (widget->window() != window || !widget->isVisibleTo(window) || shownAsSet(widget))
            continue;
        // A part drawn fully transparent takes its room but is not seen.
        if (auto *text = qobject_cast<Tovi::TText *>(widget); text && text->Opacity() <= 0)
            continue;
        clipped << clippedIn(widget);
    }
    return clipped;
}

} // namespace CaptionFit
