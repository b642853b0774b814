#pragma once

namespace Tovi {

// Registers this platform's IFontListFactory with the service registry.
// Each platform's file defines it; CMake picks the file.
void registerFontListFactory();

} // namespace Tovi
