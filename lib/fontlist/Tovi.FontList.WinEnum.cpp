/*
 * Runs the system's font family enumeration and passes each report on as a plain TWinFontRecord.
 * EnumWinFontRecords sends a context through the callback's LPARAM, holding the sink and a slot
 * for an exception; the callback copies the fields and calls the sink. GetWinFontFamilies uses a
 * sink that gathers the records into families, then sorts them and moves them out.
 */
#include "Tovi.FontList.WinEnum.h"

#include <windows.h>

#include <cstring>
#include <exception>

namespace Tovi {

namespace {

// The callback copies whole arrays by the record's sizes, and the record's header repeats Win32
// constants without including windows.h. A mismatch in either stops the build here.
static_assert(sizeof(WCHAR) == sizeof(char16_t));
static_assert(sizeof(LOGFONTW::lfFaceName) == sizeof(TWinFontRecord::FaceName));
static_assert(sizeof(ENUMLOGFONTEXW::elfFullName) == sizeof(TWinFontRecord::FullName));
static_assert(sizeof(ENUMLOGFONTEXW::elfScript) == sizeof(TWinFontRecord::Script));
static_assert(RASTER_FONTTYPE == RASTER_FONTTYPE_VALUE);
static_assert(SHIFTJIS_CHARSET == SHIFTJIS_CHARSET_VALUE);
static_assert(FIXED_PITCH == FIXED_PITCH_BIT);

struct TEnumContext
{
    const TWinFontRecordSink *Sink;
    std::exception_ptr Error;
};

int CALLBACK EnumFontFamExProc(const LOGFONTW *logFont, const TEXTMETRICW *, DWORD fontType,
                               LPARAM param)
{
    auto &context = *reinterpret_cast<TEnumContext *>(param);
    try {
        // For EnumFontFamiliesExW the record is an ENUMLOGFONTEXW.
        const auto &font = *reinterpret_cast<const ENUMLOGFONTEXW *>(logFont);
        TWinFontRecord record;
        record.FontType = fontType;
        record.CharSet = font.elfLogFont.lfCharSet;
        record.PitchAndFamily = font.elfLogFont.lfPitchAndFamily;
        // The whole array is copied, as a full field may have no terminating zero to stop at.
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

class TScreenDC
{
public:
    TScreenDC()
        : FDC(GetDC(nullptr))
    {
    }
    ~TScreenDC()
    {
        if (FDC)
            ReleaseDC(nullptr, FDC);
    }
    TScreenDC(const TScreenDC &) = delete;
    TScreenDC &operator=(const TScreenDC &) = delete;

    HDC Handle() const { return FDC; }

private:
    HDC FDC;
};

} // namespace

void EnumWinFontRecords(const TWinFontRecordSink &sink)
{
    // The context holds a pointer to the caller's sink, which is enough because the enumeration
    // finishes before this function returns.
    TEnumContext context {&sink, nullptr};
    {
        const TScreenDC dc;
        LOGFONTW logFont;
        std::memset(&logFont, 0, sizeof logFont);
        // DEFAULT_CHARSET with the empty face name left by memset asks for every family in every
        // character set.
        logFont.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(dc.Handle(), &logFont, EnumFontFamExProc,
                            reinterpret_cast<LPARAM>(&context), 0);
    }
    // Thrown only after the block above has released the device context.
    if (context.Error)
        std::rethrow_exception(context.Error);
}

std::vector<TWinFontFamily> GetWinFontFamilies()
{
    TWinFontFamilies families;
    EnumWinFontRecords([&families](const TWinFontRecord &record) { families.Add(record); });
    families.Sort();
    return families.TakeFamilies();
}

} // namespace Tovi
