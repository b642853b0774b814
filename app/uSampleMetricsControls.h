#pragma once

#include "uSampleMetrics.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QWidget;

namespace Glyphmere {

// The controls beside the size: what the size sets, and the metric lines.
struct TSampleMetricsControls
{
    QWidget *layoutSampleMetricsBase = nullptr;
    QComboBox *cmbbxSizeBasis = nullptr;
    QCheckBox *chbxMetricLines = nullptr;

    // Builds both on a bar of their own in parent, added to box.
    void Build(QWidget *parent, QBoxLayout *box);
    TSizeBasis Basis() const;
};

} // namespace Glyphmere
