/*
 * Stacks a caption and a text row for each pixel size and passes text, face, features and colours
 * down to them. The constructor fills the caption and row lists in the order of Sizes(), so one
 * index stands for the same size in all three. Text is cut to its first line before a row sees it.
 */
#include "Waterfall.h"

#include "WaterfallLine.h"

#include "Contrast.h"
#include "Lang.h"
#include "TextScale.h"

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

// The given alpha replaces the one in text, while back keeps its own. Both are written as
// #AARRGGBB, so the alpha survives in the sheet.
QString colorSheet(const QColor &text, const QColor &back, int alpha)
{
    QColor textColor = text;
    textColor.setAlpha(alpha);
    return QStringLiteral("color: %1; background-color: %2;")
        .arg(textColor.name(QColor::HexArgb), back.name(QColor::HexArgb));
}

} // namespace

const std::vector<int> &Waterfall::Sizes()
{
    static const std::vector<int> sizes {8, 10, 12, 14, 18, 24, 36, 48, 64, 96, 128};
    return sizes;
}

Waterfall::Waterfall(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(0);
    for (const int size : Sizes()) {
        auto *sizeLabel = new QLabel(QStringLiteral("%1 px").arg(size), this);
        sizeLabel->setObjectName(QStringLiteral("lblWaterfallSize%1").arg(size));
        sizeLabel->setTextFormat(Qt::PlainText);
        Tovi::Lang::setShownAsSet(sizeLabel);
        QFont small = sizeLabel->font();
        small.setPixelSize(Tovi::Scaled(11));
        sizeLabel->setFont(small);
        layout->addSpacing(4);
        layout->addWidget(sizeLabel);

        auto *line = new WaterfallLine(this);
        line->setObjectName(QStringLiteral("lblWaterfall%1").arg(size));
        line->setProperty("waterfallSize", size);
        layout->addWidget(line);
        m_sizeLabels.push_back(sizeLabel);
        m_lineLabels.push_back(line);
    }
    layout->addStretch(1);
    // These two loop over the lists filled above, so they have to come after the rows exist.
    setFaceFont(font());
    SetColors(palette().color(QPalette::WindowText), palette().color(QPalette::Window));
}

// An index outside the ladder, negative ones included, throws std::out_of_range.
QLabel *Waterfall::lineLabel(int index) const { return m_lineLabels.at(size_t(index)); }

void Waterfall::SetFeatures(const std::shared_ptr<const FeatureSettings> &features)
{
    for (WaterfallLine *line : m_lineLabels)
        line->SetFeatures(features);
}

void Waterfall::setFaceFont(const QFont &font)
{
    for (size_t k = 0; k < m_lineLabels.size(); ++k) {
        QFont lineFont = font;
        // The flag is added to the strategy the font already has. Without it a character the face
        // lacks would be drawn from some other font and pass for part of this one.
        lineFont.setStyleStrategy(
            QFont::StyleStrategy(lineFont.styleStrategy() | QFont::NoFontMerging));
        // Whatever size the caller's font carries is overridden by the row's own.
        lineFont.setPixelSize(Sizes()[k]);
        m_lineLabels[k]->setFont(lineFont);
    }
}

void Waterfall::SetColors(const QColor &text, const QColor &back)
{
    // Kept for paintEvent, which fills the margins and gaps that no caption or row covers.
    m_back = back;
    update();
    // Sheets, since the window's own sheet outranks a palette.
    // Faint, but small text keeps well above 4.5:1: thin strokes draw
    // lighter than their colour.
    const QColor caption = QColor::fromRgba(Tovi::ReadableOver(text.rgba(), back.rgba(), 150, 7.0));
    for (QLabel *label : m_sizeLabels)
        label->setStyleSheet(colorSheet(caption, back, 255));
    // The rows keep the alpha of the chosen text colour, whereas the captions above are forced
    // opaque.
    for (WaterfallLine *label : m_lineLabels)
        label->setStyleSheet(colorSheet(text, back, text.alpha()));
}

void Waterfall::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_back);
}

QString Waterfall::FirstLine(const QString &text)
{
    QString line = text;
    const qsizetype end = line.indexOf(
        QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    // A text that starts with a break gives an empty line, and "\r\n" ends it at the "\r".
    if (end >= 0)
        line.truncate(end);
    if (line.size() > kMaxLine) {
        qsizetype cut = kMaxLine;
        // Cutting inside a surrogate pair would leave half a character at the end. If unit 399 is
        // a high surrogate, the line keeps 399 units instead of 400.
        if (line.at(cut - 1).isHighSurrogate())
            --cut;
        line.truncate(cut);
    }
    return line;
}

void Waterfall::SetText(const QString &text)
{
    const QString line = FirstLine(text);
    // The comparison is made after the cut, so an edit beyond the first line or its 400 units
    // costs no new layout.
    if (line == FText)
        return;
    FText = line;
    for (WaterfallLine *label : m_lineLabels)
        label->SetLine(FText);
}

} // namespace Glyphmere
