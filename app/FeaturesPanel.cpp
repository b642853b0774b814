/*
 * Shows the features and axes of a set of fonts and turns clicks and slider moves into one
 * FeatureSettings. setFonts merges what the fonts offer into m_features and m_axes, and Rebuild
 * makes the rows and sliders from these and m_settings. User changes come back through ItemChanged
 * and SliderMoved, which write m_settings before settingsChanged goes out, so a receiver can read
 * Settings() at once. m_axes, m_sliders and m_values share one index and have to be filled
 * together.
 */
#include "FeaturesPanel.h"

#include "Controls.h"
#include "FeatureNames.h"

#include "Lang.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace Glyphmere {

namespace {

// Sliders move in hundredths of an axis unit.
constexpr int kSliderScale = 100;
// Holds the tag on each row, so that ItemChanged need not read it back from the caption.
constexpr int kTagRole = Qt::UserRole + 1;

// A slider holds whole numbers, so 62.5 becomes 6250 and fromSlider gives 62.5 back. Finer
// differences than a hundredth are lost.
int toSlider(float value) { return int(std::lround(value * kSliderScale)); }
float fromSlider(int position) { return float(position) / kSliderScale; }

// The middle state of the check box stands for "no choice"; ItemChanged maps it back the same way.
Qt::CheckState stateOf(std::optional<bool> on)
{
    if (!on)
        return Qt::PartiallyChecked;
    return *on ? Qt::Checked : Qt::Unchecked;
}

} // namespace

FeaturesPanel::FeaturesPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("rectFeatures"));
    setFrameShape(QFrame::StyledPanel);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);

    lblFeaturesTitle = Named(new QLabel(QStringLiteral("OpenType &features"), this),
                             "lblFeaturesTitle");
    box->addWidget(lblFeaturesTitle);
    lstbxFeatures = Named(new QListWidget(this), "lstbxFeatures");
    lstbxFeatures->setAccessibleName(QStringLiteral("OpenType features"));
    lstbxFeatures->setToolTip(
        QStringLiteral("Each feature: at the font's default, on, or off (Space changes it)"));
    // The font's own names for its sets are not captions.
    Tovi::Lang::setShownAsSet(lstbxFeatures);
    lblFeaturesTitle->setBuddy(lstbxFeatures);
    lstbxFeatures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstbxFeatures->setTextElideMode(Qt::ElideRight);
    box->addWidget(lstbxFeatures, 1);

    lblAxesTitle = Named(new QLabel(QStringLiteral("Variation axes"), this), "lblAxesTitle");
    box->addWidget(lblAxesTitle);
    layoutAxes = Named(new QWidget(this), "layoutAxes");
    m_axesBox = new QVBoxLayout(layoutAxes);
    m_axesBox->setContentsMargins(0, 0, 0, 0);
    box->addWidget(layoutAxes);

    auto *buttons = new QHBoxLayout;
    btnFeaturesReset = Named(new QPushButton(QStringLiteral("&Defaults"), this),
                             "btnFeaturesReset");
    btnFeaturesReset->setAccessibleName(
        QStringLiteral("Every feature and axis at the font's default"));
    btnFeaturesClose = Named(new QPushButton(QStringLiteral("&Close"), this), "btnFeaturesClose");
    buttons->addWidget(btnFeaturesReset);
    buttons->addStretch(1);
    buttons->addWidget(btnFeaturesClose);
    box->addLayout(buttons);

    connect(lstbxFeatures, &QListWidget::itemChanged, this, &FeaturesPanel::ItemChanged);
    connect(btnFeaturesReset, &QPushButton::clicked, this, &FeaturesPanel::Reset);
    connect(btnFeaturesClose, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT closed();
    });
    // With both lists still empty this hides the axes title and area until setFonts brings an
    // axis.
    Rebuild();
}

