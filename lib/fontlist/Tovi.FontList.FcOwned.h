#pragma once

// Fontconfig's objects owned by std::unique_ptr: each goes with its own
// destroy call, also on an early return.

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Tovi {

struct TFcDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcObjectSet *objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
    void operator()(FcCharSet *set) const { FcCharSetDestroy(set); }
};
using TFcPatternPtr = std::unique_ptr<FcPattern, TFcDeleter>;
using TFcObjectSetPtr = std::unique_ptr<FcObjectSet, TFcDeleter>;
using TFcFontSetPtr = std::unique_ptr<FcFontSet, TFcDeleter>;
using TFcCharSetPtr = std::unique_ptr<FcCharSet, TFcDeleter>;

} // namespace Tovi
