/*
 * Runs the GDI family enumeration and turns each report into a plain record for a sink. The
 * callback reaches the sink through a context on the caller's stack, which also brings back an
 * exception. The family query is one such sink: it merges the records, sorts them and moves the
 * result out.
 */
#include "WinEnum.h"

#include <windows.h>

#include <cstring>
#include <exception>

namespace Tovi {

namespace {

static_assert(sizeof(WCHAR) == sizeof(char16_t));
// The callback copies as many bytes as the record's field holds, so a size mismatch would read
// past the system's field or cut its text short.
static_assert(sizeof(LOGFONTW::lfFaceName) == sizeof(WinFontRecord::FaceName));
static_assert(sizeof(ENUMLOGFONTEXW::elfFullName) == sizeof(WinFontRecord::FullName));
static_assert(sizeof(ENUMLOGFONTEXW::elfScript) == sizeof(WinFontRecord::Script));
static_assert(RASTER_FONTTYPE == RASTER_FONTTYPE_VALUE);
static_assert(SHIFTJIS_CHARSET == SHIFTJIS_CHARSET_VALUE);
static_assert(FIXED_PITCH == FIXED_PITCH_BIT);

struct EnumContext
{
    const WinFontRecordSink *Sink;
    std::exception_ptr Error;
};

int CALLBACK enumFontFamExProc(const LOGFONTW *logFont, const TEXTMETRICW *, DWORD fontType,
                               LPARAM param)
{
    auto &context = *reinterpret_cast<EnumContext *>(param);
    try {
        // For EnumFontFamiliesExW the record is an ENUMLOGFONTEXW.
        const auto &font = *reinterpret_cast<const ENUMLOGFONTEXW *>(logFont);
        WinFontRecord record;
        record.FontType = fontType;
        record.CharSet = font.elfLogFont.lfCharSet;
        record.PitchAndFamily = font.elfLogFont.lfPitchAndFamily;
        std::memcpy(record.FaceName, font.elfLogFont.lfFaceName, sizeof record.FaceName);
        std::memcpy(record.FullName, font.elfFullName, sizeof record.FullName);
        std::memcpy(record.Script, font.elfScript, sizeof record.Script);
        (*context.Sink)(record);
        return 1;
    } catch (...) {
        // No exception may unwind through the system's frames: carry it out.
        context.Error = std::current_exception();
        // Zero ends the enumeration, so the sink is not called again after it has thrown.
        return 0;
    }
}

class ScreenDC
{
public:
    ScreenDC()
        : FDC(GetDC(nullptr))
    {
    }
    ~ScreenDC()
    {
        // GetDC can fail and return null, and then there is nothing to release.
        if (FDC)
            ReleaseDC(nullptr, FDC);
    }
    ScreenDC(const ScreenDC &) = delete;
    ScreenDC &operator=(const ScreenDC &) = delete;

    HDC Handle() const { return FDC; }

private:
    HDC FDC;
};

} // namespace

void enumWinFontRecords(const WinFontRecordSink &sink)
{
    EnumContext context {&sink, nullptr};
    {
        const ScreenDC dc;
        LOGFONTW logFont;
        // Zeroed, the face name and pitch restrict nothing; DEFAULT_CHARSET then asks for all
        // character sets.
        std::memset(&logFont, 0, sizeof logFont);
        logFont.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(dc.Handle(), &logFont, enumFontFamExProc,
                            reinterpret_cast<LPARAM>(&context), 0);
    }
    // Rethrown only here, once the system's frames have returned and the block above has released
    // the device context.
    if (context.Error)
        std::rethrow_exception(context.Error);
}

std::vector<WinFontFamily> getWinFontFamilies()
{
    WinFontFamilies families;
    enumWinFontRecords([&families](const WinFontRecord &record) { families.Add(record); });
    families.Sort();
    return families.takeFamilies();
}

} // namespace Tovi
