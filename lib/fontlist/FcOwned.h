#pragma once

// Fontconfig's objects owned by std::unique_ptr: each goes with its own
// destroy call, also on an early return. A configuration is counted: its
// pointer holds one reference, and the current configuration its own.

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Tovi {

struct FcDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcObjectSet *objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
    void operator()(FcCharSet *set) const { FcCharSetDestroy(set); }
    void operator()(FcLangSet *set) const { FcLangSetDestroy(set); }
    void operator()(FcStrSet *set) const { FcStrSetDestroy(set); }
    void operator()(FcStrList *list) const { FcStrListDone(list); }
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcDeleter>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FcDeleter>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcDeleter>;
using FcCharSetPtr = std::unique_ptr<FcCharSet, FcDeleter>;
using FcLangSetPtr = std::unique_ptr<FcLangSet, FcDeleter>;
using FcStrSetPtr = std::unique_ptr<FcStrSet, FcDeleter>;
using FcStrListPtr = std::unique_ptr<FcStrList, FcDeleter>;
using FcConfigPtr = std::unique_ptr<FcConfig, FcDeleter>;

} // namespace Tovi
