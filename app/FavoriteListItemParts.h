#pragma once

#include <QObject>

class QWidget;

namespace Tovi {
class CircleButton;
class Image;
class TRectangle;
class TText;
} // namespace Tovi

namespace Glyphmere {

// The parts of a favorites row, built once into the row with their layouts:
// a dark name bar across the top holding the font's name, the missing-glyph
// count, the MONO marker and the flag, and the four buttons at its right
// end; below it the sample. Each part's objectName is its field name.
class ShapedSampleText;

class FavoriteListItemParts : public QObject
{
    Q_OBJECT

public:
    explicit FavoriteListItemParts(QWidget *row);

    // Parts are lent to the rows in view only: a row leaving the view
    // gives them up to its list, and the next row coming into view takes
    // them, so rows off screen hold no widgets of their own and the list
    // builds parts only for as many rows as it shows at once.
    // A row's own spare parts first, else any the list holds.
    // Whoever held them before, parts taken show nothing of the row until
    // the row fills them: TFavoriteListItem::fillParts writes every part
    // that differs between rows.
    static FavoriteListItemParts *takeSpare(QWidget *list, const QWidget *row);
    void giveUp(QWidget *list);
    // Into the row, shown and laid out for its size.
    void moveInto(QWidget *row);
    // Forgets the spare parts whose widgets a row being destroyed holds.
    static void Drop(QWidget *list, const QWidget *row);
    // The row the widgets are in.
    const QWidget *Holder() const;

    // Lays the name bar and the sample out over the row's area.
    void Place(QWidget *row);

    ShapedSampleText *text = nullptr;
    Tovi::TRectangle *fontnameback = nullptr;
    Tovi::TText *fontname = nullptr;
    QWidget *layoutButtonBases = nullptr;
    Tovi::CircleButton *buttondetail = nullptr;
    Tovi::CircleButton *buttoncopy = nullptr;
    Tovi::CircleButton *buttonadd = nullptr;
    Tovi::CircleButton *buttondelete = nullptr;
    Tovi::TText *textMissing = nullptr;
    Tovi::TText *textLacking = nullptr;
    // Which face the sample is drawn in, when it is not the one asked for.
    Tovi::TText *textFace = nullptr;
    QWidget *layoutStatusBase = nullptr;
    Tovi::TText *textMonospace = nullptr;
    Tovi::Image *imageJapanese = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildNameBar(QWidget *row);
    void buildButtons(QWidget *row);
    void buildStatus(QWidget *row);
    void buildFaceLabel(QWidget *row);
    void layOut(QWidget *row);
    // The marker is as wide as its font needs, never narrower than 40.
    void fitMonoMarker();
};

} // namespace Glyphmere
