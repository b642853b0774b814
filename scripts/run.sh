#!/usr/bin/env bash
# Sets up, builds and starts Glyphmere, with the run preset (the default
# build, but a newer compiler's warnings never stop it).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh"
(cd "$top" && cmake --preset run && cmake --build --preset run -j"$(nproc)")
exec "$top/build/glyphmere" "$@"
