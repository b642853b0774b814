// The Windows enumeration's rules on any run of reports: each report read
// within its fixed fields, one family per full name with the first report's
// names and pitch, Japanese when any report says so, sorted by face name.

#include "FuzzSupport.h"

#include "NameOrder.h"
#include "WinRecord.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Stops at the first 0 or at the capacity, whichever comes first, so a field without a terminator
// gives all its units and nothing past it is read.
std::u16string fixed(const char16_t *field, std::size_t capacity)
{
    std::u16string text;
    for (std::size_t k = 0; k < capacity && field[k] != 0; ++k)
        text += field[k];
    return text;
}

// What the reports seen so far should give for one full name, which is the map's key. The order is
// the family's place by first appearance, since the map itself sorts by name.
struct Expected
{
    std::u16string faceName;
    bool mono = false;
    bool japanese = false;
    std::size_t order = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kRecordSize = sizeof(Tovi::WinFontRecord);
    std::vector<Tovi::WinFontRecord> records;
    // The input is cut into at most 64 records; the last piece may be short, and the copy's length
    // then stops at the input's end.
    for (std::size_t at = 0; at < size && records.size() < 64; at += kRecordSize) {
        Tovi::WinFontRecord record;
        std::memcpy(&record, data + at, std::min(kRecordSize, size - at));
        records.push_back(record);
    }

    std::map<std::u16string, Expected> expected;
    Tovi::WinFontFamilies families;
    for (const Tovi::WinFontRecord &record : records) {
        const std::u16string face = fixed(record.FaceName, 32);
        const std::u16string full = fixed(record.FullName, 64);
        const std::u16string script = fixed(record.Script, 32);
        // An empty face name is no reason to skip; the test for it only guards the look at the
        // first character.
        const bool skipped = record.FontType == Tovi::RASTER_FONTTYPE_VALUE
            || (!face.empty() && (face[0] == u'@' || face[0] == u'$'));
        const std::optional<Tovi::WinFontFamily> one = Tovi::winFontFamilyFromRecord(record);
        FUZZ_CHECK(one.has_value() == !skipped);
        FUZZ_CHECK(Tovi::winFixedString(record.FaceName, 32) == face);
        FUZZ_CHECK(Tovi::winFixedString(record.FullName, 64) == full);
        // Skipped reports are added too, so Add has to leave them out itself or the family count
        // checked below is off.
        families.Add(record);
        if (skipped)
            continue;
        const bool japanese = record.CharSet == Tovi::SHIFTJIS_CHARSET_VALUE
            || script.find(u"\u65E5\u672C") != std::u16string::npos;
        FUZZ_CHECK(one->FaceName == face && one->FullName == full);
        FUZZ_CHECK(one->IsJapanese == japanese);
        FUZZ_CHECK(one->IsMonoSpace == ((record.PitchAndFamily & 1) != 0));
        // An entry already there is left alone, which keeps the first report's face name and
        // pitch.
        const auto [it, isNew] = expected.try_emplace(full);
        if (isNew) {
            it->second.faceName = face;
            it->second.mono = one->IsMonoSpace;
            // The size already counts the new entry, so the first family gets 0.
            it->second.order = expected.size() - 1;
        }
        // Unlike the other fields this one gathers over all reports of the name: false then true
        // gives true.
        it->second.japanese = it->second.japanese || japanese;
    }

    // Families are looked up by full name, so the same check holds before and after sorting.
    const auto checkFamilies = [&](const std::vector<Tovi::WinFontFamily> &got) {
        FUZZ_CHECK(got.size() == expected.size());
        for (const Tovi::WinFontFamily &family : got) {
            const auto it = expected.find(family.FullName);
            FUZZ_CHECK(it != expected.end());
            FUZZ_CHECK(family.FaceName == it->second.faceName);
            FUZZ_CHECK(family.IsMonoSpace == it->second.mono);
            FUZZ_CHECK(family.IsJapanese == it->second.japanese);
        }
    };
    checkFamilies(families.Families());
    // Until Sort is called, families stand in the order their first reports came.
    for (std::size_t k = 0; k < families.Families().size(); ++k)
        FUZZ_CHECK(expected.at(families.Families()[k].FullName).order == k);

    families.Sort();
    checkFamilies(families.Families());
    const auto &sorted = families.Families();
    // Equal neighbours are allowed, as two full names may share a face name.
    for (std::size_t k = 1; k < sorted.size(); ++k)
        FUZZ_CHECK(Tovi::compareFontNames(sorted[k - 1].FaceName, sorted[k].FaceName) <= 0);

    // The same reports again after sorting add nothing.
    for (const Tovi::WinFontRecord &record : records)
        families.Add(record);
    // Add must still find each family by full name although sorting has moved it.
    checkFamilies(families.Families());
    FUZZ_CHECK(families.takeFamilies().size() == expected.size());
    FUZZ_CHECK(families.Families().empty());
    return 0;
}
