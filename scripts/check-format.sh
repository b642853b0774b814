#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format (the root's
# .clang-format) would write it; lists the places. Fix with
#   git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
# Formatting changes between clang-format versions: the one Debian 12 ships.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror
