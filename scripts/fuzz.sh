#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", build-fuzz/) and runs each from
# its seed corpus for a fixed time, as many at once as there are cores.
# Fails when any target crashes, fails a check, leaks or hangs.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   (30 s each by default)
# A finding is kept in build-fuzz/findings/; rerun it with
#   build-fuzz/fuzz/fuzz_TARGET build-fuzz/findings/TARGET-crash-...
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seconds=${1:-30}
shift || true
"$top/scripts/install-deps.sh"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

# The seeds stay as they are: each run grows a copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=build-fuzz/findings
mkdir -p "$findings"

# Qt's widgets fill their caches as they go, so nearly every input of these
# allocates more than it frees, and a leak check after each would stop the
# process for a scan of all its memory. Leaks are still checked at exit.
widget_targets=" charcode charcodepaste colorpaste "

run_one() {
  local target=$1
  local args=(-max_total_time="$seconds" -timeout=60 -print_final_stats=1
              -artifact_prefix="$findings/$target-")
  [ -f "fuzz/dict/$target.dict" ] && args+=(-dict="fuzz/dict/$target.dict")
  [[ "$widget_targets" == *" $target "* ]] && args+=(-detect_leaks=0)
  mkdir -p "$work/corpus/$target"
  local status=0
  build-fuzz/fuzz/fuzz_"$target" "${args[@]}" "$work/corpus/$target" "fuzz/corpus/$target" \
    >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  status=$(cat "$work/$target.status" 2>/dev/null || echo missing)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  if [ "$status" = 0 ]; then
    echo "fuzz $target: ${runs:-?} executions, nothing found"
  else
    failed=1
    echo "fuzz $target: FAILED (exit $status) after ${runs:-?} executions"
    tail -n 60 "$work/$target.log"
  fi
done
exit "$failed"
