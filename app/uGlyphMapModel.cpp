#include "uGlyphMapModel.h"

#include "uUnicodeNames.h"

#include <QRegularExpression>

#include <algorithm>

namespace Glyphmere {

namespace {

// A code as the search takes it: "3042", "U+3042", "0x3042".
std::optional<char32_t> SearchedCode(const QString &search)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[Uu]\\+|0[xX])?([0-9A-Fa-f]{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(search);
    if (!match.hasMatch())
        return std::nullopt;
    const uint code = match.captured(1).toUInt(nullptr, 16);
    if (code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

// Whether word begins one of the words of name (split at spaces and
// hyphens). Names are upper-case ASCII; word is upper case already.
bool BeginsAWord(QStringView name, QStringView word)
{
    qsizetype start = 0;
    const qsizetype size = name.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && name[end] != u' ' && name[end] != u'-')
            ++end;
        if (name.sliced(start, end - start).startsWith(word))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TGlyphMapModel::TGlyphMapModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TGlyphMapModel::SetCharacters(std::vector<char32_t> characters)
{
    beginResetModel();
    FAll = std::move(characters);
    FNames.clear();
    FBlockOf.resize(FAll.size());
    FBlocks.clear();
    // Blocks are ranges of the code space, so ascending codes meet each
    // block once.
    for (size_t k = 0; k < FAll.size(); ++k) {
        const int block = UnicodeNames::BlockOf(FAll[k]);
        FBlockOf[k] = block;
        if (FBlocks.empty() || FBlocks.back().Block != block)
            FBlocks.push_back({block, UnicodeNames::BlockName(block), 0});
        ++FBlocks.back().Count;
    }
    Layout();
    endResetModel();
}

void TGlyphMapModel::SetFilter(int block, const QString &search)
{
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
    columns = std::clamp(columns, kMinColumns, kColumns);
    if (columns == FColumns)
        return;
    beginResetModel();
    FColumns = columns;
    Layout();
    endResetModel();
}

const QString &TGlyphMapModel::NameOf(size_t index) const
{
    if (FNames.size() != FAll.size()) {
        FNames.resize(FAll.size());
        for (size_t k = 0; k < FAll.size(); ++k)
            FNames[k] = UnicodeNames::CharName(FAll[k]);
    }
    return FNames[index];
}

bool TGlyphMapModel::Matches(size_t index, const QStringList &words,
                             std::optional<char32_t> code) const
{
    if (code && FAll[index] == *code)
        return true;
    if (words.isEmpty())
        return false;
    const QString &name = NameOf(index);
    for (const QString &word : words) {
        if (!BeginsAWord(name, word))
            return false;
    }
    return true;
}

void TGlyphMapModel::Layout()
{
    FShown.clear();
    FShownBlock.clear();
    FRowOfCell.clear();
    FRows.clear();
    FGroups.clear();

    std::optional<char32_t> code = SearchedCode(FSearch);
    // One character typed or pasted as it is finds itself.
    const QList<uint> ucs4 = FSearch.toUcs4();
    if (!code && ucs4.size() == 1)
        code = char32_t(ucs4.front());
    const QStringList words = FSearch.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool searching = !FSearch.isEmpty();

    for (size_t k = 0; k < FAll.size(); ++k) {
        if (FFilterBlock && FBlockOf[k] != FFilterBlock)
            continue;
        if (searching && !Matches(k, words, code))
            continue;
        FShown.push_back(FAll[k]);
        FShownBlock.push_back(FBlockOf[k]);
    }

    FRowOfCell.resize(FShown.size());
    for (size_t k = 0; k < FShown.size(); ++k) {
        if (k == 0 || FShownBlock[k] != FShownBlock[k - 1]) {
            FGroups.push_back({FShownBlock[k], int(FRows.size())});
            FRows.push_back({int(FGroups.size()) - 1, -1, 0});
        }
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
    if (number < 0)
        return std::nullopt;
    return FShown[size_t(number)];
}

QModelIndex TGlyphMapModel::IndexOf(char32_t code) const
{
    const auto found = std::lower_bound(FShown.begin(), FShown.end(), code);
    if (found == FShown.end() || *found != code)
        return {};
    return CellIndex(int(found - FShown.begin()));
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
    return index(last, std::min(from.column(), target.Count - 1));
}

QString TGlyphMapModel::Describe(char32_t code)
{
    const QString name = UnicodeNames::CharName(code);
    const QString codeText = UnicodeNames::CodeText(code);
    return name.isEmpty() ? codeText : codeText + QLatin1Char(' ') + name;
}

int TGlyphMapModel::rowCount(const QModelIndex &parent) const
{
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
        if (role == HeadingRole)
            return true;
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return FBlocks.empty() ? QString()
                                   : UnicodeNames::BlockName(FGroups[size_t(row.Group)].Block);
        return {};
    }
    const std::optional<char32_t> code = CodeAt(index);
    if (!code)
        return {};
    switch (role) {
    case Qt::DisplayRole:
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
    if (IsHeading(index.row()))
        return index.column() == 0 ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    if (CodeAt(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::NoItemFlags;
}

} // namespace Glyphmere
