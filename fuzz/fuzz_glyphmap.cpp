// Any character set as fontconfig may hold it for a face, through the
// catalogue's reading of a face's characters and the glyph map's model:
// the characters of the face asked for, grouped, filtered and laid out as
// a plain reading of the same set, name search and filter says.

#include "FuzzFontconfig.h"
#include "FuzzSupport.h"

#include "GlyphMapModel.h"
#include "UnicodeNames.h"

#include "Charset.h"
#include "FcOwned.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

using Glyphmere::GlyphMapModel;
namespace Names = Glyphmere::UnicodeNames;

namespace {

// Case twins and one other: the reader prefers the exact name.
const char *const kFamilies[] = {"Alpha", "ALPHA", "Beta"};

struct Face
{
    int family;
    int weight;
    bool italic;
    std::set<char32_t> codes;
};

Face makeFace(Fuzz::Input &input)
{
    Face face;
    const std::uint8_t pick = input.byte();
    face.family = pick % 3;
    face.italic = pick & 0x80;
    face.weight = input.byte();
    // Runs of codes, now and then past the end of Unicode.
    const int runs = 1 + input.byte() % 16;
    for (int r = 0; r < runs && !input.atEnd(); ++r) {
        const char32_t high = input.byte() & 0x1F;
        const char32_t start = (high << 16) | input.u16();
        const int length = 1 + input.byte() % 64;
        for (int k = 0; k < length; ++k)
            face.codes.insert(start + char32_t(k));
    }
    return face;
}

FcPattern *Pattern(const Face &face, int number)
{
    FcPattern *pattern = FcPatternCreate();
    // Every face has a file of its own (the listing merges faces without).
    const QByteArray file = "/fonts/face" + QByteArray::number(number) + ".ttf";
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(file.constData()));
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(kFamilies[face.family]));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.weight);
    FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The pattern keeps a copy.
    const Tovi::FcCharSetPtr charset(FcCharSetCreate());
    for (const char32_t code : face.codes)
        FcCharSetAddChar(charset.get(), code);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset.get());
    return pattern;
}

// The face the reader must pick: the exact name before another case, then
// the nearest style; equals may come in any order.
std::vector<std::vector<char32_t>> Candidates(const std::vector<Face> &faces, int family,
                                              int weight, bool italic)
{
    long long best = std::numeric_limits<long long>::max();
    std::vector<std::vector<char32_t>> candidates;
    for (const Face &face : faces) {
        const QByteArray name(kFamilies[face.family]);
        const QByteArray wanted(kFamilies[family]);
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const long long distance = (name == wanted ? 0 : 100000000LL)
            + (face.italic != italic ? 1000000 : 0)
            + std::abs(face.weight - FcWeightFromOpenType(weight)) * 100;
        std::vector<char32_t> codes;
        for (const char32_t code : face.codes) {
            if (code <= 0x10FFFF)
                codes.push_back(code);
        }
        if (distance < best) {
            best = distance;
            candidates.clear();
        }
        if (distance == best)
            candidates.push_back(std::move(codes));
    }
    return candidates;
}

// How word sits in name: 0 as a whole word, 1 at the start of one, 2
// inside one, -1 not at all; a word without letters (a number) counts
// only from a word's start. Read position by position.
int Fit(const QString &name, const QString &word)
{
    const auto isBreak = [](QChar c) { return c == u' ' || c == u'-' || c == u'_' || c == u'.'; };
    const bool number = std::none_of(word.begin(), word.end(),
                                     [](QChar c) { return c.isLetter(); });
    int best = -1;
    for (qsizetype at = 0; at + word.size() <= name.size(); ++at) {
        if (QStringView(name).mid(at, word.size()) != word)
            continue;
        const bool starts = at == 0 || isBreak(name.at(at - 1));
        const bool ends = at + word.size() == name.size() || isBreak(name.at(at + word.size()));
        const int kind = starts ? (ends ? 0 : 1) : 2;
        if (kind == 2 && number)
            continue;
        if (best < 0 || kind < best)
            best = kind;
    }
    return best;
}

