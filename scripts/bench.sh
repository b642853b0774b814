#!/usr/bin/env bash
# Builds the benchmarks, makes the synthetic font sets once (cached in the
# build tree) and prints every benchmark's figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(cd "$top/bench" && sed -n 's/^add_executable(\(bench_[a-z_]*\).*/\1/p' CMakeLists.txt)
# shellcheck disable=SC2086
cmake --build "$build" -j"$(nproc)" --target $targets >/dev/null

confs=()
for n in 1000 10000; do
  dir="$build/bench/synthetic-$n"
  /usr/bin/python3 "$top/tests/fixtures/make_fonts.py" synthetic "$dir" "$n"
  confs+=("$dir/fonts.conf")
done
# The same counts of families that have the OpenType features bench_features
# turns on.
featured=()
for n in 1000 10000; do
  dir="$build/bench/featured-$n"
  /usr/bin/python3 "$top/tests/fixtures/make_feature_fonts.py" synthetic "$dir" "$n"
  featured+=("$dir/fonts.conf")
done
# Let fontconfig write its caches before anything is timed.
for c in "${confs[@]}" "${featured[@]}"; do FONTCONFIG_FILE="$c" fc-list >/dev/null; done

# The comparison picture is measured on 200 faces of one collection file,
# beside the first of the sets of separate files.
collection="$build/bench/collection-200"
/usr/bin/python3 "$top/tests/fixtures/make_fonts.py" collection "$collection" 200
FONTCONFIG_FILE="$collection/fonts.conf" fc-list >/dev/null

export QT_QPA_PLATFORM=offscreen
for t in $targets; do
  echo "== $t"
  if [ "$t" = bench_comparison ]; then
    "$build/bench/$t" "$collection/fonts.conf" "${confs[0]}"
  elif [ "$t" = bench_features ]; then
    echo "families without layout tables:"
    "$build/bench/$t" "${confs[@]}"
    echo "families with the features turned on:"
    "$build/bench/$t" "${featured[@]}"
  else
    "$build/bench/$t" "${confs[@]}"
  fi
done
