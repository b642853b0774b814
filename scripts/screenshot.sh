#!/usr/bin/env bash
# Makes docs/screenshot.png from the real window: the program as built,
# on a private Xvfb display with openbox, reading only the Debian fonts
# listed below (DejaVu, the URW base 35, IPA), with a few fonts ticked by
# the keyboard as a user would. Each row draws its font alone, so the
# picture shows what the fonts lack: the "N missing" marks, the fonts'
# own missing-glyph boxes, and the marker boxes where a font's own shape
# is empty (C059).
#   scripts/screenshot.sh [OUTPUT.png] [DISPLAY_NUMBER]
# Needs Xvfb, openbox, xdotool and imagemagick's import (xvfb, openbox,
# xdotool, imagemagick).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$top/docs/screenshot.png}
display=:${2:-49}
exe=${GLYPHMERE_EXE:-$top/build/glyphmere}
fonts=(/usr/share/fonts/truetype/dejavu /usr/share/fonts/opentype/urw-base35
       /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/opentype/ipafont-mincho)
# Ticked in this order; the first match of each name is the one ticked.
ticked=("C059" "DejaVu Sans" "IPAGothic" "Nimbus Mono PS" "D050000L")

for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing" >&2; exit 1; }
done
for dir in "${fonts[@]}"; do
  [ -d "$dir" ] || { echo "screenshot: $dir is missing (fonts-dejavu-core, fonts-urw-base35, fonts-ipafont)" >&2; exit 1; }
done
if [ ! -x "$exe" ]; then
  (cd "$top" && cmake --preset default >/dev/null && cmake --build --preset default --target glyphmere -j4)
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  for dir in "${fonts[@]}"; do echo "  <dir>$dir</dir>"; done
  echo "  <cachedir>$work/cache</cachedir>"
  # The toolkit asks for "Sans Serif" when no desktop names a font.
  for generic in sans-serif "Sans Serif" sans system-ui; do
    echo "  <alias><family>$generic</family><prefer><family>DejaVu Sans</family></prefer></alias>"
  done
  echo '  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>'
  echo '</fontconfig>'
} >"$work/fonts.conf"
export FONTCONFIG_FILE=$work/fonts.conf
fc-list >/dev/null

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# The window as a user sees it: English, the desktop's default font size.
env -u QT_SCALE_FACTOR -u QT_FONT_DPI LANG=C.UTF-8 LANGUAGE= LC_ALL= QT_QPA_PLATFORM=xcb \
  "$exe" >"$work/glyphmere.log" 2>&1 &
pids+=($!)
wid=$(xdotool search --sync --onlyvisible --class glyphmere | head -n1)
xdotool windowactivate --sync "$wid"
xdotool windowsize --sync "$wid" 1100 680
xdotool windowmove --sync "$wid" 90 60
sleep 2

key() { xdotool key --clearmodifiers --window "$wid" "$@"; sleep 0.3; }
for name in "${ticked[@]}"; do
  key ctrl+f
  xdotool type --delay 20 "$name"
  sleep 1.5
  # Down leaves the filter for the name list, whose first match is current.
  key Down space
done
key ctrl+f BackSpace
sleep 1.5
# The top row follows the name list's selection: DejaVu Serif, unticked.
key Down Home Down Down Down Down Down
sleep 1.5

read -r x y w h < <(xwininfo -id "$wid" -frame 2>/dev/null | awk '
  /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
import -display "$display" -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
echo "screenshot: $out (${w}x${h})"
