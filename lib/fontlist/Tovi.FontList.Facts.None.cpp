// For a platform without a font cache of its own yet: no facts.
#include "Tovi.FontList.Facts.h"

namespace Tovi {

namespace {

class TNoFontFacts : public IFontFacts
{
public:
    std::optional<TFontFacts> GetFontFacts(const QString &, bool, bool) override
    {
        return std::nullopt;
    }
    std::optional<TFontFacts> GetFaceFacts(const QString &, const TFaceFile &) override
    {
        return std::nullopt;
    }
};

} // namespace

std::shared_ptr<IFontFacts> CreateFontFacts() { return std::make_shared<TNoFontFacts>(); }

} // namespace Tovi
