#!/usr/bin/env bash
# Cross-builds the Qt-free Windows font layer with mingw-w64 and runs its
# test program under Wine, in a private prefix under build-mingw/ and with
# no display.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh"
cd "$top"
cmake --preset mingw-wine
cmake --build --preset mingw-wine -j"$(nproc)"
ctest --preset mingw-wine
