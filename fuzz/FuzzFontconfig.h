#pragma once

// A fontconfig configuration of the fuzz input's fonts alone, made current
// for the catalogue's readers (which list the current configuration).

#include "FuzzSupport.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

// fontconfig's own faults stay out of the findings (see asan.supp).
extern "C" const char *__asan_default_options()
{
    return "suppressions=" GLYPHMERE_FUZZ_ASAN_SUPPRESSIONS;
}

namespace Fuzz {

class FontConfig
{
public:
    FontConfig()
        : m_config(FcConfigCreate())
    {
        // The last input's configuration is freed before the leak check at
        // exit, which otherwise finds it cut loose by fontconfig's own
        // clean-up.
        static const bool finishing = std::atexit(FcFini) == 0;
        Q_UNUSED(finishing);
        FUZZ_CHECK(m_config);
        // The current configuration holds it from here; the one before goes.
        FUZZ_CHECK(FcConfigSetCurrent(m_config));
        FcConfigDestroy(m_config);
        // Adding a file makes the set of added fonts, even when it fails.
        FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8 *>("/nonexistent"));
        m_fonts = FcConfigGetFonts(m_config, FcSetApplication);
        FUZZ_CHECK(m_fonts);
    }

    FontConfig(const FontConfig &) = delete;
    FontConfig &operator=(const FontConfig &) = delete;

    // fontconfig's reading of the file: a pattern for each face it took.
    void addFile(const QString &path)
    {
        FcConfigAppFontAddFile(m_config,
                               reinterpret_cast<const FcChar8 *>(path.toUtf8().constData()));
        m_fonts = FcConfigGetFonts(m_config, FcSetApplication);
    }

    // A pattern as if a font file had given it; the configuration takes it.
    void addPattern(FcPattern *pattern) { FUZZ_CHECK(FcFontSetAdd(m_fonts, pattern)); }

    const FcFontSet &fonts() const { return *m_fonts; }

private:
    FcConfig *m_config;
    FcFontSet *m_fonts;
};

} // namespace Fuzz
