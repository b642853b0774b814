/*
 * Turns a face's ascending list of keys, characters first and glyphs after them, into the heading
 * rows and cell rows of a table. New characters, a changed filter and a changed column count each
 * rebuild the derived vectors through Layout, inside a model reset. Layout picks and ranks the
 * entries, then cuts them into rows. From there a cell number, its position in m_shown, is the
 * common currency: cellNumber gets it from an index, cellIndex turns it back, and the lookups,
 * cursor steps and descriptions go through these two.
 */
#include "GlyphMapModel.h"

#include "UnicodeNames.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace Glyphmere {

namespace {

// A code as the search takes it: "3042", "U+3042", "0x3042".
std::optional<char32_t> searchedCode(const QString &search)
{
    // The prefix is optional, so a word of hex letters such as "FACE" also reads as a code. That
    // costs nothing, as Rank still tries the same text against the names.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[Uu]\\+|0[xX])?([0-9A-Fa-f]{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(search);
    if (!match.hasMatch())
        return std::nullopt;
    const uint code = match.captured(1).toUInt(nullptr, 16);
    // Six digits reach 0xFFFFFF. Codes past the last character must be refused because glyph keys
    // start there: "110005" would otherwise equal the key of glyph 5.
    if (code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

bool isNameBreak(QChar c) { return c == u' ' || c == u'-' || c == u'_' || c == u'.'; }

// How word sits in name: 0 as a whole word of it, 1 at the start of one,
// 2 inside one, -1 not at all. Names are upper case; word is already.
// Digits alone are a number in a name ("IDEOGRAPH-5341") and match only
// from a word's start.
int wordMatch(QStringView name, QStringView word)
{
    const bool number = std::none_of(word.begin(), word.end(),
                                     [](QChar c) { return c.isLetter(); });
    int best = -1;
    // Looks at each occurrence, overlapping ones too, since a later one can be better: "KA" only
    // begins "KATAKANA" but is a whole word at the end of "KATAKANA LETTER SMALL KA", which gives
    // 0. The word must not be empty.
    for (qsizetype from = name.indexOf(word); from >= 0; from = name.indexOf(word, from + 1)) {
        const bool starts = from == 0 || isNameBreak(name[from - 1]);
        const qsizetype end = from + word.size();
        const bool ends = end == name.size() || isNameBreak(name[end]);
        const int kind = starts ? (ends ? 0 : 1) : 2;
        // Keeps "41" from matching inside "IDEOGRAPH-5341", while "53" still matches as a start
        // and "5341" as a whole word after the hyphen.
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

GlyphMapModel::GlyphMapModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void GlyphMapModel::setCharacters(std::vector<char32_t> characters, std::vector<Glyph> unencoded)
{
    beginResetModel();
    // Keys must ascend across the whole vector: the binary searches and the unsorted path in
    // Layout rely on it. Appending the glyphs, offset by kGlyphBase, keeps that order if both
    // inputs ascend.
    m_all.assign(characters.begin(), characters.end());
    m_glyphs = std::move(unencoded);
    for (const Glyph &glyph : m_glyphs)
        m_all.push_back(kGlyphBase + glyph.Index);
    // NameOf takes a size equal to m_all's as a sign that the names are filled in, so without this
    // a new face with as many entries would keep the old names.
    m_names.clear();
    m_blockOf.resize(m_all.size());
    m_blocks.clear();
    // Blocks are ranges of the code space, so ascending codes meet each
    // block once.
    for (size_t k = 0; k < m_all.size(); ++k) {
        const bool glyph = m_all[k] >= kGlyphBase;
        const int block = glyph ? kUnencodedBlock : UnicodeNames::blockOf(char32_t(m_all[k]));
        m_blockOf[k] = block;
        if (m_blocks.empty() || m_blocks.back().Block != block)
            m_blocks.push_back(
                {block, glyph ? m_unencodedName : UnicodeNames::BlockName(block), 0});
        ++m_blocks.back().Count;
    }
    // The filter, search and column count stay in force, so the new characters are laid out under
    // them.
    Layout();
    endResetModel();
}

void GlyphMapModel::SetFilter(int block, const QString &search)
{
    // Trims the text and folds runs of whitespace to one space, so that Layout can split at spaces
    // and Rank can compare the whole text with a name.
    const QString wanted = search.simplified();
    // An unchanged request must not reset the model, as views drop their current cell and
    // selection on a reset.
    if (block == m_filterBlock && wanted == m_search)
        return;
    beginResetModel();
    m_filterBlock = block;
    m_search = wanted;
    Layout();
    endResetModel();
}

void GlyphMapModel::SetColumns(int columns)
{
    columns = std::clamp(columns, kMinColumns, kMaxColumns);
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    Layout();
    endResetModel();
}

const QString &GlyphMapModel::NameOf(size_t index) const
{
    // Fills all the names in one go and keeps them until setCharacters clears them; the first
    // search pays for the lookup, later ones don't.
    if (m_names.size() != m_all.size()) {
        m_names.resize(m_all.size());
        const size_t characters = m_all.size() - m_glyphs.size();
        for (size_t k = 0; k < characters; ++k)
            m_names[k] = UnicodeNames::charName(char32_t(m_all[k]));
        // Glyph names are the designer's; upper case like the rest for the search.
        for (size_t k = 0; k < m_glyphs.size(); ++k)
            m_names[characters + k] = m_glyphs[k].Name.toUpper();
    }
    return m_names[index];
}

int GlyphMapModel::Rank(size_t index, const QString &whole, const QStringList &words,
                        std::optional<char32_t> code) const
{
    if (code && m_all[index] == *code)
        return 0;
    if (words.isEmpty())
        return -1;
    const QString &name = NameOf(index);
    if (name == whole)
        return 0;
    // An entry is as good as its worst word. For "hiragana a", HIRAGANA LETTER A has both as whole
    // words and ranks 1; in HIRAGANA LETTER KA the "A" is only found inside words, so it ranks 3.
    int worst = 0;
    for (const QString &word : words) {
        const int kind = wordMatch(name, word);
        if (kind < 0)
            return -1;
        worst = std::max(worst, kind);
    }
    return 1 + worst;
}

// Rebuilds everything derived from m_all, the filter, the search and the column count. Callers
// must wrap it in beginResetModel and endResetModel, since all earlier indexes lose their meaning.
void GlyphMapModel::Layout()
{
    m_shown.clear();
    m_shownBlock.clear();
    m_shownByKey.clear();
    m_rowOfCell.clear();
    m_rows.clear();
    m_groups.clear();

    std::optional<char32_t> code = searchedCode(m_search);
    // One character typed or pasted as it is finds itself.
    const QList<uint> ucs4 = m_search.toUcs4();
    // Counted in code points, because a character above U+FFFF takes two QChars in the search
    // string.
    if (!code && ucs4.size() == 1)
        code = char32_t(ucs4.front());
    const QString whole = m_search.toUpper();
    const QStringList words = whole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool searching = !m_search.isEmpty();

    // Found entries in order of rank, and in code order within one.
    std::vector<std::pair<int, size_t>> found;
    for (size_t k = 0; k < m_all.size(); ++k) {
        if (m_filterBlock != kAllBlocks && m_blockOf[k] != m_filterBlock)
            continue;
        int rank = 0;
        if (searching) {
            rank = Rank(k, whole, words, code);
            if (rank < 0)
                continue;
        }
        found.emplace_back(rank, k);
    }
    // The sort must be stable: entries arrive in code order, and that order has to survive within
    // each rank.
    if (searching)
        std::stable_sort(found.begin(), found.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    m_shown.reserve(found.size());
    m_shownBlock.reserve(found.size());
    for (const auto &[rank, k] : found) {
        m_shown.push_back(m_all[k]);
        m_shownBlock.push_back(m_blockOf[k]);
    }
    m_shownByKey.resize(m_shown.size());
    // Without a search m_shown already ascends by key, so the plain positions 0, 1, 2 are the
    // sorted order; ranking breaks that and calls for a real sort.
    std::iota(m_shownByKey.begin(), m_shownByKey.end(), 0);
    if (searching)
        std::sort(m_shownByKey.begin(), m_shownByKey.end(),
                  [this](int a, int b) { return m_shown[size_t(a)] < m_shown[size_t(b)]; });

    // A block met again further down (a worse match) gets its heading again.
    m_rowOfCell.resize(m_shown.size());
    for (size_t k = 0; k < m_shown.size(); ++k) {
        // With 8 columns, a block of 10 cells becomes a heading row, a row of 8 and a row of 2.
        if (k == 0 || m_shownBlock[k] != m_shownBlock[k - 1]) {
            m_groups.push_back({m_shownBlock[k], int(m_rows.size())});
            m_rows.push_back({int(m_groups.size()) - 1, -1, 0});
        }
        // The heading just pushed has First -1, so a group's first cell opens a row of its own. A
        // row opened here is counted up at once, so no cell row is left empty.
        if (m_rows.back().First < 0 || m_rows.back().Count == m_columns)
            m_rows.push_back({int(m_groups.size()) - 1, int(k), 0});
        ++m_rows.back().Count;
        m_rowOfCell[k] = int(m_rows.size()) - 1;
    }
}

bool GlyphMapModel::isHeading(int row) const
{
    return row >= 0 && row < int(m_rows.size()) && m_rows[size_t(row)].First < 0;
}

std::vector<int> GlyphMapModel::headingRows() const
{
    std::vector<int> rows;
    rows.reserve(m_groups.size());
    for (const BlockGroup &group : m_groups)
        rows.push_back(group.FirstRow);
    return rows;
}

int GlyphMapModel::cellNumber(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const int row = index.row();
    if (row < 0 || row >= int(m_rows.size()))
        return -1;
    const Row &r = m_rows[size_t(row)];
    // Headings and the blank columns to the right of a short row are not cells.
    if (r.First < 0 || index.column() >= r.Count)
        return -1;
    return r.First + index.column();
}

QModelIndex GlyphMapModel::cellIndex(int number) const
{
    if (number < 0 || number >= int(m_shown.size()))
        return {};
    const int row = m_rowOfCell[size_t(number)];
    return index(row, number - m_rows[size_t(row)].First);
}

std::optional<char32_t> GlyphMapModel::codeAt(const QModelIndex &index) const
{
    const int number = cellNumber(index);
    if (number < 0 || m_shown[size_t(number)] >= kGlyphBase)
        return std::nullopt;
    return char32_t(m_shown[size_t(number)]);
}

std::optional<quint32> GlyphMapModel::glyphAt(const QModelIndex &index) const
{
    const int number = cellNumber(index);
    if (number < 0 || m_shown[size_t(number)] < kGlyphBase)
        return std::nullopt;
    return m_shown[size_t(number)] - kGlyphBase;
}

QModelIndex GlyphMapModel::indexOfKey(quint32 key) const
{
    // Searches through m_shownByKey because m_shown itself may be in rank order. A key that the
    // filter or search has hidden gives an invalid index.
    const auto found = std::lower_bound(
        m_shownByKey.begin(), m_shownByKey.end(), key,
        [this](int at, quint32 wanted) { return m_shown[size_t(at)] < wanted; });
    if (found == m_shownByKey.end() || m_shown[size_t(*found)] != key)
        return {};
    return cellIndex(*found);
}

QModelIndex GlyphMapModel::IndexOf(char32_t code) const
{
    return code < kGlyphBase ? indexOfKey(quint32(code)) : QModelIndex();
}

QModelIndex GlyphMapModel::indexOfGlyph(quint32 glyph) const
{
    // Glyph indexes in a font are 16 bits wide. The bound also stops the sum from wrapping:
    // 0x110000 + 0xFFFFFFFF would come out as 0x10FFFF, a character's key.
    return glyph <= 0xFFFF ? indexOfKey(kGlyphBase + glyph) : QModelIndex();
}

QModelIndex GlyphMapModel::firstCell() const { return cellIndex(0); }

QModelIndex GlyphMapModel::lastCell() const { return cellIndex(int(m_shown.size()) - 1); }

QModelIndex GlyphMapModel::stepCells(const QModelIndex &from, int steps) const
{
    // With nothing shown the upper bound of the clamp below would be -1, less than its lower
    // bound, which std::clamp does not allow.
    if (m_shown.empty())
        return {};
    const int cell = cellNumber(from);
    if (cell < 0)
        return firstCell();
    return cellIndex(std::clamp(cell + steps, 0, int(m_shown.size()) - 1));
}

QModelIndex GlyphMapModel::stepRows(const QModelIndex &from, int rows) const
{
    const int cell = cellNumber(from);
    if (cell < 0)
        return firstCell();
    int row = from.row();
    const int direction = rows < 0 ? -1 : 1;
    // Holds the last cell row reached, so running off either end stays there. Going up from row 1,
    // the loop passes heading row 0, leaves the table and returns to row 1.
    int last = row;
    for (int left = std::abs(rows); left > 0;) {
        row += direction;
        if (row < 0 || row >= int(m_rows.size()))
            break;
        if (m_rows[size_t(row)].First < 0)
            continue;
        last = row;
        --left;
    }
    const Row &target = m_rows[size_t(last)];
    return index(last, std::min(from.column(), target.Count - 1));
}

QString GlyphMapModel::Describe(char32_t code)
{
    const QString name = UnicodeNames::charName(code);
    const QString codeText = UnicodeNames::CodeText(code);
    return name.isEmpty() ? codeText : codeText + QLatin1Char(' ') + name;
}

QString GlyphMapModel::describeGlyph(const Glyph &glyph) const
{
    const QString number = m_glyphFormat.arg(glyph.Index);
    return glyph.Name.isEmpty() ? number : number + QLatin1Char(' ') + glyph.Name;
}

QString GlyphMapModel::describeCell(const QModelIndex &index) const
{
    if (const std::optional<char32_t> code = codeAt(index))
        return Describe(*code);
    if (const std::optional<quint32> glyph = glyphAt(index)) {
        // The glyph keys are the tail of m_all in the same order as m_glyphs, so a key's position
        // less the number of characters is its place in m_glyphs.
        const size_t characters = m_all.size() - m_glyphs.size();
        const auto at = std::lower_bound(m_all.begin() + qsizetype(characters), m_all.end(),
                                         kGlyphBase + *glyph);
        if (at != m_all.end() && *at == kGlyphBase + *glyph)
            return describeGlyph(m_glyphs[size_t(at - m_all.begin()) - characters]);
        return describeGlyph({*glyph, {}});
    }
    return {};
}

int GlyphMapModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GlyphMapModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GlyphMapModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    // HeadingRole answers in each column of the row, but the text comes from column 0 alone.
    if (row.First < 0) {
        if (role == HeadingRole)
            return true;
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            const int block = m_groups[size_t(row.Group)].Block;
            return block == kUnencodedBlock ? m_unencodedName : UnicodeNames::BlockName(block);
        }
        return {};
    }
    // A glyph without a character has no text to display, so DisplayRole stays empty and GlyphRole
    // hands out the index to draw by.
    if (const std::optional<quint32> glyph = glyphAt(index)) {
        switch (role) {
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return describeCell(index);
        case GlyphRole:
            return *glyph;
        default:
            return {};
        }
    }
    const std::optional<char32_t> code = codeAt(index);
    if (!code)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Built from the code point, so a character above U+FFFF becomes a proper surrogate pair.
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

Qt::ItemFlags GlyphMapModel::flags(const QModelIndex &index) const
{
    // A heading is enabled but not selectable, and its other columns, like the blanks after a
    // short row, take no part at all.
    if (isHeading(index.row()))
        return index.column() == 0 ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    if (isCell(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::NoItemFlags;
}

} // namespace Glyphmere
