// For a platform without a font cache of its own yet: no facts.
#include "Facts.h"

namespace Tovi {

namespace {

class NoFontFacts : public IFontFacts
{
public:
    std::optional<FontFacts> getFontFacts(const QString &, bool, bool) override
    {
        return std::nullopt;
    }
    std::optional<FontFacts> getFaceFacts(const QString &, const FaceFile &) override
    {
        return std::nullopt;
    }
};

} // namespace

std::shared_ptr<IFontFacts> createFontFacts() { return std::make_shared<NoFontFacts>(); }

} // namespace Tovi
