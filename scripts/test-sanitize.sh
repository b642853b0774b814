#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer in build-sanitize/ (no benchmarks, no package
# tests) and runs the whole suite under them.
# The first report stops the test that made it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
"$top/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake --preset sanitize "${launcher[@]}"
cmake --build --preset sanitize -j"$(nproc)"
ctest --preset sanitize -j"$(nproc)"
