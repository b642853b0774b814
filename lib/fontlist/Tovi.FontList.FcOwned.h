#pragma once

// Fontconfig's objects owned by std::unique_ptr: each goes with its own
// destroy call, also on an early return. A configuration is counted: its
// pointer holds one reference, and the current configuration its own.

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Tovi {

struct TFcDeleter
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
using TFcPatternPtr = std::unique_ptr<FcPattern, TFcDeleter>;
using TFcObjectSetPtr = std::unique_ptr<FcObjectSet, TFcDeleter>;
using TFcFontSetPtr = std::unique_ptr<FcFontSet, TFcDeleter>;
using TFcCharSetPtr = std::unique_ptr<FcCharSet, TFcDeleter>;
using TFcLangSetPtr = std::unique_ptr<FcLangSet, TFcDeleter>;
using TFcStrSetPtr = std::unique_ptr<FcStrSet, TFcDeleter>;
using TFcStrListPtr = std::unique_ptr<FcStrList, TFcDeleter>;
using TFcConfigPtr = std::unique_ptr<FcConfig, TFcDeleter>;

} // namespace Tovi