// The codes a search shows, best matches first: the code itself or the
// whole name, then names holding every word whole, then at a word's start,
// then anywhere; code order among equals.
std::vector<char32_t> Shown(const std::vector<char32_t> &all, int block, const QString &search)
{
    const QString wanted = search.simplified();
    std::optional<char32_t> code;
    static const QRegularExpression codePattern(
        QStringLiteral("^(?:U\\+|u\\+|0x|0X)?([0-9A-Fa-f]{1,6})$"));
    if (const auto match = codePattern.match(wanted); match.hasMatch()) {
        if (const uint value = match.captured(1).toUInt(nullptr, 16); value <= 0x10FFFF)
            code = char32_t(value);
    }
    if (!code && wanted.toUcs4().size() == 1)
        code = char32_t(wanted.toUcs4().front());
    const QString whole = wanted.toUpper();
    const QStringList words = whole.split(u' ', Qt::SkipEmptyParts);
    std::vector<std::pair<int, char32_t>> found;
    for (const char32_t c : all) {
        if (block != GlyphMapModel::kAllBlocks && Names::blockOf(c) != block)
            continue;
        int rank = 0;
        if (!wanted.isEmpty() && !(code && c == *code)) {
            const QString name = Names::charName(c);
            if (name != whole) {
                int worst = words.isEmpty() ? -1 : 0;
                for (const QString &word : words) {
                    const int fit = Fit(name, word);
                    worst = fit < 0 ? -1 : std::max(worst, fit);
                    if (worst < 0)
                        break;
                }
                if (worst < 0)
                    continue;
                rank = 1 + worst;
            }
        }
        found.emplace_back(rank, c);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<char32_t> shown;
    shown.reserve(found.size());
    for (const auto &entry : found)
        shown.push_back(entry.second);
    return shown;
}

void checkModel(GlyphMapModel &model, const std::vector<char32_t> &all, Fuzz::Input &input)
{
    model.setCharacters(all);
    FUZZ_CHECK(model.CharacterCount() == int(all.size()));
    // The blocks: runs of the codes, in code order, each block (but "no
    // block") met once.
    size_t at = 0;
    std::set<int> met;
    for (const GlyphMapModel::BlockEntry &block : model.Blocks()) {
        FUZZ_CHECK(block.Count > 0 && at + size_t(block.Count) <= all.size());
        for (int k = 0; k < block.Count; ++k)
            FUZZ_CHECK(Names::blockOf(all[at + size_t(k)]) == block.Block);
        FUZZ_CHECK(at + size_t(block.Count) == all.size()
                   || Names::blockOf(all[at + size_t(block.Count)]) != block.Block);
        FUZZ_CHECK(block.Name == Names::BlockName(block.Block));
        FUZZ_CHECK(block.Block == 0 || met.insert(block.Block).second);
        at += size_t(block.Count);
    }
    FUZZ_CHECK(at == all.size());

    const std::uint8_t pick = input.byte();
    int block = GlyphMapModel::kAllBlocks;
    if (pick & 1 && !model.Blocks().empty())
        block = model.Blocks()[size_t(pick >> 1) % model.Blocks().size()].Block;
    else if (pick & 2)
        block = pick >> 2; // now and then 0, the codes in no block
    model.SetColumns(int(input.byte() % 72));
    FUZZ_CHECK(model.Columns() >= GlyphMapModel::kMinColumns
               && model.Columns() <= GlyphMapModel::kMaxColumns);
    const QString search = input.text();
    model.SetFilter(block, search);
    const std::vector<char32_t> shown = Shown(all, block, search);
    FUZZ_CHECK(model.shownCount() == int(shown.size()));

    // The grid read row by row gives the shown codes, each block under its
    // heading, every row full but a block's last.
    std::vector<char32_t> read;
    std::vector<int> headings;
    int group = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.isHeading(row)) {
            headings.push_back(row);
            FUZZ_CHECK(model.data(model.index(row, 0), GlyphMapModel::HeadingRole).toBool());
            group = Names::blockOf(shown[read.size()]);
            FUZZ_CHECK(model.data(model.index(row, 0)).toString() == Names::BlockName(group));
            continue;
        }
        FUZZ_CHECK(group >= 0);
        int cells = 0;
        for (int column = 0; column < model.columnCount(); ++column) {
            const std::optional<char32_t> code = model.codeAt(model.index(row, column));
            if (!code)
                break;
            FUZZ_CHECK(read.size() < shown.size() && *code == shown[read.size()]);
            FUZZ_CHECK(Names::blockOf(*code) == group);
            FUZZ_CHECK(model.data(model.index(row, column)).toString()
                       == QString::fromUcs4(&*code, 1));
            read.push_back(*code);
            ++cells;
        }
        FUZZ_CHECK(cells > 0);
        const bool blockEnds = read.size() == shown.size() || model.isHeading(row + 1);
        FUZZ_CHECK(cells == model.Columns() || blockEnds);
    }
    FUZZ_CHECK(read == shown);
    FUZZ_CHECK(model.headingRows() == headings);

    if (shown.empty()) {
        FUZZ_CHECK(!model.firstCell().isValid() && !model.lastCell().isValid());
        return;
    }
    FUZZ_CHECK(model.codeAt(model.firstCell()) == shown.front());
    FUZZ_CHECK(model.codeAt(model.lastCell()) == shown.back());
    for (size_t k = 0; k < shown.size(); k += 1 + shown.size() / 64) {
        const QModelIndex index = model.IndexOf(shown[k]);
        FUZZ_CHECK(model.codeAt(index) == shown[k]);
        const int steps = int(std::int8_t(input.byte()));
        const qint64 last = qint64(shown.size()) - 1;
        const size_t to = size_t(std::clamp<qint64>(qint64(k) + steps, 0, last));
        FUZZ_CHECK(model.codeAt(model.stepCells(index, steps)) == shown[to]);
        FUZZ_CHECK(model.codeAt(model.stepRows(index, steps)).has_value());
    }
    FUZZ_CHECK(!model.IndexOf(0x110000).isValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    const int count = 1 + input.byte() % 3;
    std::vector<Face> faces;
    for (int k = 0; k < count; ++k)
        faces.push_back(makeFace(input));
    Fuzz::FontConfig config;
    for (size_t k = 0; k < faces.size(); ++k)
        config.addPattern(Pattern(faces[k], int(k)));

    const std::uint8_t ask = input.byte();
    const int family = ask % 3;
    const bool italic = ask & 0x80;
    const int weight = 100 * (1 + input.byte() % 9);
    const std::vector<char32_t> characters = Tovi::FaceCharacters(
        QString::fromLatin1(kFamilies[family]), weight, italic);
    const auto candidates = Candidates(faces, family, weight, italic);
    FUZZ_CHECK(candidates.empty() ? characters.empty()
                                  : std::find(candidates.begin(), candidates.end(), characters)
                       != candidates.end());

    static GlyphMapModel *model = new GlyphMapModel;
    checkModel(*model, characters, input);
    return 0;
}
