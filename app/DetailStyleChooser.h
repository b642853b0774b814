#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace Glyphmere {

// The detail window's choice of face: as the row draws it, or any one of
// the family's own named styles, drawn as it is (nothing made up).
class DetailStyleChooser : public QWidget
{
    Q_OBJECT

public:
    explicit DetailStyleChooser(QWidget *parent);

    // The family's named styles; none hides the chooser.
    void setStyles(const QStringList &styles);
    // The chosen style's name; empty for the row's own face.
    QString Chosen() const;
    // Tab goes from after to the style box.
    void chainTabOrder(QWidget *after);
    QWidget *lastInTabOrder() const;

Q_SIGNALS:
    void styleChosen(const QString &styleName);

private:
    // Controls, named as in the layout (each is also its objectName).
    QLabel *lblDetailStyle = nullptr;
    QComboBox *cmbbxDetailStyle = nullptr;
};

} // namespace Glyphmere
