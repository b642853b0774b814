#pragma once

#include "SampleMetrics.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace Glyphmere {

struct MainWindowParts;

// The bar beside the size, "layoutSampleMetricsBase": what the size sets,
// and the metric lines.
class SampleMetricsControls : public QWidget
{
    Q_OBJECT

public:
    explicit SampleMetricsControls(QWidget *parent);

    SizeBasis Basis() const;
    bool linesShown() const;

Q_SIGNALS:
    // What the size sets, or whether the lines show, changed.
    void changed();

private:
    // The window's access set-up names these and puts them in the tab
    // order; nothing else reaches them.
    friend void setUpMainWindowAccess(const MainWindowParts &parts);

    QComboBox *cmbbxSizeBasis = nullptr;
    QCheckBox *chbxMetricLines = nullptr;
};

} // namespace Glyphmere
