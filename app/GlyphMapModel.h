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
class GlyphMapModel : public QAbstractTableModel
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
    struct Glyph
    {
        quint32 Index;
        QString Name;
    };

    struct BlockEntry
    {
        int Block;
        QString Name;
        int Count;
    };

    explicit GlyphMapModel(QObject *parent = nullptr);

    // characters ascending, as the catalogue gives them; glyphs by index.
    void setCharacters(std::vector<char32_t> characters, std::vector<Glyph> unencoded = {});
    int CharacterCount() const { return int(m_all.size() - m_glyphs.size()); }
    int unencodedCount() const { return int(m_glyphs.size()); }
    // The heading of the section of glyphs without a character, and how
    // one of them is described, "%1" for its index.
    void setUnencodedTexts(const QString &heading, const QString &glyphFormat)
    {
        m_unencodedName = heading;
        m_glyphFormat = glyphFormat;
    }
    // The blocks of all the characters, in code order.
    const std::vector<BlockEntry> &Blocks() const { return m_blocks; }

    // block kAllBlocks for every block. search: words that are each part
    // of the name ("hiragana a"), or a code ("3042", "U+3042"). Found
    // cells come in order of how well they match: the whole name or the
    // code, then names holding each word whole, then beginning a word,
    // then anywhere in one.
    void SetFilter(int block, const QString &search);
    int shownCount() const { return int(m_shown.size()); }
    // Cells to a row, kMinColumns to kMaxColumns.
    void SetColumns(int columns);
    int Columns() const { return m_columns; }

    bool isHeading(int row) const;
    // The code of a cell that shows one.
    std::optional<char32_t> codeAt(const QModelIndex &index) const;
    // The glyph index of a cell of the section without characters.
    std::optional<quint32> glyphAt(const QModelIndex &index) const;
    bool isCell(const QModelIndex &index) const { return cellNumber(index) >= 0; }
    QModelIndex IndexOf(char32_t code) const;
    QModelIndex indexOfGlyph(quint32 glyph) const;
    QModelIndex firstCell() const;
    QModelIndex lastCell() const;
    // The cell steps cells on in reading order, clamped to the ends.
    QModelIndex stepCells(const QModelIndex &from, int steps) const;
    // The cell in from's column rows rows of cells up or down (headings
    // do not count), or the last cell of a shorter row; clamped to the ends.
    QModelIndex stepRows(const QModelIndex &from, int rows) const;
    std::vector<int> headingRows() const;

    // "U+3042 HIRAGANA LETTER A".
    static QString Describe(char32_t code);
    // "Glyph 1234 uni3042.vert", or without the name when there is none.
    QString describeGlyph(const Glyph &glyph) const;
    // What a cell says to a screen reader and in its tip.
    QString describeCell(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        int Group; // index into m_groups
        int First; // index into m_shown of the row's first cell; -1 for a heading
        int Count; // cells in the row
    };
    struct BlockGroup
    {
        int Block;
        int FirstRow; // the heading's row
    };

    void Layout();
    // How well the entry matches, 0 best; -1 when it does not.
    int Rank(size_t index, const QString &whole, const QStringList &words,
             std::optional<char32_t> code) const;
    const QString &NameOf(size_t index) const;
    int cellNumber(const QModelIndex &index) const;
    QModelIndex cellIndex(int number) const;
    QModelIndex indexOfKey(quint32 key) const;

    // Entries: a character's code, or kGlyphBase + a glyph's index, so the
    // glyphs sort after every character.
    static constexpr quint32 kGlyphBase = 0x110000;
    std::vector<quint32> m_all;
    std::vector<Glyph> m_glyphs;
    QString m_unencodedName = QStringLiteral("Glyphs without a character");
    QString m_glyphFormat = QStringLiteral("Glyph %1");
    std::vector<int> m_blockOf; // per character of m_all
    mutable std::vector<QString> m_names; // per character of m_all, filled on the first search
    std::vector<BlockEntry> m_blocks;
    std::vector<quint32> m_shown;
    // m_shown's positions in key order, for finding a key's cell.
    std::vector<int> m_shownByKey;
    std::vector<int> m_shownBlock; // per shown character
    std::vector<int> m_rowOfCell; // per shown character
    std::vector<Row> m_rows;
    std::vector<BlockGroup> m_groups;
    int m_filterBlock = kAllBlocks;
    QString m_search;
    int m_columns = kColumns;
};

} // namespace Glyphmere
