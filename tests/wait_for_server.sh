# Sourced by the with_*.sh runners: waits for the display server they
# started in the background.
# Usage: wait_for_server NAME PID TEST PATH LOG
# Returns once `[ TEST PATH ]` holds (-s for a file the server writes, -S
# for its socket); when the server ends first or takes ten seconds, prints
# its log and exits the runner.
wait_for_server() {
  local name=$1 pid=$2 test=$3 path=$4 log=$5
  for _ in $(seq 200); do
    [ "$test" "$path" ] && return 0
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.05
  done
  echo "$name did not start" >&2
  cat "$log" >&2
  exit 1
}