void FeaturesPanel::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the panel; with a modifier, or for another key, the event goes on
    // to QFrame.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        Q_EMIT closed();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void FeaturesPanel::setFonts(const QList<QFont> &fonts)
{
    QList<FaceFeature> features;
    QList<AxisRange> axes;
    for (const QFont &font : fonts) {
        const FaceLayout layout = Shaper::Instance().Layout(font);
        for (const FaceFeature &feature : layout.Features) {
            // Filtered before merging, so a feature that shaping needs gets no row unless it is
            // among the chosen ones added below.
            if (!FeatureNames::isOffered(feature.Tag))
                continue;
            auto found = std::find_if(features.begin(), features.end(),
                                      [&](const FaceFeature &f) { return f.Tag == feature.Tag; });
            if (found == features.end())
                features.append(feature);
            else if (found->Name.isEmpty())
                found->Name = feature.Name;
        }
        for (const FaceAxis &axis : layout.Axes) {
            if (axis.Hidden)
                continue;
            auto found = std::find_if(axes.begin(), axes.end(),
                                      [&](const AxisRange &a) { return a.Tag == axis.Tag; });
            if (found == axes.end()) {
                axes.append({axis.Tag, axis.Min, axis.Default, axis.Max, axis.Name});
            } else {
                // The range grows to the union: 100 to 700 and 300 to 900 give 100 to 900. Default
                // and Name stay those of the first font with this axis.
                found->Min = std::min(found->Min, axis.Min);
                found->Max = std::max(found->Max, axis.Max);
            }
        }
    }
    // A chosen feature stays listed, so it can be set back.
    for (const FeatureSettings::Feature &chosen : m_settings.Features) {
        if (std::none_of(features.begin(), features.end(),
                         [&](const FaceFeature &f) { return f.Tag == chosen.Tag; }))
            features.append({chosen.Tag, QString()});
    }
    std::sort(features.begin(), features.end(), [](const FaceFeature &a, const FaceFeature &b) {
        const int rankA = FeatureNames::featureRank(a.Tag);
        const int rankB = FeatureNames::featureRank(b.Tag);
        // Tags compare as numbers with the first letter highest, so equal ranks come out in
        // alphabetical order, "ss02" before "ss10".
        return rankA != rankB ? rankA < rankB : a.Tag < b.Tag;
    });
    std::stable_sort(axes.begin(), axes.end(), [](const AxisRange &a, const AxisRange &b) {
        const int rankA = FeatureNames::axisRank(a.Tag);
        const int rankB = FeatureNames::axisRank(b.Tag);
        // Names decide just among unregistered axes, as each registered one has a rank of its own.
        // The stable sort leaves equal names in the order the fonts gave them.
        return rankA != rankB ? rankA < rankB : a.Name.localeAwareCompare(b.Name) < 0;
    });
    m_features = features;
    m_axes = axes;
    Rebuild();
}

void FeaturesPanel::Rebuild()
{
    // Creating an item and setting its data, tip and check state each make the list emit
    // itemChanged. The flag has ItemChanged ignore these, or filling would be taken for the user's
    // choices.
    m_filling = true;
    lstbxFeatures->clear();
    for (const FaceFeature &feature : m_features) {
        auto *item = new QListWidgetItem(FeatureNames::Feature(feature.Tag, feature.Name, this),
                                         lstbxFeatures);
        // With the user tristate flag, clicks and Space go round all three states: default, on,
        // off and back to default.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                       | Qt::ItemIsUserTristate);
        item->setData(kTagRole, feature.Tag);
        item->setToolTip(item->text());
        item->setCheckState(stateOf(m_settings.FeatureState(feature.Tag)));
    }
    // clear() took the current row away; a new one lets the arrow keys and Space work as soon as
    // the list has the focus.
    if (lstbxFeatures->count() > 0 && !lstbxFeatures->currentItem())
        lstbxFeatures->setCurrentRow(0);
    m_filling = false;
    rebuildAxes();
}

