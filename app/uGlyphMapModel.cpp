/*
 * Lays characters and unencoded glyphs out as a table of block headings and rows of cells,
 * filtered by block and ranked by search. Both kinds live in one list of numeric keys, glyphs
 * offset by kGlyphBase, so sorting and lookup treat them alike. New content, a new filter or a new
 * column count runs Layout inside a model reset; it picks the entries, orders them and cuts them
 * into rows. Everything else reads that result, going between an index, a cell number and a key.
 * The keys must come in ascending order, since lookups are binary searches.
 */
#include "uGlyphMapModel.h"

#include "uUnicodeNames.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace Glyphmere {

namespace {

// A code as the search takes it: "3042", "U+3042", "0x3042".
std::optional<char32_t> SearchedCode(const QString &search)
{
    // Built once and kept, as it is asked at every new layout.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[Uu]\\+|0[xX])?([0-9A-Fa-f]{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(search);
    if (!match.hasMatch())
        return std::nullopt;
    const uint code = match.captured(1).toUInt(nullptr, 16);
    // Six hex digits go up to FFFFFF, well past the last code point.
    if (code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

bool IsNameBreak(QChar c) { return c == u' ' || c == u'-' || c == u'_' || c == u'.'; }

// How word sits in name: 0 as a whole word of it, 1 at the start of one,
// 2 inside one, -1 not at all. Names are upper case; word is already.
// Digits alone are a number in a name ("IDEOGRAPH-5341") and match only
// from a word's start.
int WordMatch(QStringView name, QStringView word)
{
    const bool number = std::none_of(word.begin(), word.end(),
                                     [](QChar c) { return c.isLetter(); });
    int best = -1;
    // Goes through every place the word occurs, as a later one may fit better: "A" is inside
    // "LATIN" in "LATIN CAPITAL LETTER A" (2), but stands alone at the end (0).
    for (qsizetype from = name.indexOf(word); from >= 0; from = name.indexOf(word, from + 1)) {
        const bool starts = from == 0 || IsNameBreak(name[from - 1]);
        const qsizetype end = from + word.size();
        const bool ends = end == name.size() || IsNameBreak(name[end]);
        const int kind = starts ? (ends ? 0 : 1) : 2;
        // "341" is passed over in "IDEOGRAPH-5341", while "5341" counts as a whole word.
        if (kind == 2 && number)
            continue;
        if (best < 0 || kind < best)
            best = kind;
        if (best == 0)
            break;
    }
    return best;
}

} // namespace

TGlyphMapModel::TGlyphMapModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TGlyphMapModel::SetCharacters(std::vector<char32_t> characters, std::vector<TGlyph> unencoded)
{
    beginResetModel();
    // Codes have to arrive ascending and below kGlyphBase, glyphs ascending by Index. IndexOfKey
    // relies on it when nothing is searched, DescribeCell when it looks a glyph up.
    FAll.assign(characters.begin(), characters.end());
    FGlyphs = std::move(unencoded);
    for (const TGlyph &glyph : FGlyphs)
        FAll.push_back(kGlyphBase + glyph.Index);
    // Emptied because NameOf goes by size alone: a new font with as many entries would otherwise
    // keep the old names.
    FNames.clear();
    FBlockOf.resize(FAll.size());
    FBlocks.clear();
    // Blocks are ranges of the code space, so ascending codes meet each
    // block once.
    for (size_t k = 0; k < FAll.size(); ++k) {
        const bool glyph = FAll[k] >= kGlyphBase;
        const int block = glyph ? kUnencodedBlock : UnicodeNames::BlockOf(char32_t(FAll[k]));
        FBlockOf[k] = block;
        if (FBlocks.empty() || FBlocks.back().Block != block)
            FBlocks.push_back({block, glyph ? FUnencodedName : UnicodeNames::BlockName(block), 0});
        ++FBlocks.back().Count;
    }
    Layout();
    endResetModel();
}

void TGlyphMapModel::SetFilter(int block, const QString &search)
{
    // Outer and doubled spaces are dropped, so typing a space at the end changes nothing and
    // causes no reset.
    const QString wanted = search.simplified();
    if (block == FFilterBlock && wanted == FSearch)
        return;
    beginResetModel();
    FFilterBlock = block;
    FSearch = wanted;
    Layout();
    endResetModel();
}

void TGlyphMapModel::SetColumns(int columns)
{
    // Limited before the comparison, so asking again for a width out of range doesn't lay out
    // anew.
    columns = std::clamp(columns, kMinColumns, kMaxColumns);
    if (columns == FColumns)
        return;
    beginResetModel();
    FColumns = columns;
    Layout();
    endResetModel();
}

const QString &TGlyphMapModel::NameOf(size_t index) const
{
    // Names are fetched for the whole list at the first search, then kept; a map that is never
    // searched doesn't pay for them.
    if (FNames.size() != FAll.size()) {
        FNames.resize(FAll.size());
        const size_t characters = FAll.size() - FGlyphs.size();
        for (size_t k = 0; k < characters; ++k)
            FNames[k] = UnicodeNames::CharName(char32_t(FAll[k]));
        // Glyph names are the designer's; upper case like the rest for the search.
        for (size_t k = 0; k < FGlyphs.size(); ++k)
            FNames[characters + k] = FGlyphs[k].Name.toUpper();
    }
    return FNames[index];
}

int TGlyphMapModel::Rank(size_t index, const QString &whole, const QStringList &words,
                         std::optional<char32_t> code) const
{
    // Ranks run from 0, the code or the full name, through 1 to 3 by how well the words fit; -1
    // leaves the entry out.
    if (code && FAll[index] == *code)
        return 0;
    if (words.isEmpty())
        return -1;
    const QString &name = NameOf(index);
    if (name == whole)
        return 0;
    int worst = 0;
    // Every word must occur, in any order, and the weakest decides: for "LATIN CAP", LATIN is a
    // whole word (0) and CAP starts one (1), so "LATIN CAPITAL LETTER A" ranks 2.
    for (const QString &word : words) {
        const int kind = WordMatch(name, word);
        if (kind < 0)
            return -1;
        worst = std::max(worst, kind);
    }
    return 1 + worst;
}

void TGlyphMapModel::Layout()
{
    FShown.clear();
    FShownBlock.clear();
    FShownByKey.clear();
    FRowOfCell.clear();
    FRows.clear();
    FGroups.clear();

    // A word that is also hex, such as "FACE", counts both ways: U+FACE comes first with rank 0,
    // and names with the word follow.
    std::optional<char32_t> code = SearchedCode(FSearch);
    // One character typed or pasted as it is finds itself.
    const QList<uint> ucs4 = FSearch.toUcs4();
    if (!code && ucs4.size() == 1)
        code = char32_t(ucs4.front());
    const QString whole = FSearch.toUpper();
    const QStringList words = whole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool searching = !FSearch.isEmpty();

    // Found entries in order of rank, and in code order within one.
    std::vector<std::pair<int, size_t>> found;
    for (size_t k = 0; k < FAll.size(); ++k) {
        if (FFilterBlock != kAllBlocks && FBlockOf[k] != FFilterBlock)
            continue;
        int rank = 0;
        if (searching) {
            rank = Rank(k, whole, words, code);
            if (rank < 0)
                continue;
        }
        found.emplace_back(rank, k);
    }
    if (searching)
        std::stable_sort(found.begin(), found.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    FShown.reserve(found.size());
    FShownBlock.reserve(found.size());
    for (const auto &[rank, k] : found) {
        FShown.push_back(FAll[k]);
        FShownBlock.push_back(FBlockOf[k]);
    }
    // Positions in FShown in order of their keys, for IndexOfKey. Unsearched entries are already
    // in that order, so counting up is enough; a search that shows 0x42 before 0x41 makes it 1, 0.
    FShownByKey.resize(FShown.size());
    std::iota(FShownByKey.begin(), FShownByKey.end(), 0);
    if (searching)
        std::sort(FShownByKey.begin(), FShownByKey.end(),
                  [this](int a, int b) { return FShown[size_t(a)] < FShown[size_t(b)]; });

    // A block met again further down (a worse match) gets its heading again.
    FRowOfCell.resize(FShown.size());
    // Heading rows have First -1 and no cells. With 16 columns, a first block of 20 gives heading
    // row 0, row 1 with cells 0 to 15 and row 2 with cells 16 to 19; the next block's heading is
    // row 3.
    for (size_t k = 0; k < FShown.size(); ++k) {
        if (k == 0 || FShownBlock[k] != FShownBlock[k - 1]) {
            FGroups.push_back({FShownBlock[k], int(FRows.size())});
            FRows.push_back({int(FGroups.size()) - 1, -1, 0});
        }
        // A cell row opens right after a heading or when the last one is full. Each block so
        // starts at column 0.
        if (FRows.back().First < 0 || FRows.back().Count == FColumns)
            FRows.push_back({int(FGroups.size()) - 1, int(k), 0});
        ++FRows.back().Count;
        FRowOfCell[k] = int(FRows.size()) - 1;
    }
}

bool TGlyphMapModel::IsHeading(int row) const
{
    return row >= 0 && row < int(FRows.size()) && FRows[size_t(row)].First < 0;
}

std::vector<int> TGlyphMapModel::HeadingRows() const
{
    std::vector<int> rows;
    rows.reserve(FGroups.size());
    for (const TGroup &group : FGroups)
        rows.push_back(group.FirstRow);
    return rows;
}

// The number of a cell in shown order, or -1 for a heading, an empty row end or another model's
// index. In the layout traced in Layout, row 2, column 3 is 16 + 3 = 19. CellIndex goes the other
// way.
int TGlyphMapModel::CellNumber(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const int row = index.row();
    if (row < 0 || row >= int(FRows.size()))
        return -1;
    const TRow &r = FRows[size_t(row)];
    if (r.First < 0 || index.column() >= r.Count)
        return -1;
    return r.First + index.column();
}

QModelIndex TGlyphMapModel::CellIndex(int number) const
{
    if (number < 0 || number >= int(FShown.size()))
        return {};
    const int row = FRowOfCell[size_t(number)];
    return index(row, number - FRows[size_t(row)].First);
}

std::optional<char32_t> TGlyphMapModel::CodeAt(const QModelIndex &index) const
{
    const int number = CellNumber(index);
    // Keys from kGlyphBase up are glyphs, so a cell answers either here or in GlyphAt, not in
    // both.
    if (number < 0 || FShown[size_t(number)] >= kGlyphBase)
        return std::nullopt;
    return char32_t(FShown[size_t(number)]);
}

std::optional<quint32> TGlyphMapModel::GlyphAt(const QModelIndex &index) const
{
    const int number = CellNumber(index);
    if (number < 0 || FShown[size_t(number)] < kGlyphBase)
        return std::nullopt;
    return FShown[size_t(number)] - kGlyphBase;
}

QModelIndex TGlyphMapModel::IndexOfKey(quint32 key) const
{
    const auto found = std::lower_bound(
        FShownByKey.begin(), FShownByKey.end(), key,
        [this](int at, quint32 wanted) { return FShown[size_t(at)] < wanted; });
    // lower_bound stops at the first key not below the wanted one, which may be a different key;
    // one that the filter hides is not found.
    if (found == FShownByKey.end() || FShown[size_t(*found)] != key)
        return {};
    return CellIndex(*found);
}

QModelIndex TGlyphMapModel::IndexOf(char32_t code) const
{
    // A larger value would run into the glyphs' keys and find a glyph instead.
    return code < kGlyphBase ? IndexOfKey(quint32(code)) : QModelIndex();
}

QModelIndex TGlyphMapModel::IndexOfGlyph(quint32 glyph) const
{
    return glyph <= 0xFFFF ? IndexOfKey(kGlyphBase + glyph) : QModelIndex();
}

QModelIndex TGlyphMapModel::FirstCell() const { return CellIndex(0); }

QModelIndex TGlyphMapModel::LastCell() const { return CellIndex(int(FShown.size()) - 1); }

QModelIndex TGlyphMapModel::StepCells(const QModelIndex &from, int steps) const
{
    if (FShown.empty())
        return {};
    const int cell = CellNumber(from);
    if (cell < 0)
        return FirstCell();
    // Steps by cell number, so it passes over headings and from row to row, and stops at either
    // end.
    return CellIndex(std::clamp(cell + steps, 0, int(FShown.size()) - 1));
}

QModelIndex TGlyphMapModel::StepRows(const QModelIndex &from, int rows) const
{
    const int cell = CellNumber(from);
    if (cell < 0)
        return FirstCell();
    int row = from.row();
    const int direction = rows < 0 ? -1 : 1;
    int last = row;
    // Counts rows of cells and skips headings: from row 2 in that layout, one step down is row 4.
    // Past the edge it stays on the last row of cells it met, so a long page step ends there.
    for (int left = std::abs(rows); left > 0;) {
        row += direction;
        if (row < 0 || row >= int(FRows.size()))
            break;
        if (FRows[size_t(row)].First < 0)
            continue;
        last = row;
        --left;
    }
    const TRow &target = FRows[size_t(last)];
    // A short row pulls the column in: from column 10 to a row of 4 cells lands on column 3, and
    // further steps start from there.
    return index(last, std::min(from.column(), target.Count - 1));
}

QString TGlyphMapModel::Describe(char32_t code)
{
    const QString name = UnicodeNames::CharName(code);
    const QString codeText = UnicodeNames::CodeText(code);
    return name.isEmpty() ? codeText : codeText + QLatin1Char(' ') + name;
}

QString TGlyphMapModel::DescribeGlyph(const TGlyph &glyph) const
{
    const QString number = FGlyphFormat.arg(glyph.Index);
    return glyph.Name.isEmpty() ? number : number + QLatin1Char(' ') + glyph.Name;
}

QString TGlyphMapModel::DescribeCell(const QModelIndex &index) const
{
    if (const std::optional<char32_t> code = CodeAt(index))
        return Describe(*code);
    if (const std::optional<quint32> glyph = GlyphAt(index)) {
        const size_t characters = FAll.size() - FGlyphs.size();
        // The glyphs are the tail of FAll, in the order of FGlyphs, so the distance from the first
        // of them is the place in FGlyphs.
        const auto at = std::lower_bound(FAll.begin() + qsizetype(characters), FAll.end(),
                                         kGlyphBase + *glyph);
        if (at != FAll.end() && *at == kGlyphBase + *glyph)
            return DescribeGlyph(FGlyphs[size_t(at - FAll.begin()) - characters]);
        return DescribeGlyph({*glyph, {}});
    }
    return {};
}

int TGlyphMapModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no cell has children.
    return parent.isValid() ? 0 : int(FRows.size());
}

int TGlyphMapModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FColumns;
}

QVariant TGlyphMapModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(FRows.size()))
        return {};
    const TRow &row = FRows[size_t(index.row())];
    if (row.First < 0) {
        // Told for every column of the row, while the block's name sits in column 0, where the
        // view's span begins.
        if (role == HeadingRole)
            return true;
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            const int block = FGroups[size_t(row.Group)].Block;
            return block == kUnencodedBlock ? FUnencodedName : UnicodeNames::BlockName(block);
        }
        return {};
    }
    // No display text for a glyph without a character; the number under GlyphRole is what gets
    // painted.
    if (const std::optional<quint32> glyph = GlyphAt(index)) {
        switch (role) {
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return DescribeCell(index);
        case GlyphRole:
            return *glyph;
        default:
            return {};
        }
    }
    const std::optional<char32_t> code = CodeAt(index);
    if (!code)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Codes above FFFF become two QChars here, which a single QChar couldn't hold.
        return QString::fromUcs4(&*code, 1);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return Describe(*code);
    case CodeRole:
        return uint(*code);
    default:
        return {};
    }
}

Qt::ItemFlags TGlyphMapModel::flags(const QModelIndex &index) const
{
    // A heading is enabled but can't be selected, which keeps the selection on real cells.
    if (IsHeading(index.row()))
        return index.column() == 0 ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    if (IsCell(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::NoItemFlags;
}

} // namespace Glyphmere
