// The Windows family enumeration for real: run under Wine (or on Windows),
// with no Qt. Prints what it found and "N passed, N failed".

#include "NameOrder.h"
#include "WinEnum.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tovi;

namespace {

// Running totals that Check updates. The summary line prints both, and the exit status depends on
// gFailed alone.
int gPassed = 0;
int gFailed = 0;

// Records the result and returns in either case, so one failure doesn't stop the later checks.
// Callers must therefore still guard their own pointers after a failed check.
void Check(bool ok, const std::string &what)
{
    if (ok) {
        ++gPassed;
    } else {
        ++gFailed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

std::string Utf8(const std::u16string &text)
{
    // WideCharToMultiByte treats a source length of 0 as an error, so empty text never reaches it.
    if (text.empty())
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int size = static_cast<int>(text.size());
    // The first call only measures. Because the length is passed explicitly, no terminator is
    // counted and the string gets its exact size: u"日本" is 2 units and gives 6 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, size, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::string Describe(const WinFontFamily &family)
{
    std::string text = Utf8(family.FaceName);
    if (family.FullName != family.FaceName)
        text += " / " + Utf8(family.FullName);
    if (family.IsMonoSpace)
        text += "  [monospace]";
    if (family.IsJapanese)
        text += "  [japanese]";
    return text;
}

// Matches the whole face name exactly and returns the first hit, or null. The pointer refers into
// the caller's vector, so it is valid only while that vector lives unchanged.
const WinFontFamily *Find(const std::vector<WinFontFamily> &families, std::u16string_view face)
{
    for (const WinFontFamily &family : families) {
        if (family.FaceName == face)
            return &family;
    }
    return nullptr;
}

bool StartsWith(const char16_t *field, char16_t ch) { return field[0] == ch; }

} // namespace

int main()
{
    // The raw reports are kept as independent evidence: the family list, which comes from a
    // separate enumeration, is checked against them below.
    std::vector<WinFontRecord> records;
    enumWinFontRecords([&records](const WinFontRecord &record) { records.push_back(record); });

    const auto start = std::chrono::steady_clock::now();
    const std::vector<WinFontFamily> families = getWinFontFamilies();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();

    int raster = 0;
    int vertical = 0;
    std::set<std::u16string> outlineNames;
    std::set<std::u16string> rasterOnlyNames;
    for (const WinFontRecord &r : records) {
        const std::u16string full = winFixedString(r.FullName, 64);
        // These are counts of reports, not of fonts. The sets hold each full name once, however
        // many reports carry it.
        if (r.FontType == RASTER_FONTTYPE_VALUE) {
            ++raster;
            rasterOnlyNames.insert(full);
        } else {
            outlineNames.insert(full);
        }
        if (StartsWith(r.FaceName, u'@'))
            ++vertical;
    }
    // A name reported both as raster and as another type may rightly be a family. If "X" came in
    // both ways, it sits in both sets until this loop removes it from the raster-only one.
    for (const std::u16string &name : outlineNames)
        rasterOnlyNames.erase(name);

    std::printf("%zu reports (%d raster, %d vertical \"@\"), %zu families, enumerated in %lld us\n",
                records.size(), raster, vertical, families.size(), static_cast<long long>(us));

    Check(families.size() >= 3, "the enumeration returns families");
    // Without a raster-only name in the reports, the "no raster family" check below would pass
    // without testing anything. The vertical check does the same for "@" names.
    Check(raster > 0 && !rasterOnlyNames.empty(), "the system reports raster fonts to skip");
    Check(vertical > 0, "the system reports vertical \"@\" families to skip");

    std::set<std::u16string> fullNames;
    bool sorted = true;
    for (std::size_t k = 0; k < families.size(); ++k) {
        const WinFontFamily &f = families[k];
        const std::string name = Utf8(f.FaceName);
        Check(f.FaceName.empty() || (f.FaceName[0] != u'@' && f.FaceName[0] != u'$'),
              "no \"@\" or \"$\" family: " + name);
        Check(rasterOnlyNames.count(f.FullName) == 0, "no raster family: " + name);
        // insert() gives false in second when the name is already there, which exposes a
        // duplicate. Only full names must be unique; face names may repeat.
        Check(fullNames.insert(f.FullName).second, "each full name once: " + Utf8(f.FullName));
        // Compares neighbours only, from the second family on. Equal names give 0 and count as
        // sorted.
        if (k > 0 && compareFontNames(families[k - 1].FaceName, f.FaceName) > 0) {
            sorted = false;
            std::printf("out of order: %s before %s\n", Utf8(families[k - 1].FaceName).c_str(),
                        name.c_str());
        }
    }
    Check(sorted, "sorted by the catalogue's name order");

    // IPA Gothic is Japanese through its character set whatever the
    // interface language; the script name (and the face name) follow the
    // language: "Japanese" under English, "日本語" under Japanese.
    const bool japaneseUi = std::getenv("GLYPHMERE_EXPECT_JAPANESE_UI") != nullptr;
    // Only the variable's presence counts: even the value "0" selects the Japanese names.
    const std::u16string gothicFace = japaneseUi ? u"IPAゴシック" : u"IPAGothic";
    const WinFontFamily *gothic = Find(families, gothicFace);
    Check(gothic != nullptr,
          "IPA Gothic is listed as " + Utf8(gothicFace) + " (fonts-ipafont-gothic)");
    bool shiftJis = false;
    bool shiftJisNamedNihon = false;
    for (const WinFontRecord &r : records) {
        // The comparison is exact, so a vertical "@IPAGothic" report is passed over too.
        if (winFixedString(r.FaceName, 32) != gothicFace)
            continue;
        const std::u16string script = winFixedString(r.Script, 32);
        std::printf("  %s report: type %u, character set %u, script \"%s\"\n",
                    Utf8(gothicFace).c_str(), static_cast<unsigned>(r.FontType),
                    static_cast<unsigned>(r.CharSet), Utf8(script).c_str());
        if (r.CharSet == SHIFTJIS_CHARSET_VALUE) {
            shiftJis = true;
            // Once true it stays true, so a later report without "日本" can't undo an earlier match.
            shiftJisNamedNihon = shiftJisNamedNihon || script.find(u"日本") != std::u16string::npos;
        }
    }
    Check(shiftJis, "IPA Gothic is reported for SHIFTJIS_CHARSET");
    // Checks both directions: under English a single "日本" fails it. With no Shift-JIS report the
    // flag stays false and English would pass, which is why shiftJis is checked separately.
    Check(shiftJisNamedNihon == japaneseUi,
          japaneseUi ? "under a Japanese interface the Japanese set's script name holds \"日本\""
                     : "under an English interface the Japanese set's script name lacks \"日本\"");
    // The null test turns an unlisted font into a failed check instead of a crash.
    Check(gothic && gothic->IsJapanese, "IPA Gothic is Japanese");

    const WinFontFamily *sans = Find(families, u"DejaVu Sans");
    Check(sans && !sans->IsJapanese && !sans->IsMonoSpace,
          "DejaVu Sans is listed, not Japanese, not monospace");
    const WinFontFamily *mono = Find(families, u"DejaVu Sans Mono");
    Check(mono && mono->IsMonoSpace && !mono->IsJapanese,
          "DejaVu Sans Mono is listed as monospace");

    // An exception in the middle ends the enumeration and reaches the
    // caller; the device context is back and a new enumeration works.
    int calls = 0;
    bool caught = false;
    try {
        enumWinFontRecords([&calls](const WinFontRecord &) {
            // Counted before the throw, so a total of 1 proves the callback was not entered again
            // afterwards.
            ++calls;
            throw std::runtime_error("stop");
        });
    } catch (const std::runtime_error &) {
        caught = true;
    }
    Check(caught && calls == 1,
          "an exception in the enumeration reaches the caller after one report");
    // Compares only the number of families with the first run, not their contents.
    Check(getWinFontFamilies().size() == families.size(),
          "a later enumeration gives the same families");

    std::printf("families:\n");
    for (std::size_t k = 0; k < families.size() && k < 40; ++k)
        std::printf("  %s\n", Describe(families[k]).c_str());
    if (families.size() > 40)
        std::printf("  ...\n");

    std::printf("%d passed, %d failed\n", gPassed, gFailed);
    return gFailed == 0 ? 0 : 1;
}