void FeaturesPanel::rebuildAxes()
{
    for (QSlider *slider : std::as_const(m_sliders))
        slider->parentWidget()->deleteLater();
    m_sliders.clear();
    m_values.clear();
    const bool any = !m_axes.isEmpty();
    lblAxesTitle->setVisible(any);
    layoutAxes->setVisible(any);
    for (const AxisRange &axis : std::as_const(m_axes)) {
        auto *line = new QWidget(layoutAxes);
        auto *box = new QHBoxLayout(line);
        box->setContentsMargins(0, 0, 0, 0);
        const QString label = FeatureNames::Axis(axis.Tag, axis.Name, this);
        auto *name = new QLabel(label, line);
        Tovi::Lang::setShownAsSet(name);
        name->setMinimumWidth(120);
        auto *slider = new QSlider(Qt::Horizontal, line);
        slider->setObjectName(QStringLiteral("sliderAxis") + tagToString(axis.Tag));
        slider->setAccessibleName(label);
        slider->setRange(toSlider(axis.Min), toSlider(axis.Max));
        const float span = axis.Max - axis.Min;
        // Wide axes step by one whole unit. Narrow ones step by a hundredth of the span: -10 to 0
        // gives 10 positions, or 0.1. The max keeps a tiny span, whose hundredth rounds to 0, from
        // having no step.
        slider->setSingleStep(span >= 20 ? kSliderScale : std::max(1, toSlider(span / 100)));
        slider->setPageStep(std::max(1, toSlider(span / 10)));
        {
            const QSignalBlocker blocker(slider);
            // Without a choice the slider rests at the axis default, and m_settings gains no entry
            // from that.
            slider->setValue(toSlider(m_settings.axisValue(axis.Tag).value_or(axis.Default)));
        }
        auto *value = new QLabel(line);
        value->setMinimumWidth(70);
        Tovi::Lang::setShownAsSet(value);
        name->setBuddy(slider);
        box->addWidget(name);
        box->addWidget(slider, 1);
        box->addWidget(value);
        m_axesBox->addWidget(line);
        // Copied for the lambda, since the axis reference points into m_axes, which the next
        // setFonts replaces.
        const OpenTypeTag tag = axis.Tag;
        connect(slider, &QSlider::valueChanged, this,
                [this, tag](int position) { SliderMoved(tag, position); });
        m_sliders.append(slider);
        m_values.append(value);
        // Both lists must have their new entry by now, as showAxisValue looks the row up by index
        // in each.
        showAxisValue(int(m_sliders.size()) - 1);
    }
}

void FeaturesPanel::showAxisValue(int index)
{
    const AxisRange &axis = m_axes.at(index);
    const std::optional<float> value = m_settings.axisValue(axis.Tag);
    // The number comes from m_settings, not the slider, so an untouched axis reads "Default" even
    // where the slider stands on a value.
    QString text = value ? QLocale().toString(double(*value), 'g', 6)
                         : Tovi::Lang::translateFor(this, QStringLiteral("Default"));
    m_values.at(index)->setText(text);
    m_sliders.at(index)->setAccessibleDescription(text);
}

void FeaturesPanel::ItemChanged(QListWidgetItem *item)
{
    if (m_filling || !item)
        return;
    const OpenTypeTag tag = item->data(kTagRole).toUInt();
    std::optional<bool> on;
    if (item->checkState() == Qt::Checked)
        on = true;
    else if (item->checkState() == Qt::Unchecked)
        on = false;
    // itemChanged also comes for changes other than the check state; comparing with the stored
    // choice keeps those from being announced.
    if (m_settings.FeatureState(tag) == on)
        return;
    m_settings.setFeature(tag, on);
    Q_EMIT settingsChanged();
}

void FeaturesPanel::SliderMoved(OpenTypeTag tag, int position)
{
    // Any move makes the value a choice, even one back to the default position; Reset is what
    // clears it.
    m_settings.SetAxis(tag, fromSlider(position));
    for (int i = 0; i < m_axes.size(); ++i) {
        if (m_axes.at(i).Tag == tag)
            showAxisValue(i);
    }
    Q_EMIT settingsChanged();
}

void FeaturesPanel::setSettings(const FeatureSettings &settings)
{
    // Equal settings end here, so a receiver that hands the same settings back starts no loop.
    if (settings == m_settings)
        return;
    m_settings = settings;
    Rebuild();
    Q_EMIT settingsChanged();
}

void FeaturesPanel::Reset()
{
    if (m_settings.IsDefault())
        return;
    m_settings = FeatureSettings();
    // The rows are redrawn before the signal, so receivers find the panel and Settings() in
    // agreement.
    Rebuild();
    Q_EMIT settingsChanged();
}

void FeaturesPanel::focusFeatures() { lstbxFeatures->setFocus(); }

} // namespace Glyphmere
