#pragma once

#include <QFont>
#include <QRawFont>
#include <QTableView>

namespace Glyphmere {

class GlyphMapModel;

// The grid of a face's characters, each cell drawn in the face alone.
// Only the cells on screen are painted; a screen reader sees a table of
// cells named by code and Unicode name. A click picks a cell; a double
// click or Enter puts its character in. As many columns as its width holds.
class GlyphMap : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kCellSize = 40;

    explicit GlyphMap(QWidget *parent = nullptr);

    GlyphMapModel *Model() const { return m_model; }

    // The face the cells draw; fallback is turned off here.
    void setFaceFont(const QFont &font);
    QFont FaceFont() const { return m_faceFont; }
    void SetColors(const QColor &text, const QColor &back);
    QColor TextColor() const { return FText; }
    QColor BackColor() const { return m_back; }
    // The face's glyphs by index, for the cells of glyphs without a character.
    void setGlyphFace(const QRawFont &face);
    const QRawFont &glyphFace() const { return m_glyphFace; }

    // The width that shows every column with the scroll bar.
    int gridWidth() const;
    // The same for another number of columns.
    int gridWidthFor(int columns) const;
    // The columns a width holds.
    int columnsFor(int width) const;

    // Layout of the model anew (after it was reset): headings span the row,
    // the first cell becomes current.
    void ModelReset();

Q_SIGNALS:
    // A double click on a cell, or Enter on the current one.
    void charActivated(char32_t code);
    // The cell under the pointer, or the current one when the pointer left;
    // no code when there is none.
    void charPointed(const QModelIndex &index);
    // The fonts that have this character are asked for.
    void fontsWithCharRequested(char32_t code);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void Point(const QModelIndex &index);
    // A screen reader hears of the current cell only while the map has the
    // keyboard focus, and again when the focus enters it.
    void notifyCurrent();

    GlyphMapModel *m_model;
    QFont m_faceFont;
    QColor FText = Qt::black;
    QColor m_back = Qt::white;
    QPersistentModelIndex m_pointed;
    QRawFont m_glyphFace;
};

} // namespace Glyphmere
