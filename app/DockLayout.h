#pragma once

// Box layouts as the panes use them: no margins or spacing of their own,
// each control docked with the margins it asks for around it.

#include <QBoxLayout>
#include <QMargins>
#include <QWidget>

namespace Glyphmere {

inline QBoxLayout *dockBox(QWidget *owner, QBoxLayout::Direction direction)
{
    auto *layout = new QBoxLayout(direction, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

inline void dock(QBoxLayout *box, QWidget *control, const QMargins &margins = {}, int stretch = 0,
                 Qt::Alignment alignment = {})
{
    if (margins.isNull()) {
        box->addWidget(control, stretch, alignment);
        return;
    }
    auto *wrap = new QBoxLayout(box->direction());
    wrap->setContentsMargins(margins);
    wrap->setSpacing(0);
    wrap->addWidget(control, 0, alignment);
    box->addLayout(wrap, stretch);
}

} // namespace Glyphmere
