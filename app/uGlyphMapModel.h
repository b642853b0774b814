#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace Glyphmere {

// The characters of one face laid out for a grid: a heading row for each
// Unicode block, then the block's characters, a number to a row that the
// grid's width sets; last the face's glyphs that no character maps to,
// by glyph index. A block filter and a search by name or code narrow what
// is shown; a search puts the best matches first.
class TGlyphMapModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns the panel opens with; a narrow screen gets fewer, a
    // wider panel more.
    static constexpr int kColumns = 8;
    static constexpr int kMinColumns = 4;
    static constexpr int kMaxColumns = 64;
    // The block filter's values besides a block's own.
    static constexpr int kAllBlocks = -1;
    static constexpr int kUnencodedBlock = -2;
    enum Roles { CodeRole = Qt::UserRole + 1, HeadingRole, GlyphRole };

    // A glyph no character maps to, with its name from the face when it has one.
    struct TGlyph
    {
        quint32 Index;
        QString Name;
    };

    struct TBlock
    {
        int Block;
        QString Name;
        int Count;
    };

    explicit TGlyphMapModel(QObject *parent = nullptr);

    // characters ascending, as the catalogue gives them; glyphs by index.
    void SetCharacters(std::vector<char32_t> characters, std::vector<TGlyph> unencoded = {});
    int CharacterCount() const { return int(FAll.size() - FGlyphs.size()); }
    int UnencodedCount() const { return int(FGlyphs.size()); }
    // The heading of the section of glyphs without a character, and how
    // one of them is described, "%1" for its index.
    void SetUnencodedTexts(const QString &heading, const QString &glyphFormat)
    {
        FUnencodedName = heading;
        FGlyphFormat = glyphFormat;
    }
    // The blocks of all the characters, in code order.
    const std::vector<TBlock> &Blocks() const { return FBlocks; }

    // block kAllBlocks for every block. search: words that are each part
    // of the name ("hiragana a"), or a code ("3042", "U+3042"). Found
    // cells come in order of how well they match: the whole name or the
    // code, then names holding each word whole, then beginning a word,
    // then anywhere in one.
    void SetFilter(int block, const QString &search);
    int ShownCount() const { return int(FShown.size()); }
    // Cells to a row, kMinColumns to kMaxColumns.
    void SetColumns(int columns);
    int Columns() const { return FColumns; }

    bool IsHeading(int row) const;
    // The code of a cell that shows one.
    std::optional<char32_t> CodeAt(const QModelIndex &index) const;
    // The glyph index of a cell of the section without characters.
    std::optional<quint32> GlyphAt(const QModelIndex &index) const;
    bool IsCell(const QModelIndex &index) const { return CellNumber(index) >= 0; }
    QModelIndex IndexOf(char32_t code) const;
    QModelIndex IndexOfGlyph(quint32 glyph) const;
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
    // "Glyph 1234 uni3042.vert", or without the name when there is none.
    QString DescribeGlyph(const TGlyph &glyph) const;
    // What a cell says to a screen reader and in its tip.
    QString DescribeCell(const QModelIndex &index) const;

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
    // How well the entry matches, 0 best; -1 when it does not.
    int Rank(size_t index, const QString &whole, const QStringList &words,
             std::optional<char32_t> code) const;
    const QString &NameOf(size_t index) const;
    int CellNumber(const QModelIndex &index) const;
    QModelIndex CellIndex(int number) const;
    QModelIndex IndexOfKey(quint32 key) const;

    // Entries: a character's code, or kGlyphBase + a glyph's index, so the
    // glyphs sort after every character.
    static constexpr quint32 kGlyphBase = 0x110000;
    std::vector<quint32> FAll;
    std::vector<TGlyph> FGlyphs;
    QString FUnencodedName = QStringLiteral("Glyphs without a character");
    QString FGlyphFormat = QStringLiteral("Glyph %1");
    std::vector<int> FBlockOf; // per character of FAll
    mutable std::vector<QString> FNames; // per character of FAll, filled on the first search
    std::vector<TBlock> FBlocks;
    std::vector<quint32> FShown;
    // FShown's positions in key order, for finding a key's cell.
    std::vector<int> FShownByKey;
    std::vector<int> FShownBlock; // per shown character
    std::vector<int> FRowOfCell; // per shown character
    std::vector<TRow> FRows;
    std::vector<TGroup> FGroups;
    int FFilterBlock = kAllBlocks;
    QString FSearch;
    int FColumns = kColumns;
};

} // namespace Glyphmere
