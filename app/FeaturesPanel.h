#pragma once

#include "FeatureSettings.h"
#include "Shaper.h"

#include <QFont>
#include <QFrame>
#include <QList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace Glyphmere {

// The panel of OpenType features and variation axes every row applies: a
// feature list (each at the font's default, on or off) drawn from the
// features the shown fonts have, and a slider per axis of the variable
// fonts among them, over the union of their ranges.
class FeaturesPanel : public QFrame
{
    Q_OBJECT

public:
    explicit FeaturesPanel(QWidget *parent);

    // Lists what these fonts offer; choices stay, also for features the
    // fonts no longer have.
    void setFonts(const QList<QFont> &fonts);
    const FeatureSettings &Settings() const { return m_settings; }
    // As if the user had chosen these.
    void setSettings(const FeatureSettings &settings);

    // The keyboard starts in the feature list.
    void focusFeatures();

    // One per axis, named "sliderAxis" followed by its tag.
    QList<QSlider *> axisSliders() const { return m_sliders; }

Q_SIGNALS:
    void settingsChanged();
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct AxisRange
    {
        OpenTypeTag Tag = 0;
        float Min = 0;
        float Default = 0;
        float Max = 0;
        QString Name;
    };

    void Rebuild();
    void rebuildAxes();
    void ItemChanged(QListWidgetItem *item);
    void SliderMoved(OpenTypeTag tag, int position);
    void Reset();
    void showAxisValue(int index);

    // Controls, named as in the layout (each is also its objectName).
    QLabel *lblFeaturesTitle = nullptr;
    QListWidget *lstbxFeatures = nullptr;
    QLabel *lblAxesTitle = nullptr;
    QWidget *layoutAxes = nullptr;
    QPushButton *btnFeaturesReset = nullptr;
    QPushButton *btnFeaturesClose = nullptr;

    QList<FaceFeature> m_features;
    QList<AxisRange> m_axes;
    QList<QSlider *> m_sliders;
    QList<QLabel *> m_values;
    FeatureSettings m_settings;
    QVBoxLayout *m_axesBox = nullptr;
    bool m_filling = false;
};

} // namespace Glyphmere
