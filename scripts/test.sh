#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest: the default preset,
# where warnings in our code are errors.
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/test-preset.sh" default
