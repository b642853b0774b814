#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the desktop files there:
# one application id throughout, and both validators without a complaint.
# Usage: check_install.sh BUILD_DIR PREFIX APP_ID
set -euo pipefail
build=$1 prefix=$2 id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
for f in "$desktop" "$metainfo" "$icon" "$prefix/bin/glyphmere"; do
  [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -x "$prefix/bin/glyphmere" ] || fail "bin/glyphmere is not executable"

grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx 'Exec=glyphmere' "$desktop" || fail "the desktop entry does not start glyphmere"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $id.desktop"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "no licence in the metainfo"
grep -q '@[A-Z_]*@' "$metainfo" && fail "unconfigured placeholder in the metainfo"
main=$(sed -n 's/^Categories=//p' "$desktop" \
  | tr ';' '\n' | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main" -eq 1 ] || fail "the desktop entry names $main main categories"

# Hints count as complaints too.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

for cmd in "validate --no-net $metainfo" "validate-tree --no-net $prefix"; do
  # shellcheck disable=SC2086
  out=$(appstreamcli $cmd 2>&1) || fail "appstreamcli $cmd: $out"
  if grep -qE '^ *[EWI]: ' <<<"$out"; then
    fail "appstreamcli $cmd: $out"
  fi
  grep -q 'Validation was successful' <<<"$out" || fail "appstreamcli $cmd: $out"
done
echo "installed files of $id validate"
