#!/usr/bin/env bash
# Packs the build tree as a Debian package, unpacks it and checks what is in
# it, what it depends on, and that the unpacked program starts.
# Usage: check_package.sh BUILD_DIR WORK_DIR APP_ID VERSION
set -euo pipefail
build=$1 work=$2 id=$3 version=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/glyphmere_*.deb)
[ "$(basename "$deb")" = "glyphmere_${version}_$(dpkg --print-architecture).deb" ] \
  || fail "unexpected package file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glyphmere ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
# What dpkg-shlibdeps finds from the binary's libraries.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libfontconfig1; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"

# Exactly the program, its desktop files and its licence, owned by root.
expected=$(printf '%s\n' \
  ./usr/bin/glyphmere \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/doc/glyphmere/copyright" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/metainfo/$id.metainfo.xml" | sort)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected" ] || fail "contents differ:
$(diff <(echo "$expected") <(echo "$files") || true)"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

dpkg-deb -x "$deb" "$work/root"
cmp -s "$work/root/usr/share/doc/glyphmere/copyright" "$(dirname "$0")/../../LICENSE" \
  || fail "copyright is not the licence"
grep -q '<project_license>MIT</project_license>' "$work/root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "metainfo names no MIT licence"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/root/usr/bin/glyphmere" --version) \
  || fail "the unpacked program did not start"
[ "$out" = "Glyphmere $version" ] || fail "--version printed: $out"
readelf -S "$work/root/usr/bin/glyphmere" | grep -q '\.debug_info' && fail "the program is not stripped"
echo "package $(basename "$deb") checks out"
