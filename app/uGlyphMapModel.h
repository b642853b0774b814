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
    static constexpr int kColumns = 8;
    enum Roles { CodeRole = Qt::UserRole + 1, HeadingRole };

    struct TBlock
    {
        int Block;
        QString Name;
        int Count;
    };

    explicit TGlyphMapModel(QObject *iParent = nullptr);

    // iCharacters ascending, as the catalogue gives them.
    void SetCharacters(std::vector<char32_t> iCharacters);
    int CharacterCount() const { return int(FAll.size()); }
    // The blocks of all the characters, in code order.
    const std::vector<TBlock> &Blocks() const { return FBlocks; }

    // iBlock 0 for every block. iSearch: words that each begin a word of
    // the name ("hiragana a"), or a code ("3042", "U+3042").
    void SetFilter(int iBlock, const QString &iSearch);
    int ShownCount() const { return int(FShown.size()); }

    bool IsHeading(int iRow) const;
    // The code of a cell that shows one.
    std::optional<char32_t> CodeAt(const QModelIndex &iIndex) const;
    QModelIndex IndexOf(char32_t iCode) const;
    QModelIndex FirstCell() const;
    QModelIndex LastCell() const;
    // The cell iSteps cells on in reading order, clamped to the ends.
    QModelIndex StepCells(const QModelIndex &iFrom, int iSteps) const;
    // The cell in iFrom's column iRows rows of cells up or down (headings
    // do not count), or the last cell of a shorter row; clamped to the ends.
    QModelIndex StepRows(const QModelIndex &iFrom, int iRows) const;
    std::vector<int> HeadingRows() const;

    // "U+3042 HIRAGANA LETTER A".
    static QString Describe(char32_t iCode);

    int rowCount(const QModelIndex &iParent = {}) const override;
    int columnCount(const QModelIndex &iParent = {}) const override;
    QVariant data(const QModelIndex &iIndex, int iRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &iIndex) const override;

private:
    struct TRow
    {
        int Group;  // index into FGroups
        int First;  // index into FShown of the row's first cell; -1 for a heading
        int Count;  // cells in the row
    };
    struct TGroup
    {
        int Block;
        int FirstRow;  // the heading's row
    };

    void Layout();
    bool Matches(size_t iIndex, const QStringList &iWords, std::optional<char32_t> iCode) const;
    const QString &NameOf(size_t iIndex) const;
    int CellNumber(const QModelIndex &iIndex) const;
    QModelIndex CellIndex(int iNumber) const;

    std::vector<char32_t> FAll;
    std::vector<int> FBlockOf;              // per character of FAll
    mutable std::vector<QString> FNames;    // per character of FAll, filled on the first search
    std::vector<TBlock> FBlocks;
    std::vector<char32_t> FShown;
    std::vector<int> FShownBlock;           // per shown character
    std::vector<int> FRowOfCell;            // per shown character
    std::vector<TRow> FRows;
    std::vector<TGroup> FGroups;
    int FFilterBlock = 0;
    QString FSearch;
};

} // namespace Glyphmere
