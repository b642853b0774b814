// The display-name order on any names: a strict weak order, the same as a
// plain reference (a to z folded to A to Z, then code unit by code unit, a
// prefix first), and what sorting a list gives.

#include "FuzzSupport.h"

#include "Tovi.FontList.Default.h"

#include <string>
#include <vector>

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

std::u16string folded(const QString &name)
{
    std::u16string result;
    result.reserve(std::size_t(name.size()));
    for (QChar ch : name) {
        char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        result += c;
    }
    return result;
}

int reference(const std::u16string &left, const std::u16string &right)
{
    return sign(left.compare(right));
}

int compare(const QString &left, const QString &right)
{
    return sign(Tovi::TFontPropertyList::compareDisplayNames(left, right));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    std::vector<QString> names;
    while (!input.atEnd() && names.size() < 16)
        names.push_back(input.text());
    while (names.size() < 3)
        names.push_back(names.empty() ? QString() : names.back().toLower());

    constexpr int n = 3;
    const std::u16string plain[n] = {folded(names[0]), folded(names[1]), folded(names[2])};
    int order[n][n];
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            order[a][b] = compare(names[a], names[b]);
            FUZZ_CHECK(order[a][b] == reference(plain[a], plain[b]));
            if (names[a] == names[b])
                FUZZ_CHECK(order[a][b] == 0);
        }
    }
    for (int a = 0; a < n; ++a) {
        FUZZ_CHECK(order[a][a] == 0);
        for (int b = 0; b < n; ++b) {
            FUZZ_CHECK(order[a][b] == -order[b][a]);
            for (int c = 0; c < n; ++c) {
                // Less is transitive, and so is equivalence, also mixed.
                const int ab = order[a][b], bc = order[b][c], ac = order[a][c];
                if (ab <= 0 && bc <= 0)
                    FUZZ_CHECK(ac <= 0 && (ac == 0) == (ab == 0 && bc == 0));
            }
        }
    }

    // The list sorts into the order the comparison gives.
    Tovi::TFontPropertyList list;
    for (std::size_t k = 0; k < names.size(); ++k) {
        list.Add(std::make_unique<Tovi::TFontProperty>(names[k], QString::number(k), false, false,
                                                       QString(), QString()));
    }
    list.Sort();
    FUZZ_CHECK(list.Count() == int(names.size()));
    for (int k = 1; k < list.Count(); ++k)
        FUZZ_CHECK(reference(folded(list.Items(k - 1)->DisplayName()),
                             folded(list.Items(k)->DisplayName()))
                   <= 0);
    for (std::size_t k = 0; k < names.size(); ++k)
        FUZZ_CHECK(list.IndexOf(QString::number(k)) >= 0);
    return 0;
}
