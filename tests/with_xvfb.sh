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
# GLYPHMERE_XVFB_WM names a window manager to run on the display, so that
# windows get real frames; the command waits until it manages the screen.
if [ -n "${GLYPHMERE_XVFB_WM:-}" ]; then
  "$GLYPHMERE_XVFB_WM" >"$dir/wm.log" 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || { cat "$dir/wm.log" >&2; exit 1; }
    sleep 0.05
  done
fi
"$@"
