#!/usr/bin/env bash
# Runs a Qt program under a private headless Weston compositor, natively on
# Wayland, and fails when the program warns about anything.
# Usage: with_weston.sh WIDTHxHEIGHT SEAT_MODULE command [args...]
# SEAT_MODULE is the Weston module that gives the compositor a seat.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/wait_for_server.sh"
size=$1 seat=$(realpath "$2")
shift 2
command -v weston >/dev/null || { echo "weston is not installed" >&2; exit 1; }

# A runtime directory of our own keeps the socket away from any session.
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=glyphmere-test
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman \
  --width="${size%x*}" --height="${size#*x}" --socket="$socket" --no-config --idle-time=0 \
  --modules="$seat" --log="$runtime/weston.log" >/dev/null 2>&1 &
pid=$!
wait_for_server weston "$pid" -S "$runtime/$socket" "$runtime/weston.log"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY QT_LOGGING_RULES
run() {
  status=0
  "$@" >"$runtime/out" 2>"$runtime/err" || status=$?
  cat "$runtime/out"
  cat "$runtime/err" >&2
}
run "$@"
# Qt 6.4's Wayland client can abort in its frame-callback thread while a
# window is destroyed (about one run in 40 here); that abort alone, and only
# it, earns one more run. Any other failure stands.
if [ "$status" -ne 0 ] && cat "$runtime/out" "$runtime/err" | grep -q "wl_proxy_unref: Assertion .proxy->refcount > 0' failed"; then
  echo "NOTE: Qt's Wayland frame-callback race aborted the run; running it once more" >&2
  run "$@"
fi
[ "$status" -eq 0 ] || exit "$status"
# Warnings outside the test functions reach stderr; inside, the log.
if [ -s "$runtime/err" ] || grep -q '^QWARN' "$runtime/out"; then
  echo "FAIL: the program warned under Wayland" >&2
  exit 1
fi
