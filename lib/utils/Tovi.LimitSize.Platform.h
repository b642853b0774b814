#pragma once

namespace Tovi {

// Registers this platform's ILimitSizeFactory with the service registry.
// Each platform's file defines it; CMake picks the file.
void registerLimitSizeFactory();

} // namespace Tovi
