/*
 * Implements FamilyCoverage with no font data behind it: build still returns an object, and its
 * queries report no coverage, families or languages.
 */
#include "Coverage.h"

namespace Tovi {

// Without a font configuration nothing is known to cover anything.
struct FamilyCoverage::Data
{
};

// m_set stays null here; only whether any codes were given is recorded.
FamilyCoverage::Characters::Characters(std::span<const char32_t> codes)
    : m_empty(codes.empty())
{
}

FamilyCoverage::Characters::~Characters() = default;

FamilyCoverage::FamilyCoverage(std::unique_ptr<Data> data)
    : m_data(std::move(data))
{
}

FamilyCoverage::~FamilyCoverage() = default;

std::shared_ptr<const FamilyCoverage> FamilyCoverage::build(const QStringList &,
                                                            std::vector<FaceFile> *regularFaces)
{
    // Left empty rather than sized to the names, so check familyCount before indexing it by
    // position, as CoverageIndex::run does.
    if (regularFaces)
        regularFaces->clear();
    return std::shared_ptr<const FamilyCoverage>(new FamilyCoverage(std::make_unique<Data>()));
}

// No family is listed here, so even an empty text is not covered.
bool FamilyCoverage::covers(const QString &, const Characters &, int, bool) const { return false; }

bool FamilyCoverage::hasLanguage(const QString &, const QByteArray &) const { return false; }

bool FamilyCoverage::hasLatinLetters(const QString &) const { return false; }

int FamilyCoverage::familyCount() const { return 0; }

QStringList FamilyCoverage::languages() { return {}; }

} // namespace Tovi
