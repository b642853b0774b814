/*
 * Fills and reports on a labelled drop-down of style names. Entry 0 stands for the row's own face
 * and has no item data; each later entry keeps the unshortened style name as its data, so Chosen
 * and styleChosen report that name and not the caption. setStyles refills the box without emitting
 * styleChosen, so a caller that needs the new choice must read Chosen afterwards.
 */
#include "DetailStyleChooser.h"

#include "Controls.h"

#include "Lang.h"
#include "OneLine.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace Glyphmere {

DetailStyleChooser::DetailStyleChooser(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("layoutDetailStyle"));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(4, 0, 4, 2);
    line->setSpacing(6);
    lblDetailStyle = Named(new QLabel(QStringLiteral("Named style"), this), "lblDetailStyle");
    cmbbxDetailStyle = Named(new QComboBox(this), "cmbbxDetailStyle");
    cmbbxDetailStyle->setFocusPolicy(Qt::StrongFocus);
    cmbbxDetailStyle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Style names are the fonts' own: the table leaves the entries alone,
    // and the texts around them are translated here.
    Tovi::Lang::setShownAsSet(cmbbxDetailStyle);
    lblDetailStyle->setBuddy(cmbbxDetailStyle);
    line->addStretch(1);
    line->addWidget(lblDetailStyle);
    line->addWidget(cmbbxDetailStyle);
    line->addStretch(1);
    connect(cmbbxDetailStyle, &QComboBox::currentIndexChanged, this,
            [this] { Q_EMIT styleChosen(Chosen()); });
    // Hidden explicitly, so showing the parent does not show it; it appears once setStyles gets a
    // name.
    hide();
}

void DetailStyleChooser::setStyles(const QStringList &styles)
{
    // Clearing and refilling move the current index, and each move would otherwise emit
    // styleChosen halfway through.
    const QSignalBlocker blocker(cmbbxDetailStyle);
    const auto translated = [this](const char *text) {
        return Tovi::Lang::translateFor(this, QString::fromLatin1(text));
    };
    cmbbxDetailStyle->setAccessibleName(translated("Named style"));
    cmbbxDetailStyle->setToolTip(
        translated("Draws the sample in one of the family's own named styles"));
    cmbbxDetailStyle->view()->setAccessibleName(translated("Named styles"));
    cmbbxDetailStyle->clear();
    // Added without data, which is what makes Chosen return an empty string here.
    cmbbxDetailStyle->addItem(translated("As the row"));
    // Names from font files: on one line, and the real name kept aside.
    for (const QString &style : styles)
        cmbbxDetailStyle->addItem(Tovi::shownOnOneLine(style).left(80), style);
    cmbbxDetailStyle->setCurrentIndex(0);
    setVisible(!styles.isEmpty());
}

QString DetailStyleChooser::Chosen() const { return cmbbxDetailStyle->currentData().toString(); }

void DetailStyleChooser::chainTabOrder(QWidget *after) { setTabOrder(after, cmbbxDetailStyle); }

QWidget *DetailStyleChooser::lastInTabOrder() const { return cmbbxDetailStyle; }

} // namespace Glyphmere
