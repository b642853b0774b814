#include "uGlyphMapModel.h"

#include "uUnicodeNames.h"

#include <QRegularExpression>

#include <algorithm>

namespace Glyphmere {

namespace {

// A code as the search takes it: "3042", "U+3042", "0x3042".
std::optional<char32_t> SearchedCode(const QString &iSearch)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[Uu]\\+|0[xX])?([0-9A-Fa-f]{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(iSearch);
    if (!match.hasMatch())
        return std::nullopt;
    const uint code = match.captured(1).toUInt(nullptr, 16);
    if (code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

// Whether iWord begins one of the words of iName (split at spaces and
// hyphens). Names are upper-case ASCII; iWord is upper case already.
bool BeginsAWord(QStringView iName, QStringView iWord)
{
    qsizetype start = 0;
    const qsizetype size = iName.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && iName[end] != u' ' && iName[end] != u'-')
            ++end;
        if (iName.sliced(start, end - start).startsWith(iWord))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TGlyphMapModel::TGlyphMapModel(QObject *iParent)
    : QAbstractTableModel(iParent)
{
}

void TGlyphMapModel::SetCharacters(std::vector<char32_t> iCharacters)
{
    beginResetModel();
    FAll = std::move(iCharacters);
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

void TGlyphMapModel::SetFilter(int iBlock, const QString &iSearch)
{
    const QString search = iSearch.simplified();
    if (iBlock == FFilterBlock && search == FSearch)
        return;
    beginResetModel();
    FFilterBlock = iBlock;
    FSearch = search;
    Layout();
    endResetModel();
}

const QString &TGlyphMapModel::NameOf(size_t iIndex) const
{
    if (FNames.size() != FAll.size()) {
        FNames.resize(FAll.size());
        for (size_t k = 0; k < FAll.size(); ++k)
            FNames[k] = UnicodeNames::CharName(FAll[k]);
    }
    return FNames[iIndex];
}

bool TGlyphMapModel::Matches(size_t iIndex, const QStringList &iWords,
                             std::optional<char32_t> iCode) const
{
    if (iCode && FAll[iIndex] == *iCode)
        return true;
    if (iWords.isEmpty())
        return false;
    const QString &name = NameOf(iIndex);
    for (const QString &word : iWords) {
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
        if (FRows.back().First < 0 || FRows.back().Count == kColumns)
            FRows.push_back({int(FGroups.size()) - 1, int(k), 0});
        ++FRows.back().Count;
        FRowOfCell[k] = int(FRows.size()) - 1;
    }
}

bool TGlyphMapModel::IsHeading(int iRow) const
{
    return iRow >= 0 && iRow < int(FRows.size()) && FRows[size_t(iRow)].First < 0;
}

std::vector<int> TGlyphMapModel::HeadingRows() const
{
    std::vector<int> rows;
    rows.reserve(FGroups.size());
    for (const TGroup &group : FGroups)
        rows.push_back(group.FirstRow);
    return rows;
}

int TGlyphMapModel::CellNumber(const QModelIndex &iIndex) const
{
    if (!iIndex.isValid() || iIndex.model() != this)
        return -1;
    const int row = iIndex.row();
    if (row < 0 || row >= int(FRows.size()))
        return -1;
    const TRow &r = FRows[size_t(row)];
    if (r.First < 0 || iIndex.column() >= r.Count)
        return -1;
    return r.First + iIndex.column();
}

QModelIndex TGlyphMapModel::CellIndex(int iNumber) const
{
    if (iNumber < 0 || iNumber >= int(FShown.size()))
        return {};
    const int row = FRowOfCell[size_t(iNumber)];
    return index(row, iNumber - FRows[size_t(row)].First);
}

std::optional<char32_t> TGlyphMapModel::CodeAt(const QModelIndex &iIndex) const
{
    const int number = CellNumber(iIndex);
    if (number < 0)
        return std::nullopt;
    return FShown[size_t(number)];
}

QModelIndex TGlyphMapModel::IndexOf(char32_t iCode) const
{
    const auto found = std::lower_bound(FShown.begin(), FShown.end(), iCode);
    if (found == FShown.end() || *found != iCode)
        return {};
    return CellIndex(int(found - FShown.begin()));
}

QModelIndex TGlyphMapModel::FirstCell() const
{
    return CellIndex(0);
}

QModelIndex TGlyphMapModel::LastCell() const
{
    return CellIndex(int(FShown.size()) - 1);
}

QModelIndex TGlyphMapModel::StepCells(const QModelIndex &iFrom, int iSteps) const
{
    if (FShown.empty())
        return {};
    const int from = CellNumber(iFrom);
    if (from < 0)
        return FirstCell();
    return CellIndex(std::clamp(from + iSteps, 0, int(FShown.size()) - 1));
}

QModelIndex TGlyphMapModel::StepRows(const QModelIndex &iFrom, int iRows) const
{
    const int from = CellNumber(iFrom);
    if (from < 0)
        return FirstCell();
    int row = iFrom.row();
    const int direction = iRows < 0 ? -1 : 1;
    int last = row;
    for (int left = std::abs(iRows); left > 0;) {
        row += direction;
        if (row < 0 || row >= int(FRows.size()))
            break;
        if (FRows[size_t(row)].First < 0)
            continue;
        last = row;
        --left;
    }
    const TRow &target = FRows[size_t(last)];
    return index(last, std::min(iFrom.column(), target.Count - 1));
}

QString TGlyphMapModel::Describe(char32_t iCode)
{
    const QString name = UnicodeNames::CharName(iCode);
    const QString code = UnicodeNames::CodeText(iCode);
    return name.isEmpty() ? code : code + QLatin1Char(' ') + name;
}

int TGlyphMapModel::rowCount(const QModelIndex &iParent) const
{
    return iParent.isValid() ? 0 : int(FRows.size());
}

int TGlyphMapModel::columnCount(const QModelIndex &iParent) const
{
    return iParent.isValid() ? 0 : kColumns;
}

QVariant TGlyphMapModel::data(const QModelIndex &iIndex, int iRole) const
{
    if (!iIndex.isValid() || iIndex.row() >= int(FRows.size()))
        return {};
    const TRow &row = FRows[size_t(iIndex.row())];
    if (row.First < 0) {
        if (iRole == HeadingRole)
            return true;
        if (iIndex.column() != 0)
            return {};
        if (iRole == Qt::DisplayRole || iRole == Qt::AccessibleTextRole || iRole == Qt::ToolTipRole)
            return FBlocks.empty() ? QString() : UnicodeNames::BlockName(FGroups[size_t(row.Group)].Block);
        return {};
    }
    const std::optional<char32_t> code = CodeAt(iIndex);
    if (!code)
        return {};
    switch (iRole) {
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

Qt::ItemFlags TGlyphMapModel::flags(const QModelIndex &iIndex) const
{
    if (IsHeading(iIndex.row()))
        return iIndex.column() == 0 ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    if (CodeAt(iIndex))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::NoItemFlags;
}

} // namespace Glyphmere
