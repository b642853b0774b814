#!/usr/bin/env bash
# Sets up, builds and tests one CMake preset: installs the Debian packages
# the build needs when they are missing, then configures, builds and runs
# CTest by the preset's own settings.
# Usage: test-preset.sh PRESET
set -euo pipefail
preset=$1
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh"
cd "$top"
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
