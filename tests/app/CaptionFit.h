#pragma once

// Finds captions that do not fit the room their control gives them: a
// label, button, check box, drop-down entry or painted text whose caption
// is wider or taller than the area it is drawn in, or a control that its
// parents cut off. Texts shown as set (font names, samples) are not
// captions and are left out.

#include "Tovi.Lang.h"
#include "Tovi.Shapes.h"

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
inline QString Shown(const QString &iCaption)
{
    QString shown;
    for (qsizetype k = 0; k < iCaption.size(); ++k) {
        if (iCaption.at(k) == QLatin1Char('&') && k + 1 < iCaption.size())
            ++k;
        shown += iCaption.at(k);
    }
    return shown;
}

inline int TextWidth(const QFont &iFont, const QString &iText)
{
    return int(std::ceil(QFontMetricsF(iFont).horizontalAdvance(iText)));
}

inline bool ShownAsSet(const QWidget *iWidget)
{
    for (const QWidget *w = iWidget; w; w = w->parentWidget()) {
        if (Tovi::TLang::IsShownAsSet(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

inline QString Describe(const QWidget *iWidget, const QString &iCaption, const QSize &iNeed,
                        const QRect &iRoom)
{
    return QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
        .arg(iWidget->objectName().isEmpty()
                 ? QString::fromLatin1(iWidget->metaObject()->className())
                 : iWidget->objectName(),
             iCaption)
        .arg(iNeed.width())
        .arg(iNeed.height())
        .arg(iRoom.width())
        .arg(iRoom.height());
}

// What does not fit in one control; empty when all of it fits.
inline QStringList ClippedIn(QWidget *iWidget)
{
    QStringList clipped;
    const auto check = [&](const QString &iCaption, const QFont &iFont, const QRect &iRoom) {
        const QString shown = Shown(iCaption);
        if (shown.isEmpty())
            return;
        const QSize need(TextWidth(iFont, shown), QFontMetrics(iFont).height());
        if (need.width() > iRoom.width() || need.height() > iRoom.height())
            clipped << Describe(iWidget, shown, need, iRoom);
    };

    if (auto *label = qobject_cast<QLabel *>(iWidget)) {
        if (label->text().isEmpty() || label->wordWrap())
            return clipped;
        const int inset = label->margin() + std::max(0, label->indent());
        const QRect room = label->contentsRect().adjusted(inset, label->margin(), -inset,
                                                          -label->margin());
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            const QSize need(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
            if (need.width() > room.width() || need.height() > room.height())
                clipped << Describe(label, doc.toPlainText(), need, room);
        } else {
            for (const QString &line : label->text().split(QLatin1Char('\n')))
                check(line, label->font(), room);
        }
    } else if (auto *box = qobject_cast<QCheckBox *>(iWidget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        check(box->text(), box->font(),
              box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
    } else if (auto *radio = qobject_cast<QRadioButton *>(iWidget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        check(radio->text(), radio->font(),
              radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
    } else if (auto *button = qobject_cast<QPushButton *>(iWidget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option,
                                                     button);
        if (!button->icon().isNull())
            room.setWidth(room.width() - button->iconSize().width() - 4);
        check(button->text(), button->font(), room);
    } else if (auto *combo = qobject_cast<QComboBox *>(iWidget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, combo);
        for (int k = 0; k < combo->count(); ++k)
            check(combo->itemText(k), combo->font(), room);
    } else if (auto *text = qobject_cast<Tovi::TText *>(iWidget)) {
        if (!text->WordWrap())
            check(text->Text(), text->font(), text->rect());
    }

    // A control its parents cut off shows only part of its caption.
    const bool captioned = qobject_cast<QLabel *>(iWidget)
        || qobject_cast<QAbstractButton *>(iWidget) || qobject_cast<QComboBox *>(iWidget)
        || qobject_cast<Tovi::TText *>(iWidget);
    if (!clipped.isEmpty() || !captioned)
        return clipped;
    // What is drawn: a text's own lines, a control's whole face.
    QRect area = iWidget->rect();
    if (auto *label = qobject_cast<QLabel *>(iWidget)) {
        const QSize size(TextWidth(label->font(), Shown(label->text())),
                         QFontMetrics(label->font()).height());
        area = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                   label->contentsRect());
    } else if (auto *text = qobject_cast<Tovi::TText *>(iWidget)) {
        const QSize size(TextWidth(text->font(), text->Text()),
                         QFontMetrics(text->font()).height());
        area = QStyle::alignedRect(text->layoutDirection(), text->Alignment(), size, text->rect());
    }
    for (QWidget *w = iWidget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        area.translate(w->pos());
        if (!w->parentWidget()->rect().contains(area))
            clipped << QStringLiteral("%1 is cut off by %2")
                           .arg(iWidget->objectName(), w->parentWidget()->objectName());
    }
    return clipped;
}

// Every clipped caption of the window's visible controls.
inline QStringList Clipped(QWidget *iWindow)
{
    QStringList clipped;
    QList<QWidget *> widgets = iWindow->findChildren<QWidget *>();
    widgets.prepend(iWindow);
    for (QWidget *widget : widgets) {
        if (widget->window() != iWindow || !widget->isVisibleTo(iWindow) || ShownAsSet(widget))
            continue;
        // A part drawn fully transparent takes its room but is not seen.
        if (auto *text = qobject_cast<Tovi::TText *>(widget); text && text->Opacity() <= 0)
            continue;
        clipped << ClippedIn(widget);
    }
    return clipped;
}

} // namespace CaptionFit
