#include "SampleMetricsControls.h"

#include "Controls.h"
#include "DockLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace Glyphmere {

namespace {

// As wide as its longest entry needs in the style's edit field, in the
// interface language the entries are in now.
class FittedComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        constexpr int kProbe = 400;
        option.rect = QRect(0, 0, kProbe, height());
        const int field = style()
                              ->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, this)
                              .width();
        int widest = 0;
        for (int k = 0; k < count(); ++k)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(k)));
        return QSize(widest + (kProbe - field) + 2, QComboBox::sizeHint().height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

SampleMetricsControls::SampleMetricsControls(QWidget *parent)
    : QWidget(parent)
{
    // A bar of its own under the sample bar, right below the size, so the
    // sample edit keeps its room at the window's least size.
    setObjectName(QStringLiteral("layoutSampleMetricsBase"));
    setFixedHeight(Scaled(31));
    QBoxLayout *line = dockBox(this, QBoxLayout::LeftToRight);
    line->addStretch(1);

    cmbbxSizeBasis = Named(new FittedComboBox(this), "cmbbxSizeBasis");
    // In the order of SizeBasis.
    cmbbxSizeBasis->addItems(
        {QStringLiteral("em"), QStringLiteral("x-height"), QStringLiteral("cap height")});
    cmbbxSizeBasis->setCurrentIndex(0);
    cmbbxSizeBasis->setFixedHeight(Scaled(29));
    const QString what = QStringLiteral("What the size sets");
    cmbbxSizeBasis->setToolTip(what);
    cmbbxSizeBasis->setAccessibleName(what);
    dock(line, cmbbxSizeBasis, {0, 1, 6, 1});

    chbxMetricLines = Named(new QCheckBox(QStringLiteral("Metric li&nes"), this),
                            "chbxMetricLines");
    chbxMetricLines->setToolTip(
        QStringLiteral("Lines at the baseline, x-height, cap height, ascender and descender"));
    dock(line, chbxMetricLines, {0, 1, 4, 1});

    connect(cmbbxSizeBasis, &QComboBox::currentIndexChanged, this, &SampleMetricsControls::changed);
    connect(chbxMetricLines, &QCheckBox::toggled, this, &SampleMetricsControls::changed);
}

SizeBasis SampleMetricsControls::Basis() const
{
    switch (cmbbxSizeBasis->currentIndex()) {
    case 1:
        return SizeBasis::XHeight;
    case 2:
        return SizeBasis::CapHeight;
    default:
        return SizeBasis::Em;
    }
}

bool SampleMetricsControls::linesShown() const { return chbxMetricLines->isChecked(); }

} // namespace Glyphmere
