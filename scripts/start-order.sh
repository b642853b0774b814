#!/usr/bin/env bash
# Writes cmake/start-order.ld, the sections of our functions that run from
# the start to the first paint of the window (cmake/StartOrder.cmake lays
# them out together). It runs the program and the start benchmark under
# callgrind on a synthetic set of 1,000 families and keeps every function of
# ours either ran. Run it after the start path changes much, then rebuild.
# Needs valgrind and a configured build tree (BUILD_DIR, default build/).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$top/build}
command -v valgrind >/dev/null || { echo "start-order.sh: needs valgrind (apt-get install valgrind)" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" --target glyphmere bench_start >/dev/null

set_dir="$build/bench/synthetic-1000"
/usr/bin/python3 "$top/tests/fixtures/make_fonts.py" synthetic "$set_dir" 1000
export FONTCONFIG_FILE="$set_dir/fonts.conf" QT_QPA_PLATFORM=offscreen
fc-list >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a program under callgrind until it ends or has been idle for a few
# seconds (the program itself never ends; the benchmark's child ends at its
# paint), then has callgrind write what ran.
profile() {
  local out=$1
  shift
  valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$out" "$@" \
    >/dev/null 2>&1 &
  local pid=$! last=-1 now idle=0
  while kill -0 "$pid" 2>/dev/null && [ "$idle" -lt 3 ]; do
    sleep 2
    now=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo "$last")
    if [ "$now" = "$last" ]; then idle=$((idle + 1)); else idle=0; fi
    last=$now
  done
  if kill -0 "$pid" 2>/dev/null; then
    callgrind_control --dump "$pid" >/dev/null 2>&1
    kill "$pid"
  fi
  wait "$pid" 2>/dev/null || true
}
profile "$work/program.out" "$build/glyphmere"
profile "$work/bench.out" "$build/bench/bench_start" --child-start

/usr/bin/python3 - "$build" "$work" "$top/cmake/start-order.ld" <<'EOF'
import os, re, subprocess, sys

build, work, target = sys.argv[1:4]
exes = ('/glyphmere', '/bench_start')

# Functions of our executables that ran: callgrind names each object (ob=)
# and function (fn=, cfn=) once in full, then by number. Code already laid
# out first is outside .text, where callgrind knows its names but not its
# object ("???"); only names found in our objects below count.
ran = set()
for name in os.listdir(work):
    objects, functions = {}, {}
    current, called = '', None
    for line in open(os.path.join(work, name), errors='replace'):
        m = re.match(r'(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$', line.rstrip('\n'))
        if not m:
            continue
        key, number, text = m.groups()
        table = objects if key in ('ob', 'cob') else functions
        if text is not None:
            table[number] = text
        value = table.get(number, '')
        if key == 'ob':
            current = value
        elif key == 'cob':
            called = value
        else:
            # A cob= names the object of the next cfn= only.
            obj = called if key == 'cfn' and called is not None else current
            called = None
            if obj.endswith(exes) or obj == '???':
                ran.add(value.split("'")[0])

# The section each of them is in; functions the compiler folded into one
# share the section of the one kept.
sections = set()
for folder, dirs, files in os.walk(build):
    dirs[:] = [d for d in dirs if d not in ('tests', 'fuzz', 'Testing')]
    for f in files:
        if not f.endswith('.o'):
            continue
        out = subprocess.run(['readelf', '-SsW', os.path.join(folder, f)],
                             capture_output=True, text=True).stdout
        names = dict(re.findall(r'^\s*\[\s*(\d+)\]\s+(\S+)', out, re.M))
        for line in out.split('\n'):
            p = line.split()
            if len(p) >= 8 and p[3] == 'FUNC' and p[6].isdigit() and p[7] in ran:
                section = names.get(p[6], '')
                if section.startswith('.text.') and not section.startswith('.text.unlikely'):
                    sections.add(section)

with open(target, 'w') as f:
    f.write('/* The code that runs before the window\'s first paint, first in the\n'
            '   executable\'s text (cmake/StartOrder.cmake). Written by\n'
            '   scripts/start-order.sh; do not edit. */\n'
            'SECTIONS\n{\n  .text.start :\n  {\n'
            '    *crt1.o(.text .text.*)\n    *crti.o(.text .text.*)\n'
            '    *crtbegin*.o(.text .text.*)\n    *(.text.startup .text.startup.*)\n')
    for s in sorted(sections):
        f.write('    *(%s)\n' % s)
    f.write('  }\n}\nINSERT BEFORE .text;\n')
print('start-order.sh: %d functions ran, %d sections in %s' % (len(ran), len(sections), target))
EOF
