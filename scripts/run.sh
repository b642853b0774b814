#!/usr/bin/env bash
# Sets up, builds and starts Glyphmere.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHMERE_WERROR=OFF
cmake --build "$top/build" --target glyphmere -j"$(nproc)"
exec "$top/build/glyphmere" "$@"
