#include "FavoriteListItemParts.h"

#include "FaceBar.h"
#include "ShapedSampleText.h"

#include "CircleButton.h"
#include "Image.h"
#include "Lang.h"
#include "Shapes.h"
#include "TextScale.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>

#include <algorithm>
#include <cmath>

namespace Glyphmere {

namespace {

// Sizes of the design, which grow with the desktop's font.
constexpr int kBarHeight = 24;
constexpr int kButtonSize = 20;
constexpr int kMonoMinWidth = 40;
constexpr int kSampleMargin = 2;
// The flag and its right margin beside the marker.
constexpr int kFlagRoom = 24;

using Tovi::Scaled;

QBoxLayout *Box(QBoxLayout::Direction direction, const QMargins &margins)
{
    auto *box = new QBoxLayout(direction);
    box->setContentsMargins(margins);
    box->setSpacing(0);
    return box;
}

} // namespace

FavoriteListItemParts::FavoriteListItemParts(QWidget *row)
    : QObject(row)
{
    text = new ShapedSampleText(row);
    text->setObjectName(QStringLiteral("text"));
    // The sample and the font's name are the user's and the font's own
    // words, never captions to translate.
    Tovi::Lang::setShownAsSet(text);

    fontnameback = new Tovi::TRectangle(row);
    fontnameback->setObjectName(QStringLiteral("fontnameback"));
    fontnameback->setFillColor(0xFF404040);
    fontnameback->setStrokeColor(0x00000000);
    // Hit testing stays on: in Qt a widget that lets the pointer through
    // takes its children, the buttons, with it.

    buildNameBar(row);
    buildButtons(row);
    buildStatus(row);
    buildFaceLabel(row);

    // Parts made after the row was shown would stay hidden otherwise.
    for (QWidget *part : row->findChildren<QWidget *>())
        part->show();
    textMissing->hide();
    textLacking->hide();
    layOut(row);
}

void FavoriteListItemParts::buildNameBar(QWidget *row)
{
    fontname = new Tovi::TText(fontnameback);
    fontname->setObjectName(QStringLiteral("fontname"));
    Tovi::Lang::setShownAsSet(fontname);
    fontname->SetColor(0xFFFFFFFF);
    fontname->SetText(QStringLiteral("Tgxy"));
    QFont nameFont = row->font();
    nameFont.setPixelSize(Scaled(16));
    fontname->setFont(nameFont);
    // A long name is cut short of the markers and buttons rather than
    // widening the row; its tooltip shows it whole.
    fontname->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    fontname->SetElideMode(Qt::ElideRight);
    fontname->setHitTest(true);
}

void FavoriteListItemParts::buildButtons(QWidget *row)
{
    layoutButtonBases = new QWidget(fontnameback);
    layoutButtonBases->setObjectName(QStringLiteral("layoutButtonBases"));
    const struct
    {
        Tovi::CircleButton *FavoriteListItemParts::*Field;
        const char *Name;
        const char *Icon;
        const char *Tip;
        QMargins Margins;
    } buttonParts[] = {
        {&FavoriteListItemParts::buttondetail,
         "buttondetail",
         ":/glyphmere/icons/detail.svg",
         "Show details",
         {2, 1, 2, 2}},
        {&FavoriteListItemParts::buttoncopy,
         "buttoncopy",
         ":/glyphmere/icons/copy.svg",
         "Copy the font name",
         {2, 1, 2, 2}},
        {&FavoriteListItemParts::buttonadd,
         "buttonadd",
         ":/glyphmere/icons/add.svg",
         "Add to the favorites",
         {2, 1, 2, 2}},
        {&FavoriteListItemParts::buttondelete,
         "buttondelete",
         ":/glyphmere/icons/delete.svg",
         "Remove from the favorites",
         {2, 2, 2, 2}},
    };
    for (const auto &part : buttonParts) {
        auto *button = new Tovi::CircleButton(layoutButtonBases);
        button->setObjectName(QString::fromLatin1(part.Name));
        button->SetIconPath(QString::fromLatin1(part.Icon));
        button->setIconMargins(Scaled(part.Margins));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(Scaled(kButtonSize), Scaled(kButtonSize));
        const QString tip = Tovi::Lang::translateFor(row, QString::fromLatin1(part.Tip));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        this->*part.Field = button;
    }
    // Add and delete share the right end of the strip; only one shows, and
    // the other keeps its place.
    for (QWidget *shared :
         {static_cast<QWidget *>(buttonadd), static_cast<QWidget *>(buttondelete)}) {
        QSizePolicy policy = shared->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shared->setSizePolicy(policy);
    }
    layoutButtonBases->setFixedSize(Scaled(3 * kButtonSize + 4), Scaled(kButtonSize));
    auto *strip = new QGridLayout(layoutButtonBases);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(buttondetail, 0, 0);
    strip->addWidget(buttoncopy, 0, 1);
    strip->setColumnMinimumWidth(2, Scaled(4));
    strip->addWidget(buttonadd, 0, 3);
    strip->addWidget(buttondelete, 0, 3);
}

void FavoriteListItemParts::buildStatus(QWidget *row)
{
    // How many characters of the sample the font lacks; its tooltip
    // lists them.
    textMissing = new Tovi::TText(fontnameback);
    textMissing->setObjectName(QStringLiteral("textMissing"));
    textMissing->SetColor(0xFFFFB347);
    textMissing->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textMissing->setHitTest(true);
    Tovi::Lang::setShownAsSet(textMissing);
    QFont missingFont = row->font();
    missingFont.setPixelSize(Scaled(12));
    textMissing->setFont(missingFont);
    // As wide as its text: the name takes the rest.
    textMissing->setFixedHeight(Scaled(kButtonSize));
    textMissing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The chosen features and axes the font lacks ("no smcp"); its tooltip
    // says what each one is.
    textLacking = new Tovi::TText(fontnameback);
    textLacking->setObjectName(QStringLiteral("textLacking"));
    textLacking->SetColor(0xFFB0C4DE);
    textLacking->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textLacking->setHitTest(true);
    Tovi::Lang::setShownAsSet(textLacking);
    textLacking->setFont(missingFont);
    textLacking->setFixedHeight(Scaled(kButtonSize));
    textLacking->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    layoutStatusBase = new QWidget(fontnameback);
    layoutStatusBase->setObjectName(QStringLiteral("layoutStatusBase"));
    textMonospace = new Tovi::TText(layoutStatusBase);
    textMonospace->setObjectName(QStringLiteral("textMonospace"));
    textMonospace->SetColor(0xFFFFFFFF);
    textMonospace->SetText(QStringLiteral("MONO"));
    QFont monoFont(QStringLiteral("Courier New"));
    monoFont.setStyleHint(QFont::Monospace);
    monoFont.setPixelSize(Scaled(12));
    textMonospace->setFont(monoFont);
    textMonospace->SetOpacity(0);
    // Set after the font, so only later changes of it refit the marker.
    textMonospace->installEventFilter(this);
    imageJapanese = new Tovi::Image(QStringLiteral(":/glyphmere/icons/flag-japan.svg"),
                                    layoutStatusBase);
    imageJapanese->setObjectName(QStringLiteral("imageJapanese"));
    imageJapanese->SetOpacity(0);
    imageJapanese->setToolTip(Tovi::Lang::translateFor(row, QStringLiteral("Japanese")));
    imageJapanese->setAccessibleName(imageJapanese->toolTip());
    imageJapanese->setFixedSize(Scaled(QSize(20, 12)));

    auto *status = Box(QBoxLayout::LeftToRight, QMargins(0, 0, Scaled(4), 0));
    layoutStatusBase->setLayout(status);
    status->addWidget(textMonospace);
    status->addWidget(imageJapanese, 0, Qt::AlignVCenter);
    fitMonoMarker();
}

void FavoriteListItemParts::buildFaceLabel(QWidget *row)
{
    textFace = new Tovi::TText(fontnameback);
    textFace->setObjectName(QStringLiteral("textFace"));
    textFace->SetColor(kFaceTextColor);
    textFace->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textFace->setHitTest(true);
    Tovi::Lang::setShownAsSet(textFace);
    QFont faceFont = row->font();
    faceFont.setPixelSize(Scaled(12));
    textFace->setFont(faceFont);
    textFace->setFixedHeight(Scaled(kButtonSize));
    textFace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    textFace->hide();
}

void FavoriteListItemParts::layOut(QWidget *row)
{
    // The name takes the left of the bar up to the markers and the buttons.
    auto *bar = new QGridLayout(fontnameback);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto *name = Box(QBoxLayout::LeftToRight, QMargins(Scaled(4), 0, Scaled(4), 0));
    name->addWidget(fontname);
    bar->addLayout(name, 0, 0);
    bar->setColumnStretch(0, 1);
    auto *right = Box(QBoxLayout::LeftToRight, QMargins(0, 2, 2, 2));
    right->addWidget(textFace);
    right->addSpacing(Scaled(4));
    right->addWidget(textLacking);
    right->addSpacing(Scaled(4));
    right->addWidget(textMissing);
    right->addSpacing(Scaled(4));
    right->addWidget(layoutStatusBase);
    right->addSpacing(Scaled(24));
    right->addWidget(layoutButtonBases);
    bar->addLayout(right, 0, 1);

    fontnameback->setFixedHeight(Scaled(kBarHeight));
    // The row places its two parts itself (no layout of its own), so they
    // can move to another row.
    Place(row);

    // In place at once: the row may be clicked before the event loop runs.
    bar->activate();
    layoutStatusBase->layout()->activate();
    layoutButtonBases->layout()->activate();
}

void FavoriteListItemParts::Place(QWidget *row)
{
    const int width = row->width();
    const int barHeight = Scaled(kBarHeight);
    fontnameback->setGeometry(0, 0, width, barHeight);
    text->setGeometry(kSampleMargin, barHeight, std::max(0, width - 2 * kSampleMargin),
                      std::max(0, row->height() - barHeight));
}

FavoriteListItemParts *FavoriteListItemParts::takeSpare(QWidget *list, const QWidget *row)
{
    if (!list)
        return nullptr;
    const QList<FavoriteListItemParts *> spare = list->findChildren<FavoriteListItemParts *>(
        QString(), Qt::FindDirectChildrenOnly);
    // A row coming back finds its own parts still in place.
    for (FavoriteListItemParts *parts : spare) {
        if (parts->Holder() == row)
            return parts;
    }
    return spare.value(0);
}

void FavoriteListItemParts::giveUp(QWidget *list)
{
    // The widgets stay hidden in the row that gave them up (moving a widget
    // costs a style pass over it), until a row coming into view takes them.
    setParent(list);
}

void FavoriteListItemParts::moveInto(QWidget *row)
{
    setParent(row);
    for (QWidget *part : {static_cast<QWidget *>(fontnameback), static_cast<QWidget *>(text)}) {
        if (part->parentWidget() != row)
            part->setParent(row);
        part->show();
    }
    // Also for parts the row had before: it may have been resized while it
    // had none, and the bar would keep the old width, its markers and
    // buttons off the row's end.
    Place(row);
}

const QWidget *FavoriteListItemParts::Holder() const { return fontnameback->parentWidget(); }

void FavoriteListItemParts::Drop(QWidget *list, const QWidget *row)
{
    if (!list)
        return;
    for (FavoriteListItemParts *parts :
         list->findChildren<FavoriteListItemParts *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (parts->Holder() == row)
            delete parts;
    }
}

void FavoriteListItemParts::fitMonoMarker()
{
    const qreal need = QFontMetricsF(textMonospace->font())
                           .horizontalAdvance(textMonospace->Text());
    const int width = std::max(Scaled(kMonoMinWidth), int(std::ceil(need)));
    textMonospace->setFixedSize(width, Scaled(kButtonSize));
    layoutStatusBase->setFixedSize(width + Scaled(kFlagRoom), Scaled(kButtonSize));
}

bool FavoriteListItemParts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textMonospace && event->type() == QEvent::FontChange)
        fitMonoMarker();
    return QObject::eventFilter(watched, event);
}

} // namespace Glyphmere
