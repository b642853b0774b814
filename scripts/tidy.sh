#!/usr/bin/env bash
# clang-tidy (the root's .clang-tidy) over the program's sources in app/
# and lib/, as many files at once as there are cores; fails on any finding.
# Needs only a configured tree (preset "tidy"), no build.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
cmake --preset tidy >/dev/null
# Without precompiled headers: each file parses only what it includes.
run-clang-tidy-14 -p build-tidy -j"${GLYPHMERE_JOBS:-$(nproc)}" -quiet "^$top/(app|lib)/"
