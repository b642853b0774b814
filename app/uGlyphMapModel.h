#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace Glyphmere {

// The characters of one face laid out for a grid: a heading row for each
// Unicode block, then the block's characters, a fixed number to a row.
// A block filter and a search by name or code narrow what is shown.
class TGlyphMapModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns of the design; a narrow screen gets fewer.
    static constexpr int kColumns = 8;
    static constexpr int kMinColumns = 4;
    enum Roles { CodeRole = Qt::UserRole + 1, HeadingRole };

    struct TBlock
    {
        int Block;
        QString Name;
        int Count;
    };

    explicit TGlyphMapModel(QObject *parent = nullptr);

    // characters ascending, as the catalogue gives them.
    void SetCharacters(std::vector<char32_t> characters);
    int CharacterCount() const { return int(FAll.size()); }
    // The blocks of all the characters, in code order.
    const std::vector<TBlock> &Blocks() const { return FBlocks; }

    // block 0 for every block. search: words that each begin a word of
    // the name ("hiragana a"), or a code ("3042", "U+3042").
    void SetFilter(int block, const QString &search);
    int ShownCount() const { return int(FShown.size()); }
    // Cells to a row, kMinColumns to kColumns.
    void SetColumns(int columns);
    int Columns() const { return FColumns; }

    bool IsHeading(int row) const;
    // The code of a cell that shows one.
    std::optional<char32_t> CodeAt(const QModelIndex &index) const;
    QModelIndex IndexOf(char32_t code) const;
    QModelIndex FirstCell() const;
    QModelIndex LastCell() const;
    // The cell steps cells on in reading order, clamped to the ends.
    QModelIndex StepCells(const QModelIndex &from, int steps) const;
    // The cell in from's column rows rows of cells up or down (headings
    // do not count), or the last cell of a shorter row; clamped to the ends.
    QModelIndex StepRows(const QModelIndex &from, int rows) const;
    std::vector<int> HeadingRows() const;

    // "U+3042 HIRAGANA LETTER A".
    static QString Describe(char32_t code);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct TRow
    {
        int Group; // index into FGroups
        int First; // index into FShown of the row's first cell; -1 for a heading
        int Count; // cells in the row
    };
    struct TGroup
    {
        int Block;
        int FirstRow; // the heading's row
    };

    void Layout();
    bool Matches(size_t index, const QStringList &words, std::optional<char32_t> code) const;
    const QString &NameOf(size_t index) const;
    int CellNumber(const QModelIndex &index) const;
    QModelIndex CellIndex(int number) const;

    std::vector<char32_t> FAll;
    std::vector<int> FBlockOf; // per character of FAll
    mutable std::vector<QString> FNames; // per character of FAll, filled on the first search
    std::vector<TBlock> FBlocks;
    std::vector<char32_t> FShown;
    std::vector<int> FShownBlock; // per shown character
    std::vector<int> FRowOfCell; // per shown character
    std::vector<TRow> FRows;
    std::vector<TGroup> FGroups;
    int FFilterBlock = 0;
    QString FSearch;
    int FColumns = kColumns;
};

} // namespace Glyphmere
