/*
 * Shows the first line of a text at a fixed ladder of pixel sizes. The constructor builds one size
 * label and one line label per entry of Sizes(), owned by the widget, and the setters then only
 * restyle or refill them. Both label vectors follow the order of Sizes(), so one index means the
 * same size in all three.
 */
#include "uWaterfall.h"

#include "Tovi.Lang.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace Glyphmere {

namespace {

// More than a window this wide can show even at 8 px; a long paste is
// never laid out whole eleven times over.
constexpr qsizetype kMaxLine = 400;

// iAlpha replaces the alpha iText came with. HexArgb puts alpha first, as style sheets read eight
// digits: black at 150 becomes #96000000.
QString ColorSheet(const QColor &iText, const QColor &iBack, int iAlpha)
{
    QColor text = iText;
    text.setAlpha(iAlpha);
    return QStringLiteral("color: %1; background-color: %2;")
        .arg(text.name(QColor::HexArgb), iBack.name(QColor::HexArgb));
}

} // namespace

const std::vector<int> &TWaterfall::Sizes()
{
    static const std::vector<int> sizes{8, 10, 12, 14, 18, 24, 36, 48, 64, 96, 128};
    return sizes;
}

TWaterfall::TWaterfall(QWidget *iParent)
    : QWidget(iParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(0);
    for (const int size : Sizes()) {
        auto *sizeLabel = new QLabel(QStringLiteral("%1 px").arg(size), this);
        sizeLabel->setObjectName(QStringLiteral("lblWaterfallSize%1").arg(size));
        sizeLabel->setTextFormat(Qt::PlainText);
        Tovi::TLang::SetShownAsSet(sizeLabel);
        QFont small = sizeLabel->font();
        small.setPixelSize(11);
        sizeLabel->setFont(small);
        layout->addSpacing(4);
        layout->addWidget(sizeLabel);

        auto *line = new QLabel(this);
        line->setObjectName(QStringLiteral("lblWaterfall%1").arg(size));
        // The text is the user's, never markup, never a caption to translate.
        line->setTextFormat(Qt::PlainText);
        Tovi::TLang::SetShownAsSet(line);
        line->setWordWrap(false);
        // Too long a line is cut at the right rather than widening the panel.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        line->setProperty("WaterfallSize", size);
        layout->addWidget(line);
        FSizeLabels.push_back(sizeLabel);
        FLineLabels.push_back(line);
    }
    layout->addStretch(1);
    // Only after the loop, since both setters walk the label vectors and would find them empty
    // before it.
    SetFaceFont(font());
    SetColors(palette().color(QPalette::WindowText), palette().color(QPalette::Window));
}

void TWaterfall::SetFaceFont(const QFont &iFont)
{
    for (size_t k = 0; k < FLineLabels.size(); ++k) {
        QFont font = iFont;
        // Added to the caller's strategy, not put in its place. Without merging, a character the
        // face lacks is not borrowed from another family.
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
        font.setPixelSize(Sizes()[k]);
        FLineLabels[k]->setFont(font);
    }
}

void TWaterfall::SetColors(const QColor &iText, const QColor &iBack)
{
    FBack = iBack;
    // The labels repaint through their sheets; this is for the margins and gaps between them,
    // which paintEvent fills with FBack.
    update();
    // Sheets, since the window's own sheet outranks a palette.
    for (QLabel *label : FSizeLabels)
        label->setStyleSheet(ColorSheet(iText, iBack, 150));
    for (QLabel *label : FLineLabels)
        label->setStyleSheet(ColorSheet(iText, iBack, iText.alpha()));
}

void TWaterfall::paintEvent(QPaintEvent *iEvent)
{
    QPainter painter(this);
    painter.fillRect(iEvent->rect(), FBack);
}

void TWaterfall::SetText(const QString &iText)
{
    QString text = iText;
    // Cuts at the first break of any of these kinds: "ab\r\ncd" leaves "ab", and a text that opens
    // with a break leaves an empty line.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    if (end >= 0)
        text.truncate(end);
    if (text.size() > kMaxLine) {
        qsizetype cut = kMaxLine;
        // A high surrogate in the last place kept would lose its other half, so the cut moves back
        // to 399 units and drops the whole character.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    // Compared after the cuts, so an edit below the first line or past the limit lays out no label
    // again.
    if (text == FText)
        return;
    FText = text;
    for (QLabel *label : FLineLabels)
        label->setText(FText);
}

} // namespace Glyphmere
