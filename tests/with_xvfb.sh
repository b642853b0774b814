#!/usr/bin/env bash
# Runs a command on a private Xvfb display of the given screen size.
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH command [args...]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/wait_for_server.sh"
screen=$1
shift
dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
# -displayfd picks a free display number and writes it once the server is up.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
pid=$!
wait_for_server Xvfb "$pid" -s "$dir/display" "$dir/log"
export DISPLAY=":$(head -n1 "$dir/display")"
unset WAYLAND_DISPLAY
"$@"
